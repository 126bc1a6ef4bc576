// The hints of the grid games say where a card goes; Gaps' redeal keeps every row's run from a two in the first column, deals the other cards back with one
// gap right after each run, and deals the same way when it is undone and made again.
#include "engine/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brask::engine {
namespace {

constexpr std::size_t columns = 13, rows = 4;

// The cell slots come first, in reading order.
const std::vector<Card>& cell(const Board& board, std::size_t row, std::size_t column) {
    return board.slots[row * columns + column].cards;
}

std::size_t run_length(const Board& board, std::size_t row) {
    std::size_t n = 0;
    while (n < columns && cell(board, row, n).size() == 1 &&
           (n == 0 ? cell(board, row, 0)[0].rank == 2
                   : cell(board, row, n)[0].suit == cell(board, row, n - 1)[0].suit &&
                         cell(board, row, n)[0].rank == cell(board, row, n - 1)[0].rank + 1))
        ++n;
    return n;
}

// A card goes into a gap, not onto it.
TEST(Gaps, HintsMoveACardIntoAGap) {
    for (const char* name : {"gaps", "maze"}) {
        auto game = Game::create(name, 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        game->start_clock();
        const std::string hint = game->hint();
        EXPECT_TRUE(hint.starts_with("Move the ")) << name << ": " << hint;
        EXPECT_NE(hint.find(" into the gap "), std::string::npos) << name << ": " << hint;
    }
}

TEST(Gaps, RedealKeepsTheRunsAndLeavesAGapAfterEach) {
    for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
        auto game = Game::create("gaps", seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        // A run of a two and its three in the first row, whatever the deal.
        for (std::size_t i = 0; i < columns * rows; ++i) {
            auto& cards = game->board.slots[i].cards;
            if (!cards.empty() && cards[0].suit == 0 && (cards[0].rank == 2 || cards[0].rank == 3))
                std::swap(cards, game->board.slots[cards[0].rank - 2].cards);
        }
        const Board before = game->board;
        ASSERT_TRUE(game->rules.dealable(game->board));
        game->start_clock();
        game->deal();
        const Board after = game->board;
        for (std::size_t row = 0; row < rows; ++row) {
            const std::size_t run = run_length(before, row);
            if (row == 0) {
                EXPECT_GE(run, 2u) << "seed " << seed;
            }
            for (std::size_t column = 0; column < columns; ++column) {
                if (column < run) {
                    EXPECT_EQ(cell(after, row, column), cell(before, row, column)) << "seed " << seed;
                } else {
                    EXPECT_EQ(cell(after, row, column).empty(), column == run) << "seed " << seed << " row " << row;
                }
            }
        }
        game->undo();
        EXPECT_EQ(game->board, before);
        game->deal();
        EXPECT_EQ(game->board, after) << "seed " << seed << ": the redeal changed when made again";
    }
}

} // namespace
} // namespace brask::engine
