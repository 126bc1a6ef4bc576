/*
 * Formats a count of seconds as hours, minutes and seconds, each padded to at least two digits.
 */
#include "app/clock_text.h"

#include "scheme/number_text.h"

namespace brask::app {

namespace {

void append_two_digits(std::string& out, std::uint64_t value) {
    // Only values below 10 are padded. For example, 3725 s gives 1, 2 and 5, which print as
    // "01:02:05".
    if (value < 10) out += '0';
    scheme::append_integer(out, static_cast<std::int64_t>(value));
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
