// Integer arithmetic of the numeric builtins without undefined behaviour: overflow is reported, never
// wrapped, and floats become integers by saturation.
#pragma once

#include <cstdint>
#include <optional>

namespace brask::scheme {

// The float with no fractional part as an integer, saturated to the 64-bit range; nothing for a fractional
// float, an infinity or NaN.
std::optional<std::int64_t> integral_float_to_int(double x);

// Truncates toward zero and saturates; NaN gives 0.
std::int64_t saturate_to_int(double x);

// Exact power by repeated squaring; nothing when a multiplication leaves the 64-bit range. exp >= 0.
std::optional<std::int64_t> checked_power(std::int64_t base, std::int64_t exp);

// Remainder of flooring division: 0 or the sign of the divisor. divisor != 0; the most negative integer
// by -1 gives 0.
std::int64_t floor_modulo(std::int64_t dividend, std::int64_t divisor);

// Remainder of truncating division: 0 or the sign of the dividend. divisor != 0; the most negative
// integer by -1 gives 0.
std::int64_t truncate_remainder(std::int64_t dividend, std::int64_t divisor);

// Nearest integral value, halves to the even neighbour; infinities and NaN unchanged.
double round_half_even(double x);

} // namespace brask::scheme
