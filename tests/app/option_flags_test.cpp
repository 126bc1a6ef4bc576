/*
 * Checks that parse_option_flags splits on commas and turns only an exact "1" into true, an empty
 * text or trailing comma giving a false field, and that a game's settings key is its id plus
 * ".options".
 */
#include "app/option_flags.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(OptionFlags, OnlyAnExactOneIsOn) {
    struct Case {
        std::string_view text;
        std::vector<bool> flags;
    };
    const Case cases[] = {
        {"1,0,1", {true, false, true}},
        {"", {false}},
        {"1,", {true, false}},
        {" 1,01,1 ,true", {false, false, false, false}},
        {",,", {false, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_option_flags(c.text), c.flags) << c.text;
    EXPECT_EQ(option_flags_key("klondike"), "klondike.options");
}

} // namespace
} // namespace brask::app
