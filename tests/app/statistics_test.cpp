/*
 * Checks the per-game Statistics record of four unsigned 32-bit counts. The count_game cases show
 * these hold wins, games played, and the shortest and longest winning time in seconds. The tests
 * cover parsing the stored comma-separated text, writing it back, rounding play time, counting a
 * finished game, and loading and saving under the "<game>.statistics" key. Parsing is lenient: a
 * bad field reads as 0 without affecting the others.
 */
#include "app/statistics.h"

#include "temp_env.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(Statistics, StoredTextIsReadFieldByField) {
    struct Case {
        std::string_view text;
        Statistics expected;
    };
    // Each field is read alone: surrounding spaces and a leading + are allowed, missing fields
    // read 0 and extra ones are ignored. A negative value, bare sign, letters, hex, decimal point
    // or inner space gives 0. So does 4294967296, one past the 32-bit maximum. The non-ASCII bytes
    // around 5 still let it read as 5, and 07 reads as 7.
    const Case cases[] = {
        {"3 , 10 ,95,  +200", {3, 10, 95, 200}},
        {"1,2", {1, 2, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"1,2,3,4,5,6", {1, 2, 3, 4}},
        {",7,,9", {0, 7, 0, 9}},
        {"-1,+,-,x", {0, 0, 0, 0}},
        {"4294967295,4294967296,++1,1 2", {4294967295u, 0, 0, 0}},
        {"\xC2\xA0" "5\xE2\x80\x83,0x1,1.0,07", {5, 0, 0, 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_statistics(c.text), c.expected) << c.text;
    EXPECT_EQ(statistics_text({3, 10, 95, 4294967295u}), "3,10,95,4294967295");
}

TEST(Statistics, PlaySecondsRoundHalfUpAndSaturate) {
    // Half a second rounds up: 59.5 becomes 60 while 59.49 becomes 59.
    EXPECT_EQ(play_seconds(59.5), 60u);
    EXPECT_EQ(play_seconds(59.49), 59u);
    EXPECT_EQ(play_seconds(0.4), 0u);
    // Times past the 32-bit range are held to 4294967295.
    EXPECT_EQ(play_seconds(1e12), 4294967295u);
}

TEST(Statistics, CountingAGame) {
    struct Case {
        Statistics before;
        bool won;
        double seconds;
        Statistics after;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, false, 30, {0, 1, 0, 0}},      // not won: played only
        {{0, 0, 0, 0}, true, 125, {1, 1, 125, 125}},  // the first win sets both times
        {{1, 1, 125, 125}, true, 90, {2, 2, 90, 125}},
        {{2, 2, 90, 125}, true, 200, {3, 3, 90, 200}},
        {{0, 0, 0, 0}, true, 0.4, {1, 1, 0, 0}},      // a win of 0 seconds books no time
        {{4294967295u, 4294967295u, 1, 1}, true, 1, {4294967295u, 4294967295u, 1, 1}},  // counts saturate
    };
    for (const Case& c : cases) EXPECT_EQ(count_game(c.before, c.won, c.seconds), c.after);
}

TEST(Statistics, LoadAndSaveUseTheGameKey) {
    testing::TempEnv env;
    Settings settings;
    // A game with no stored key reads as all zeros.
    EXPECT_EQ(load_statistics(settings, "klondike"), Statistics{});
    save_statistics(settings, "klondike", {1, 2, 3, 4});
    EXPECT_EQ(*settings.get("klondike.statistics"), "1,2,3,4");
    EXPECT_EQ(load_statistics(settings, "klondike"), (Statistics{1, 2, 3, 4}));
    EXPECT_EQ(load_statistics(settings, "spider"), Statistics{});
    // save_statistics writes the settings file at once, with no separate save step.
    EXPECT_EQ(env.read_settings(), "klondike.statistics=1,2,3,4\n");
}

} // namespace
} // namespace brask::app
