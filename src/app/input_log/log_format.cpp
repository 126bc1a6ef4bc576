/*
 * Formats the log's numbers with std::to_chars, which ignores the locale, so a line reads the same
 * under any language setting of the system.
 */
#include "app/input_log/log_format.h"

#include <array>
#include <charconv>

namespace brask::app {

namespace {

template <typename... Format>
std::string float_text(float value, Format... format) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string log_line(float seconds, std::string_view event) {
    std::string time = float_text(seconds, std::chars_format::fixed, 3);
    std::string line;
    // Padding to nine characters: 1.5 s gives "1.500", which is five characters, so four spaces
    // come first; a time of nine or more characters gets no padding.
    if (time.size() < 9) line.assign(9 - time.size(), ' ');
    line += time;
    line += "  ";
    line += event;
    line += '\n';
    return line;
}

std::string log_coordinate(float value) { return float_text(value, std::chars_format::fixed, 0); }

std::string shortest_float(float value) { return float_text(value); }

} // namespace brask::app
