// Diamond Mine: a full seam of rock, king down to ace, leaves for the spoil heap as soon as it lies at
// the top of a shaft.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Stock 0, waste 1, vault 2, spoil heap 3, shafts 4-10. The three of hearts, two and ace of clubs lie on
// the four of clubs; moved onto the four of spades they finish a seam from the king of hearts. It is
// the only move that makes progress, so the game must go on and the hint must name it.
TEST(DiamondMine, ARunThatCompletesASeamKeepsTheGameGoing) {
    auto game = laid_deal("diamond-mine",
        "4:#AD 9D|5:#2D 10D|6:#3D JD|7:#3S 4C 3H 2C AC|8:#4D QD|9:#3C KH QC JH 10H 9S 8H 7H 6S 5C 4S|"
        "10:#5D KD");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(game.hint(), "Move the three of hearts onto the four of spades.");
}

} // namespace
} // namespace brask::engine
