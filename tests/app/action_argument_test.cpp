/*
 * Table checks for two text helpers: parse_option_index takes only ASCII decimal digits, with at
 * most one leading plus, that fit in 64 bits; the statistics formatters give a win rate rounded
 * half up, a time as minutes and two-digit seconds with no hour field, and counts, with N/A for no
 * games or no time.
 */
#include "app/action_argument.h"
#include "app/statistics_figures.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(OptionIndex, DigitsWithAnOptionalPlusWithin64Bits) {
    const struct {
        const char* text;
        std::optional<std::uint64_t> index;
    } cases[] = {
        {"0", 0},
        {"2", 2},
        {"+2", 2},
        {"007", 7},
        {"18446744073709551615", 18446744073709551615u},
        {"18446744073709551616", std::nullopt},  // one past the top
        {"-1", std::nullopt},
        {"+", std::nullopt},
        {"++1", std::nullopt},
        {"", std::nullopt},
        {"a", std::nullopt},
        {"1a", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"\xd9\xa1", std::nullopt},  // an Arabic-Indic one is no decimal digit here
    };
    for (const auto& c : cases) EXPECT_EQ(parse_option_index(c.text), c.index) << '"' << c.text << '"';
}

TEST(StatisticsFigures, RateRoundsHalfUpAndTimesShowMinutesAndSeconds) {
    EXPECT_EQ(win_rate_text(1, 8), "13%");  // 12.5
    EXPECT_EQ(win_rate_text(2, 3), "67%");
    EXPECT_EQ(win_rate_text(1, 3), "33%");
    EXPECT_EQ(win_rate_text(0, 0), "N/A");
    EXPECT_EQ(win_rate_text(0, 5), "0%");
    // 4294967295 × 100 / 1 is 429496729500, more than 32 bits hold, and the text shows 4294967295,
    // the 32-bit maximum.
    EXPECT_EQ(win_rate_text(4294967295u, 1), "4294967295%");  // held to 32 bits
    EXPECT_EQ(game_time_text(0), "N/A");
    EXPECT_EQ(game_time_text(75), "1:15");
    EXPECT_EQ(game_time_text(5), "0:05");
    EXPECT_EQ(game_time_text(3600), "60:00");
    EXPECT_EQ(game_time_text(4294967295u), "71582788:15");
    EXPECT_EQ(count_text(0), "0");
    EXPECT_EQ(count_text(4294967295u), "4294967295");
}

} // namespace
} // namespace brask::app
