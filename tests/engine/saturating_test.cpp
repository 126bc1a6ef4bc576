/*
 * Checks that saturating_truncate and saturating_round convert a double to the target integer type
 * by clamping to that type's range, with NaN giving zero and infinities giving the nearer bound.
 * Truncation drops the fraction toward zero, and rounding sends halves away from zero.
 */
#include "engine/saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace brask::engine {
namespace {

TEST(Saturating, HeldToTheRangeAndNotANumberGivesZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(saturating_truncate<std::int32_t>(12.9), 12);
    EXPECT_EQ(saturating_truncate<std::int32_t>(-12.9), -12);
    EXPECT_EQ(saturating_truncate<std::int32_t>(3e9), 2147483647);
    // The minimum is written as -2147483647 - 1 because 2147483648 on its own is not an int
    // literal, so negating it would not give an int.
    EXPECT_EQ(saturating_truncate<std::int32_t>(-3e9), -2147483647 - 1);
    EXPECT_EQ(saturating_truncate<std::int32_t>(nan), 0);
    EXPECT_EQ(saturating_truncate<std::int32_t>(-inf), -2147483647 - 1);
    EXPECT_EQ(saturating_truncate<std::uint32_t>(-5.0), 0u);
    EXPECT_EQ(saturating_truncate<std::uint32_t>(inf), 4294967295u);
    EXPECT_EQ(saturating_truncate<std::uint64_t>(1e30), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(saturating_round<std::int32_t>(2.5), 3);
    EXPECT_EQ(saturating_round<std::int32_t>(-2.5), -3);
    EXPECT_EQ(saturating_round<std::int32_t>(800.49), 800);
    EXPECT_EQ(saturating_round<std::int32_t>(nan), 0);
}

} // namespace
} // namespace brask::engine
