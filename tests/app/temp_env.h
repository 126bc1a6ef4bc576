// Test helper: points APPDATA (and the XDG fallbacks) at a fresh temporary folder for one test.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>

namespace brask::app::testing {

class TempEnv {
public:
    TempEnv();
    ~TempEnv();
    TempEnv(const TempEnv&) = delete;
    TempEnv& operator=(const TempEnv&) = delete;

    QString root() const { return dir_.path(); }
    QString settings_file() const { return root() + QStringLiteral("/appdata/brask-solitaire/settings.ini"); }

    // Sets (or, with nothing, unsets) a variable for the rest of the test.
    void set(const char* name, std::optional<QByteArray> value);

    void write_settings(const std::string& bytes) const;
    std::string read_settings() const;

private:
    QTemporaryDir dir_;
    std::map<std::string, std::optional<QByteArray>> saved_;
};

} // namespace brask::app::testing
