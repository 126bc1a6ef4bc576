/*
 * Checks that split keeps an empty piece at each end and between adjacent separators, and that an
 * empty string gives one empty piece rather than none.
 */
#include "app/text.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(Text, Split) {
    EXPECT_EQ(split(",a,,b,", ','), (std::vector<std::string_view>{"", "a", "", "b", ""}));
    EXPECT_EQ(split("", ','), (std::vector<std::string_view>{""}));
}

} // namespace
} // namespace brask::app
