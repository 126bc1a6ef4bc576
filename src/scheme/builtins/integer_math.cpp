#include "scheme/builtins/integer_math.h"

#include <cmath>
#include <limits>

namespace brask::scheme {

namespace {

constexpr std::int64_t min_int = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t max_int = std::numeric_limits<std::int64_t>::max();
// 2^63 is exact as a double; max_int is not, so compare against this bound instead.
constexpr double two_pow_63 = 9223372036854775808.0;

} // namespace

std::int64_t saturate_to_int(double x) {
    if (std::isnan(x)) return 0;
    if (x >= two_pow_63) return max_int;
    if (x < -two_pow_63) return min_int;
    return static_cast<std::int64_t>(x);
}

std::optional<std::int64_t> integral_float_to_int(double x) {
    if (x - std::trunc(x) != 0.0) return std::nullopt; // also NaN and the infinities (inf - inf is NaN)
    return saturate_to_int(x);
}

std::optional<std::int64_t> checked_power(std::int64_t base, std::int64_t exp) {
    std::int64_t result = 1;
    while (exp > 0) {
        if (exp & 1) {
            if (__builtin_mul_overflow(result, base, &result)) return std::nullopt;
        }
        exp >>= 1;
        if (exp > 0 && __builtin_mul_overflow(base, base, &base)) return std::nullopt;
    }
    return result;
}

std::int64_t truncate_remainder(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == -1) return 0; // min_int % -1 traps on x86-64
    return dividend % divisor;
}

std::int64_t floor_modulo(std::int64_t dividend, std::int64_t divisor) {
    std::int64_t r = truncate_remainder(dividend, divisor);
    // r and divisor have opposite signs here, so r + divisor cannot overflow.
    if (r != 0 && (r < 0) != (divisor < 0)) r += divisor;
    return r;
}

double round_half_even(double x) {
    double nearest = std::round(x); // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return nearest;
}

} // namespace brask::scheme
