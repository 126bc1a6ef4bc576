// Scorpion: a whole suit from king to ace goes home by itself, whether a move completes it on the pile
// it goes to or bares it on the pile it leaves.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Stock 0, foundations 1-4, the seven piles 5-11.
TEST(Scorpion, ASuitBaredByAMoveGoesHome) {
    auto game = Game::create("scorpion", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    lay(*game, "5:KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C 2C AC 5H|6:7H 6H|7:KD QD");
    game->after_move();

    const auto five = game->lift_cards(5, 13);
    ASSERT_TRUE(game->release_cards(5, 6, five));
    EXPECT_EQ(game->board.slots[1].cards.size(), 13u) << "the clubs go home";
    EXPECT_TRUE(game->board.slots[5].cards.empty());
    EXPECT_EQ(game->board.score, "13");
}

} // namespace
} // namespace brask::engine
