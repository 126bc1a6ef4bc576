// Odessa's game-over: runs split and join on any card two ranks higher, so the positions a deal can reach
// run into millions by suit. The search tells apart by suit only the cards the foundations take next,
// which keeps them to a few thousand: a deal with no way left is proved lost, and the proof holds for
// every position that differs only by the suits of the other cards.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brask::engine {
namespace {

// Seed 2 where hint play ended: the stock out, one landing free, the aces of hearts and spades under
// eleven cards of the last step, the two of diamonds and four of clubs under a run headed by a king.
constexpr const char* seed_2_end =
    "2:KC|3:AC 2C 3C|4:AD|7:QH 10C QS|8:4H 2S KS|9:KH JH 9C 7S 5S 3D|10:6C 4C 2D 4S 2H KD JD 9S 7H 5H|"
    "11:6H 7D QC 10H 8D|12:4D 8C|13:8H 6S QD 10D 8S|14:AH JC 5C AS JS 6D 9D 3H 10S 9H 7C 5D 3S";
constexpr std::size_t last_step = 14;

TEST(OdessaGameOver, ALossProvedHoldsForTheSamePositionWithOtherSuits) {
    auto game = laid_deal("odessa", seed_2_end, 2);
    game.start_clock();
    // The hints carry the search on from move to move: it must see every position, some hundreds by rank,
    // and end the game, where telling every suit apart it would search on for ever.
    std::vector<std::string> faults;
    harness::Player player(game, 1, faults);
    for (int moves = 0; game.state == GameState::Running; ++moves) {
        ASSERT_LT(moves, 60) << "the search must end";
        const auto [text, move] = player.ask_hint();
        ASSERT_TRUE(move) << text;
        ASSERT_TRUE(player.play_hint(*move)) << text;
    }
    ASSERT_EQ(game.state, GameState::NoMoreMoves);
    EXPECT_TRUE(faults.empty()) << faults.front();

    // The jacks of clubs and spades lie under the ace of spades and on it: neither can move before a card
    // goes home. Swapped, they make a position no move reached, lost for the same reasons.
    auto& cards = game.board.slots[last_step].cards;
    ASSERT_EQ(cards[1], laid_card("JC"));
    ASSERT_EQ(cards[4], laid_card("JS"));
    std::swap(cards[1], cards[4]);
    EXPECT_FALSE(game.rules.game_over(game.board)) << "the game must end at once";
    EXPECT_EQ(game.hint(), "No moves left. Try Undo or start a new game.");
}

} // namespace
} // namespace brask::engine
