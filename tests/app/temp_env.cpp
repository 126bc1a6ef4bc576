/*
 * Points APPDATA and LOCALAPPDATA into a QTemporaryDir owned by each TempEnv. The first time a
 * variable is set, its earlier value, or its absence, is recorded so the destructor can put it
 * back. The settings helpers write and read settings.ini under that folder's
 * appdata/brask-solitaire path.
 */
#include "temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brask::app::testing {

TempEnv::TempEnv() {
    set("APPDATA", (root() + QStringLiteral("/appdata")).toUtf8());
    set("LOCALAPPDATA", (root() + QStringLiteral("/localappdata")).toUtf8());
}

TempEnv::~TempEnv() {
    // Variables that were unset before the test are unset again, not left empty.
    for (const auto& [name, value] : saved_) {
        if (value) {
            qputenv(name.c_str(), *value);
        } else {
            qunsetenv(name.c_str());
        }
    }
}

void TempEnv::set(const char* name, std::optional<QByteArray> value) {
    // Only the first set records the outside value; a later set in the same test must not
    // overwrite it with the test's own value.
    if (!saved_.count(name)) {
        saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}

void TempEnv::write_settings(const std::string& bytes) const {
    // The temporary folder starts empty, so the appdata/brask-solitaire path has to be created
    // before the file can open.
    QDir().mkpath(QFileInfo(settings_file()).path());
    QFile file(settings_file());
    if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string TempEnv::read_settings() const {
    QFile file(settings_file());
    // "<missing>" lets tests compare an absent file against a plain string.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

} // namespace brask::app::testing
