// Whitehead builds in colour but only a run of one suit moves as one, so where a card can go onto a
// card of its own suit or onto one of the other suit of its colour, the hint names the in-suit build.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Stock 0, waste 1, foundations 2-5, piles 6-12. The four of hearts can go onto the five of diamonds
// (the earlier pile) or the five of hearts; nothing else moves.
TEST(Whitehead, TheHintBuildsInSuitBeforeOffSuit) {
    auto game = Game::create("whitehead", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    lay(*game, "6:3C JS|7:4C 5D|8:6C 5H|9:7C 4H|10:8C KD|11:9C KH|12:10C 8S");
    EXPECT_TRUE(game->rules.game_over(game->board));
    EXPECT_EQ(game->hint(), "Move the four of hearts onto the five of hearts.");
}

} // namespace
} // namespace brask::engine
