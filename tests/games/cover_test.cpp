// Cover: once three suits show on top, only a card of the pair can be covered, and the first card of
// the fourth suit to arrive ends the game whichever card it covers. The fourth suit's cards all start
// in the stock, so no deal can be won as the rules stand (the winnable test leaves Cover out for it).
#include "engine/game.h"
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

TEST(Cover, AFourthSuitEndsTheGameWhicheverCardOfThePairItCovers) {
    for (std::size_t pile : {1, 2}) {
        auto game = Game::create("cover", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        lay(*game, "0:#5H #2C|1:KS|2:QS|3:JH|4:10D");
        game->start_clock();
        EXPECT_FALSE(game->click(3)) << "a lone heart cannot be covered";
        ASSERT_TRUE(game->click(pile));
        EXPECT_EQ(game->state, GameState::NoMoreMoves) << "covered pile " << pile;
    }
}

} // namespace
} // namespace brask::engine
