/*
 * Checks that each of the twelve board keys turns into its word and back, and that an unknown
 * word, or a known one in another case, gives no key.
 */
#include "engine/view/board_key.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

TEST(BoardKeyWords, NumbersAndWordsMatch) {
    const char* words[] = {"left", "right", "up", "down", "home", "end", "page-up", "page-down",
                           "space", "activate", "select-all", "deselect-all"};
    // The cast relies on the keys being numbered 0 to 11 in the order of the words array.
    for (int n = 0; n < 12; ++n) {
        const auto key = static_cast<BoardKey>(n);
        EXPECT_EQ(board_key_word(key), words[n]);
        EXPECT_EQ(board_key_from_word(words[n]), key);
    }
    EXPECT_EQ(board_key_from_word("escape"), std::nullopt);
    EXPECT_EQ(board_key_from_word("Left"), std::nullopt);
}

} // namespace
} // namespace brask::engine
