/*
 * clock_text prints whole seconds as hours:minutes:seconds, two digits each; hours grow past two
 * digits, so 360000 prints 100:00:00.
 */
#include "app/clock_text.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(ClockText, HoursMinutesSeconds) {
    EXPECT_EQ(clock_text(0), "00:00:00");
    EXPECT_EQ(clock_text(59 * 60 + 59), "00:59:59");
    EXPECT_EQ(clock_text(3600 + 61), "01:01:01");
    EXPECT_EQ(clock_text(100 * 3600), "100:00:00");
}

} // namespace
} // namespace brask::app
