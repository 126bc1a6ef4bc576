// Where the program keeps its files: the settings file and the files beside it.
#pragma once

#include <QString>

#include <optional>

namespace brask::app {

// "settings.ini" in the folder "brask-solitaire" under APPDATA when that is set (an empty APPDATA makes
// the path relative to the current folder); otherwise under $XDG_CONFIG_HOME, or ~/.config. Nothing when
// none of these is known. The environment is read on every call.
std::optional<QString> settings_path();

// The file of that name beside the settings file, or nothing when there is no settings path.
std::optional<QString> config_file_path(const QString& file_name);

} // namespace brask::app
