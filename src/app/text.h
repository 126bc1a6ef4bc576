// Small UTF-8 text helpers shared by the settings file and the stored per-game values.
#pragma once

#include <string_view>
#include <vector>

namespace brask::app {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);

// The pieces between the separators, empty pieces included ("a,,b," gives a, "", b, "").
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace brask::app
