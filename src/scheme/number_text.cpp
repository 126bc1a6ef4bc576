/*
 * Writes numbers with std::to_chars, so no locale affects them; append_float rewrites the shortest
 * scientific digits from to_chars as positional text.
 */
#include "scheme/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace brask::scheme {

void append_integer(std::string& out, std::int64_t value) {
    // 24 bytes hold the longest int64 text, 20 characters for the minimum value with its sign.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

void append_float(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    char buf[64];
    // Integral values below 1e15 keep one fixed decimal: 42 prints as 42.0.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
        out.append(buf, end);
        return;
    }
    // Shortest digits in scientific form, then laid out positionally.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp_text = text.substr(e + 1);
    if (exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    // From digits and exponent: 1.2345e2 gives digits 12345 and prints 123.45; 1.5e20 gives 15
    // followed by 19 zeros; 1.25e-3 gives "0." then two zeros then 125, that is 0.00125.
    auto count = static_cast<int>(digits.size());
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (exponent >= count - 1) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent - (count - 1)), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
}

}  // namespace brask::scheme
