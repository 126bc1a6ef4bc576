/*
 * Writes the input log. open_if_requested decides once whether a file is opened. After that, each
 * event method builds one line and hands it to write, which checks file_ and stamps the line with
 * the time since the constructor's start point through log_line. file_ owns the file, which closes
 * when the log is destroyed.
 */
#include "app/input_log/input_log.h"

#include "app/app_info.h"
#include "app/input_log/log_format.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cstdio>
#include <string>

namespace brask::app {

namespace {

std::string text(const QString& s) { return s.toStdString(); }

std::string at(float x, float y) { return log_coordinate(x) + "," + log_coordinate(y); }

} // namespace

void InputLog::open_if_requested(const QStringList& arguments, const std::optional<QString>& path,
                                 float scale_factor) {
    // Both the flag and a path are required; without either, file_ stays null and every later call
    // returns early.
    if (!arguments.contains(QStringLiteral("--log-input")) || !path) return;
    // The folders are created before the open, so a missing configuration folder does not stop the
    // log.
    QDir().mkpath(QFileInfo(*path).absolutePath());
    // Unbuffered: every line is in the file as soon as it is written, even if the program dies next.
    auto file = std::make_unique<QFile>(*path);
    // Truncate starts each session's log empty; a failed open leaves file_ null rather than
    // holding a closed file.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return;
    file_ = std::move(file);

    write(std::string(program_name) + " " + program_version + " on " + text(QSysInfo::kernelType()) + " " + text(QSysInfo::buildCpuArchitecture()));
    std::fprintf(stderr, "logging input to %s\n", QFileInfo(*path).absoluteFilePath().toLocal8Bit().constData());
    write("scale factor " + shortest_float(scale_factor));
}

void InputLog::write(std::string_view event) {
    if (!file_) return;
    const auto elapsed = Clock::now() - start_;
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed - whole);
    // Whole seconds and the nanosecond remainder are converted separately and then added, for
    // example 75 s and 250000000 ns give 75.25.
    const float seconds = static_cast<float>(whole.count()) + static_cast<float>(nanos.count()) / 1e9f;
    const std::string line = log_line(seconds, event);
    file_->write(line.data(), static_cast<qint64>(line.size()));
}

void InputLog::press(float x, float y, int button, bool touch) {
    if (!file_) return;
    write(std::string("press   ") + (touch ? "finger" : "mouse ") + " button " + std::to_string(button) + " at " +
          at(x, y));
}

void InputLog::release(float x, float y) {
    if (file_) write("release at " + at(x, y));
}

void InputLog::move(float x, float y) {
    if (file_) write("move    to " + at(x, y));
}

// cancel and long_press have no check of their own and rely on the check of file_ inside write.
void InputLog::cancel() { write("cancel"); }

void InputLog::long_press() { write("long press"); }

void InputLog::key(std::string_view word, bool shift, bool control) {
    if (!file_) return;
    write("key " + std::string(word) + (shift ? " +shift" : "") + (control ? " +ctrl" : ""));
}

void InputLog::action(std::string_view id) {
    if (file_) write("action " + std::string(id));
}

void InputLog::dialog_response(std::string_view id) {
    if (file_) write("dialog response " + std::string(id));
}

} // namespace brask::app
