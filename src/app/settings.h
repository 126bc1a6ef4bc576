// The settings map and the settings file: one "key=value" line per entry, written whole after every change.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brask::app {

class Settings {
public:
    using Map = std::map<std::string, std::string, std::less<>>;  // byte-wise key order

    Settings() = default;
    explicit Settings(Map entries) : entries_(std::move(entries)) {}

    // Reads the settings file. A missing file, or no settings path, gives an empty map. A file that exists
    // but cannot be read or is not UTF-8 is renamed to "settings.ini.bad" (a line on standard error says so)
    // so that the next save cannot wipe it; when even that fails, this map never writes the file.
    static Settings load();

    // Writes the whole map to the settings file through a temporary file and a rename; errors are ignored.
    void save() const;

    const std::string* get(std::string_view key) const;
    void set(std::string_view key, std::string_view value);
    // The default when the key is missing, otherwise whether the value is exactly "true".
    bool get_bool(std::string_view key, bool fallback) const;
    void set_bool(std::string_view key, bool value);

    const Map& entries() const { return entries_; }

private:
    Map entries_;
    bool may_write_ = true;
};

// The map held by a settings text: lines end at a line feed (a carriage return before it goes too).
Settings::Map parse_settings_text(std::string_view text);

// One line split at its first "=", key and value trimmed of white space; nothing when there is no "=".
std::optional<std::pair<std::string, std::string>> parse_settings_line(std::string_view line);

// Appends "key=value\n" for every entry, in key order.
void format_settings_lines(const Settings& settings, std::string& out);

} // namespace brask::app
