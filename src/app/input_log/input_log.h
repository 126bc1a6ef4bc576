// The input log: with "--log-input", one line per input event in "input-log.txt" beside the settings file,
// for reproducing input problems. Nothing reads it back.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

namespace brask::app {

class InputLog {
public:
    using Clock = std::chrono::steady_clock;

    // `start` is the time base of every line, taken before the log is opened.
    explicit InputLog(Clock::time_point start = Clock::now()) : start_(start) {}

    // Opens the log when an argument is exactly "--log-input": creates `path` (and its folders) anew, writes
    // the two header lines and says where on standard error. Without a path, or when the file cannot be
    // created, the log stays off without a word.
    void open_if_requested(const QStringList& arguments, const std::optional<QString>& path, float scale_factor);

    bool is_open() const { return file_ != nullptr; }

    // Each does nothing while the log is off. Positions are the window's logical pixels.
    void press(float x, float y, int button, bool touch);
    void release(float x, float y);
    void move(float x, float y);
    void cancel();
    void long_press();
    void key(std::string_view word, bool shift, bool control);  // word: a BoardKey word
    void action(std::string_view id);
    void dialog_response(std::string_view id);

    // Writes one event line stamped with the time since start; a failed write is lost and ignored.
    void write(std::string_view event);

private:
    Clock::time_point start_;
    std::unique_ptr<QFile> file_;
};

} // namespace brask::app
