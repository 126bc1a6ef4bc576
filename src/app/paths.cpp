/*
 * Finds the settings file from the environment, looking at APPDATA first and the XDG configuration
 * folder after it. Other files are placed in the same folder by cutting the settings path after
 * its last slash.
 */
#include "app/paths.h"

#include "app/app_info.h"

#include <QDir>

namespace brask::app {

namespace {

const char* const settings_file_name = "settings.ini";

// The per-user configuration folder when APPDATA is not set. Relative XDG values are ignored, as the
// XDG base-directory rules ask.
std::optional<QString> config_home() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An XDG_CONFIG_HOME that is set but empty or relative falls through to $HOME/.config.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) return std::nullopt;
    return home + QStringLiteral("/.config");
}

} // namespace

std::optional<QString> settings_path() {
    const QString tail = QString::fromLatin1(program_folder) + u'/' + QString::fromLatin1(settings_file_name);
    if (qEnvironmentVariableIsSet("APPDATA")) {
        const QString appdata = qEnvironmentVariable("APPDATA");
        return appdata.isEmpty() ? tail : appdata + u'/' + tail;
    }
    const std::optional<QString> home = config_home();
    if (!home) return std::nullopt;
    return *home + u'/' + tail;
}

std::optional<QString> config_file_path(const QString& file_name) {
    const std::optional<QString> settings = settings_path();
    if (!settings) return std::nullopt;
    // The tail always contains a slash, so the cut keeps at least the program folder:
    // ".../brask-solitaire/settings.ini" becomes ".../brask-solitaire/" followed by the file name.
    const qsizetype slash = settings->lastIndexOf(u'/');
    return settings->left(slash + 1) + file_name;
}

} // namespace brask::app
