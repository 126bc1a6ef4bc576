// Union Square: with the stock used up, a way of several moves from pile to pile may still free a card
// the foundations want; the game goes on along it.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>

namespace brask::engine {
namespace {

// Stock 0, waste 1, the sixteen piles 2-17, the foundations 18-21.
TEST(UnionSquare, ARunMovedCardByCardFreesTheQueen) {
    auto game = Game::create("union-square", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    // The spades foundation wants the queen under the run from the jack down to the seven; that run
    // can go card by card onto the six of spades, which rises (or the six's pile onto the seven).
    lay(*game, "7:QH JH 10H|9:2S 3S 4S 5S 6S|11:QS JS 10S 9S 8S 7S|13:9H 8H 7H 6H 5H 4H 3H 2H AH|16:AS|"
               "18:AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C 2C AC|"
               "19:AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH KH|"
               "20:AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2D AD|"
               "21:AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS KS");
    game->after_move();
    EXPECT_EQ(game->state, GameState::Running);
    const std::string hint = game->hint();
    EXPECT_TRUE(hint.starts_with("Move the ")) << hint;
    EXPECT_NE(hint.find(" of spades onto the "), std::string::npos) << hint;
}

} // namespace
} // namespace brask::engine
