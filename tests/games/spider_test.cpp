// Spider once the stock is gone: a run lifted off a face-down card into an empty pile turns that card
// up, so the game goes on and the hint must name the move rather than give up.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Stock 0, foundations 1-8, piles 9-18; pile 10 is empty and the lone kings can go nowhere else.
TEST(Spider, ARunIntoAnEmptyPileAfterTheStockIsGoneIsHinted) {
    auto game = Game::create("spider", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    lay(*game, "9:#KC 5H 4H 3H|10:|11:KS|12:KH|13:KD|14:KC|15:KS|16:KH|17:KD|18:KC");
    EXPECT_TRUE(game->rules.game_over(game->board)) << "the game must go on";
    EXPECT_EQ(game->hint(), "Move the five of hearts onto an empty tableau pile.");
}

} // namespace
} // namespace brask::engine
