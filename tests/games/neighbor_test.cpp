// Neighbor: a king can always go, so the hint keeps it as a spare move and takes a pair while one is left,
// wherever it lies in the grid.
#include "engine/game.h"
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

TEST(Neighbor, HintTakesAPairBeforeAKing) {
    auto game = Game::create("neighbor", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    lay(*game, "0:KS|20:6H|21:7C"); // a king in the first cell, a pair in the bottom row
    game->start_clock();
    const std::string hint = game->hint();
    EXPECT_NE(hint.find("six of hearts"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("king"), std::string::npos) << hint;
}

} // namespace
} // namespace brask::engine
