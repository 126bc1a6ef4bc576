#include "app/text.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(Text, Utf8Validity) {
    EXPECT_TRUE(is_valid_utf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1"));
    EXPECT_TRUE(is_valid_utf8(""));
    const char* invalid[] = {
        "\x80",              // stray continuation byte
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong two-byte form
        "\xE0\x80\xAF",      // overlong three-byte form
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xFF",
        "\xE2\x82x",         // continuation missing
    };
    for (const char* text : invalid) EXPECT_FALSE(is_valid_utf8(text)) << text;
}

TEST(Text, Split) {
    EXPECT_EQ(split(",a,,b,", ','), (std::vector<std::string_view>{"", "a", "", "b", ""}));
    EXPECT_EQ(split("", ','), (std::vector<std::string_view>{""}));
}

} // namespace
} // namespace brask::app
