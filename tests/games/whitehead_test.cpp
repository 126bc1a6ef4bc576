// Whitehead builds in colour but only a run of one suit moves as one, so where a card can go onto a
// card of its own suit or onto one of the other suit of its colour, the hint names the in-suit build.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Stock 0, waste 1, foundations 2-5, piles 6-12. The four of hearts can go onto the five of diamonds
// (the earlier pile) or the five of hearts; nothing else moves.
TEST(Whitehead, TheHintBuildsInSuitBeforeOffSuit) {
    auto game = laid_deal("whitehead", "6:3C JS|7:4C 5D|8:6C 5H|9:7C 4H|10:8C KD|11:9C KH|12:10C 8S");
    EXPECT_TRUE(game.rules.game_over(game.board));
    EXPECT_EQ(game.hint(), "Move the four of hearts onto the five of hearts.");
}

// Where hint play on deal 3 stopped: the seven, six and five of diamonds can come back from their
// foundation one on another onto the eight of hearts, and the four of hearts, last in the stock, then
// goes onto the five. The game must go on, and the hints must get there without a position coming back
// (the seven is not sent home again at once).
TEST(Whitehead, CardsTakenBackFromAFoundationForAStockCardKeepTheGameGoing) {
    auto game = laid_deal("whitehead",
        "0:#10C #JH #4H|1:3S 9D 7H 9H 10D KC 5H 10H 3C QD 7C|2:AD 2D 3D 4D 5D 6D 7D|3:AS 2S|6:9C|7:7S|"
        "8:2C|9:JC 3H AH 5S|10:5C 6S 6C QH KS QS JS 10S 9S|11:AC 4S JD KD KH QC|12:8S 8D 6H 8C 2H 4C 8H", 3);
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(game.hint(), "Move the seven of diamonds onto the eight of hearts.");
    std::vector<std::string> faults;
    harness::Player player(game, 3, faults);
    player.hint_play(20);
    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_FALSE(game.board.slots[12].cards.empty());
    EXPECT_EQ(laid_card("4H"), game.board.slots[12].cards.back()) << "the four of hearts must reach the five of diamonds";
}

// Where hint play on deal 15 went round: no finder has a move and no sequence of moves makes progress,
// but the short search of game-over proved nothing, and the move it went on with (the jack and ten of
// diamonds off the queen of diamonds onto the queen of hearts) was put straight back by the in-suit
// build. A move the hints would undo at once is no way to go on: the full search decides, and the game
// ends.
TEST(Whitehead, AMoveTheHintsWouldUndoDoesNotKeepTheGameGoing) {
    auto game = laid_deal("whitehead",
        "1:4S 6S QC 4H 7H KC 9H 9D 6H|2:AC 2C|3:AH|4:AD 2D|5:AS 2S 3S|6:4D|7:QS JS 10S|8:5H 10H 6C 5S 4C|"
        "9:7S 9S 3D QD JD 10D|10:JH 8S 8H 6D|11:5C 5D 7D JC 10C 9C 8C 7C|12:3H 3C KD 8D KS 2H KH QH", 15);
    EXPECT_FALSE(game.rules.game_over(game.board)) << "no way to progress is left";
    EXPECT_EQ(game.hint(), "No moves left. Try Undo or start a new game.");
}

} // namespace
} // namespace brask::engine
