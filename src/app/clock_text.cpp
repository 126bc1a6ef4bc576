#include "app/clock_text.h"

#include <charconv>

namespace brask::app {

namespace {

void append_two_digits(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    if (result.ptr - digits < 2) out += '0';
    out.append(digits, result.ptr);
}

} // namespace

std::string clock_text(std::uint64_t seconds) {
    std::string text;
    append_two_digits(text, seconds / 3600);
    text += ':';
    append_two_digits(text, seconds / 60 % 60);
    text += ':';
    append_two_digits(text, seconds % 60);
    return text;
}

} // namespace brask::app
