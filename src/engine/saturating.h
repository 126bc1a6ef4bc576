// Float-to-integer conversions that hold the result to the target range instead of overflowing:
// a value past either end gives that end, not a number gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace brask::engine {

// The integer part of `value` (toward zero), held to the range of `Int`.
template <typename Int>
constexpr Int saturating_truncate(double value) {
    if (std::isnan(value)) return 0;
    constexpr Int lowest = std::numeric_limits<Int>::lowest();
    constexpr Int highest = std::numeric_limits<Int>::max();
    // The comparisons decide before the cast, so the cast never sees a value outside the range (the
    // upper end of a 64-bit type rounds up to 2^63 or 2^64, which the >= still catches).
    if (value <= static_cast<double>(lowest)) return lowest;
    if (value >= static_cast<double>(highest)) return highest;
    return static_cast<Int>(value);
}

// The nearest integer (halves away from zero), held to the range of `Int`.
template <typename Int>
Int saturating_round(double value) {
    return saturating_truncate<Int>(std::round(value));
}

} // namespace brask::engine
