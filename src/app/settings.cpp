/*
 * Loads the settings file into a sorted map, edits it in memory, and writes it back whole. On
 * load, the file is read, checked for valid UTF-8, and split into lines by parse_settings_text;
 * each line is then split by parse_settings_line. On save, format_settings_lines builds the text,
 * which is written through QSaveFile. The flag may_write_ is cleared only when an unreadable file
 * could not be moved aside; save then does nothing, so that file is never overwritten. Nothing
 * reaches the disk until save is called.
 */
#include "app/settings.h"

#include "app/paths.h"
#include "app/text.h"
#include "scheme/builtins/utf8_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace brask::app {

namespace {

// Moves an unusable settings file out of the way; true when the original name is free afterwards.
bool set_aside(const QString& path) {
    const QString aside = path + QStringLiteral(".bad");
    // QFile::rename does not replace an existing file, so removing the older ".bad" file first
    // lets the rename below succeed.
    QFile::remove(aside);  // an older bad file gives way to the newer one
    const bool moved = QFile::rename(path, aside);
    if (moved) {
        std::fprintf(stderr, "settings: %s could not be read; kept as %s, starting with empty settings\n",
                     qPrintable(path), qPrintable(aside));
    } else {
        std::fprintf(stderr, "settings: %s could not be read nor set aside; settings will not be saved\n",
                     qPrintable(path));
    }
    // load stores this result as may_write_, so a failed rename stops every later save.
    return moved;
}

} // namespace

Settings::Map parse_settings_text(std::string_view text) {
    Settings::Map entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // When no line feed is left, the rest of the text is the last line and the loop ends;
        // otherwise the feed is dropped too. For example, "a=1\r\nb=2" gives the line "a=1\r" and
        // then "b=2".
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The carriage return is removed only from a line that ended in a line feed.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lines without "=" are skipped; a repeated key keeps the value from its last line.
        if (auto pair = parse_settings_line(line)) entries.insert_or_assign(std::move(pair->first), std::move(pair->second));
    }
    return entries;
}

std::optional<std::pair<std::string, std::string>> parse_settings_line(std::string_view line) {
    // The split is at the first "=", so "a=b=c" gives the key "a" and the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return std::pair{std::string(scheme::trim_white_space(line.substr(0, equals))),
                     std::string(scheme::trim_white_space(line.substr(equals + 1)))};
}

void format_settings_lines(const Settings& settings, std::string& out) {
    for (const auto& [key, value] : settings.entries()) {
        out += key;
        out += '=';
        out += value;
        out += '\n';
    }
}

Settings Settings::load() {
    const std::optional<QString> path = settings_path();
    // Nothing to read leaves may_write_ true, so the first save creates the file.
    if (!path || !QFileInfo::exists(*path)) return Settings();
    QFile file(*path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // Only an error-free read of valid UTF-8 returns the parsed map; any other outcome falls
        // through to setting the file aside.
        if (file.error() == QFileDevice::NoError && scheme::is_valid_utf8(text)) return Settings(parse_settings_text(text));
        file.close();
    }
    Settings empty;
    empty.may_write_ = set_aside(*path);
    return empty;
}

void Settings::save() const {
    if (!may_write_) return;
    const std::optional<QString> path = settings_path();
    if (!path) return;
    // Creates the settings directory on the first save.
    QDir().mkpath(QFileInfo(*path).path());
    std::string text;
    format_settings_lines(*this, text);
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(text.data(), static_cast<qint64>(text.size()));
    // QSaveFile writes to a temporary file, and commit replaces the settings file only if the
    // writes succeeded.
    file.commit();
}

const std::string* Settings::get(std::string_view key) const {
    // The std::less<> comparator lets find take a string_view without building a std::string.
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void Settings::set(std::string_view key, std::string_view value) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.assign(value);
    } else {
        entries_.emplace(std::string(key), std::string(value));
    }
}

bool Settings::get_bool(std::string_view key, bool fallback) const {
    const std::string* value = get(key);
    // Any other value, such as "True" or "1", reads as false.
    return value == nullptr ? fallback : *value == "true";
}

void Settings::set_bool(std::string_view key, bool value) { set(key, value ? "true" : "false"); }

} // namespace brask::app
