// Giant: with the stock out, cards taken back from a foundation can let a run join and lay bare the
// cards the foundations take next. The game goes on while a short way does so, and the hints follow it
// without bringing a position back.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"
#include "tools/brask_harness/moves.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace brask::engine {
namespace {

// Stock 0 (empty), foundations 1-8, tableau 9-16. The eight of clubs lies on the two of diamonds; it
// goes only onto the nine of hearts, which lies under the ten of hearts on a foundation: both come
// back (onto the jack and the ten of spades), then the two, three and four of diamonds go home.
constexpr const char* two_cards_back =
    "1:AH 2H 3H 4H 5H 6H 7H 8H 9H 10H|2:AD|9:2D 8C|10:JS|11:10S|12:3D|13:4D|14:KC|15:KC|16:KS";

TEST(GiantEndgame, CardsTakenBackFromAFoundationLeadHome) {
    auto game = laid_game("giant", two_cards_back);
    ASSERT_EQ(game.state, GameState::Running) << "a way home is left";
    EXPECT_EQ(game.hint(), "Move the ten of hearts onto the jack of spades.");

    std::vector<std::string> faults;
    harness::Player player(game, 1, faults);
    std::set<std::string> seen;
    for (int moves = 0; game.state == GameState::Running; ++moves) {
        ASSERT_LT(moves, 40) << "the hints must end";
        ASSERT_TRUE(seen.insert(harness::position_key(game.board)).second) << "a position came back";
        const auto [text, move] = player.ask_hint();
        ASSERT_TRUE(move) << text;
        ASSERT_TRUE(player.play_hint(*move)) << text;
    }
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(game.board.slots[2].cards.size() + game.board.slots[1].cards.size(), 14u)
        << "the diamonds to the four and the hearts to the ten";
}

} // namespace
} // namespace brask::engine
