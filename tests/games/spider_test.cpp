// Spider once the stock is gone: a run lifted off a face-down card into an empty pile turns that card
// up, so the game goes on and the hint must name the move rather than give up.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Stock 0, foundations 1-8, piles 9-18; pile 10 is empty and the lone kings can go nowhere else.
TEST(Spider, ARunIntoAnEmptyPileAfterTheStockIsGoneIsHinted) {
    auto game = laid_deal("spider", "9:#KC 5H 4H 3H|10:|11:KS|12:KH|13:KD|14:KC|15:KS|16:KH|17:KD|18:KC");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must go on";
    EXPECT_EQ(game.hint(), "Move the five of hearts onto an empty tableau pile.");
}

// A pile that can be emptied is progress at hand: the hint names that move.  Lifting the hearts onto
// the lone nine of clubs only to lift them on to the other nine would leave it lone again, and the
// hint after that walked them straight back.  Stock 0 (empty), foundations 1-8, piles 9-18.
TEST(Spider, APileThatCanBeEmptiedIsNotWalkedRoundByOpeningMoves) {
    auto game = laid_deal("spider",
        "9:9C|10:#KC KS QS JS 10S 9S 8H 7H 6H|11:#KD 10D|12:#KH 4D 9C|13:KS|14:KH|15:KD|16:KC|17:KS|18:KH");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must go on";
    EXPECT_EQ(game.hint(), "Move the nine of clubs onto the ten of diamonds.");
}

// With three decks a run may lie on one copy of a card and complete a suit on another: the suit goes
// home, so that move is progress even though the run already lies on its own suit.
// Stock 0, foundations 1-12, piles 13-24; the lone kings can go nowhere.
TEST(Spider, ARunThatCompletesASuitOnAnotherCopyIsHinted) {
    auto game = laid_deal("spider-three-decks",
        "13:KH QH JH 10H 9H 8H 7H 6H 5H|14:#KC 5H 4H 3H 2H AH|15:KS|16:KD|17:KC|18:KS|19:KD|20:KC|"
        "21:KS|22:KD|23:KC|24:KS");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must go on";
    EXPECT_EQ(game.hint(), "Move the four of hearts onto the five of hearts.");
}

// Will o' the Wisp once the stock is gone: only four moves in a row dig pile 7 (slot 11) down to its
// face-down card (the ten and nine of diamonds, the jack of clubs, the five of clubs, then the eight
// of clubs onto the nine of diamonds moved before); the finders that look two moves ahead miss it.
// Stock 0, foundations 1-4, piles 5-11.
TEST(Spider, ProgressSeveralMovesAwayKeepsTheGameGoing) {
    auto game = laid_deal("will-o-the-wisp", "5:KS QD JS|6:KH 6H|7:KC QH|8:KC|9:KS|10:KS|11:#2C 8C 5C JC 10D 9D");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must go on";
    EXPECT_EQ(game.hint(), "Move the ten of diamonds onto the jack of spades.");
}

} // namespace
} // namespace brask::engine
