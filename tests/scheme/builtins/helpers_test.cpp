// The plain helpers behind the builtins: the merge sort's stability, white-space trimming, saturation.
#include "scheme/builtins/integer_math.h"
#include "scheme/builtins/merge_sort.h"
#include "scheme/builtins/utf8_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace brask::scheme {
namespace {

// Keys 0 to 4 over many elements give many ties, and the original index as second member makes any
// reordering of equal keys show up as a mismatch; sizes 0 to 3 cover the trivial splits, 97 an odd
// length, and the fixed seed keeps every run the same.
TEST(MergeSort, MatchesAStableSortOnManyTies) {
    std::mt19937 random(7);
    for (int size : {0, 1, 2, 3, 10, 97, 1000}) {
        std::vector<std::pair<int, int>> items;
        for (int i = 0; i < size; ++i) items.emplace_back(static_cast<int>(random() % 5), i);
        std::vector<std::pair<int, int>> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // The comparator is handed the later element first and says whether it must move ahead of
        // the earlier one; answering only strict less-than leaves ties in input order.
        bool done = merge_sort(items, [](const auto& later, const auto& earlier) -> std::optional<bool> {
            return later.first < earlier.first;
        });
        // A true result means every comparison produced an answer.
        EXPECT_TRUE(done);
        EXPECT_EQ(items, expected) << "size " << size;
    }
}

TEST(MergeSort, StopsAtTheFirstError) {
    std::vector<int> items{4, 3, 2, 1};
    int calls = 0;
    // The comparator's nullopt counts as failure, and the sort returns false after that single
    // call rather than asking again.
    bool done = merge_sort(items, [&](int, int) -> std::optional<bool> {
        ++calls;
        return std::nullopt;
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(calls, 1);
}

TEST(Utf8Text, TrimsUnicodeWhiteSpaceOnly) {
    struct Case {
        std::string_view text, trimmed;
    } cases[] = {
        {"  42\t\n", "42"},
        {"\xC2\xA0\xE2\x80\x83x y\xE3\x80\x80", "x y"},     // no-break, em and ideographic spaces
        {"\xC2\x85" "a\xE2\x80\xA8", "a"},                 // next line and line separator
        {"\x85" "a", "\x85" "a"},                          // a stray continuation byte is not a space
        {"a\xE2\x80\x8B", "a\xE2\x80\x8B"},                // zero-width space is not White_Space
        {" \xC3\xA9 ", "\xC3\xA9"},
        {"   ", ""},
    };
    // Each text is streamed with a failed expectation so the offending case can be found.
    for (const Case& c : cases) EXPECT_EQ(trim_white_space(c.text), c.trimmed) << c.text;
}

TEST(Utf8Text, CountsAndCutsCharacters) {
    // Characters, not bytes, are counted: two ASCII letters, one two-byte and one four-byte
    // sequence make 4.
    EXPECT_EQ(utf8_length("ab\xC3\xA9\xF0\x9F\x82\xA1"), 4u);
    // Each character's starting byte offset is listed, followed by the end offset: a at 0, the
    // two-byte é at 1, z at 3, end at 4.
    EXPECT_EQ(utf8_boundaries("a\xC3\xA9z"), (std::vector<std::size_t>{0, 1, 3, 4}));
    EXPECT_EQ(utf8_char_size("\xF0\x9F\x82\xA1x"), 4u);
    // A lead byte with its continuation missing is sized as a single byte.
    EXPECT_EQ(utf8_char_size("\xC3"), 1u);
}

TEST(Utf8Text, TellsWellFormedText) {
    EXPECT_TRUE(is_valid_utf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1"));
    // The empty string counts as well formed.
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

TEST(IntegerMath, SaturatesAndReportsOverflow) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(saturate_to_int(1e300), max);
    EXPECT_EQ(saturate_to_int(-1e300), min);
    // 2^63 as a double already lies past the largest int64 and clamps, while -2^63 is exactly the
    // smallest one; NaN gives 0.
    EXPECT_EQ(saturate_to_int(9223372036854775808.0), max);
    EXPECT_EQ(saturate_to_int(-9223372036854775808.0), min);
    EXPECT_EQ(saturate_to_int(std::nan("")), 0);
    EXPECT_EQ(integral_float_to_int(-3.0), -3);
    EXPECT_EQ(integral_float_to_int(0.5), std::nullopt);
    EXPECT_EQ(integral_float_to_int(INFINITY), std::nullopt);
    // 3^39 fits in int64 and 3^40 does not; (-2)^63 is exactly the minimum while 2^63 overflows.
    EXPECT_EQ(checked_power(3, 39), 4052555153018976267);
    EXPECT_EQ(checked_power(3, 40), std::nullopt);
    EXPECT_EQ(checked_power(-2, 63), min);
    EXPECT_EQ(checked_power(2, 63), std::nullopt);
    // Floor division of min by max gives quotient -2, so the remainder is min + 2·max = max - 1;
    // dividing min by -1 would overflow as a quotient, yet both remainders come out 0.
    EXPECT_EQ(floor_modulo(min, max), max - 1);
    EXPECT_EQ(floor_modulo(min, -1), 0);
    EXPECT_EQ(truncate_remainder(min, -1), 0);
}

} // namespace
} // namespace brask::scheme
