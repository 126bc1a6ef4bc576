// Giant: with the stock out, cards taken back from a foundation can let a run join and lay bare the
// cards the foundations take next, and piles can be dug through with the empty ones. The game goes on
// while a short way does so, and the hints follow it without bringing a position back. A search for
// such a way that stops short at a call has proved nothing: the game goes on, and the search with it.
#include "scheme/interpreter.h"
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"
#include "tools/brask_harness/moves.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace brask::engine {
namespace {

// Stock 0 (empty), foundations 1-8, tableau 9-16.
struct EndgameCase {
    const char* name;
    const char* layout;
    const char* first_hint;
    std::size_t home_at_end;
    // The positions the search through cards taken back may make per call, where lowered: the script's
    // own bound is reached only by positions too large to lay here.
    int chain_budget = 0;
};

// The four of diamonds goes only onto the five of spades, under the six of spades on a foundation,
// which goes only onto the seven of hearts, under the eight: four cards come back (the eight onto the
// nine of spades, the seven and six onto the eight, the five onto the six of diamonds), the four joins
// the five and empties its pile. The eight to six then move into it, the nine of diamonds and the ten
// of clubs go home, the four moves into the pile they leave, and the four cards go back.
constexpr const char* four_back =
    "1:AH 2H 3H 4H 5H 6H 7H 8H|2:AC 2C 3C 4C 5C 6C 7C 8C 9C|3:AS 2S 3S 4S 5S 6S|5:AD 2D 3D 4D 5D 6D 7D 8D|"
    "9:4D|10:KS|11:9S|12:10C 9D 8S|13:KH|14:KD|15:KC 6D|16:KC";

const EndgameCase endgame_cases[] = {
    // The eight of clubs lies on the two of diamonds; it goes only onto the nine of hearts, which lies
    // under the ten of hearts on a foundation: both come back (onto the jack and the ten of spades),
    // then the two, three and four of diamonds go home.
    {"two cards back", "1:AH 2H 3H 4H 5H 6H 7H 8H 9H 10H|2:AD|9:2D 8C|10:JS|11:10S|12:3D|13:4D|14:KC|15:KC|16:KS",
     "Move the ten of hearts onto the jack of spades.", 14},
    // The five of spades comes back onto the six of diamonds and the four of diamonds joins it: that
    // empties a pile but costs a card home. The run then moves into that pile, the seven of clubs goes
    // home, and the four and five go back the same way.
    {"the joined run moves on", "1:AS 2S 3S 4S 5S|2:AC 2C 3C 4C 5C 6C|9:7C 6D|10:4D|11:KH|12:KS|13:KD|14:KC|15:KH|16:KS",
     "Move the five of spades onto the six of diamonds.", 12},
    {"four cards back, then dug through", four_back,
     "Move the eight of hearts onto the nine of spades.", 33},
    // The same with the search stopped after a few positions at every call, long before it sees the
    // way or a pile emptied: the game goes on, the hints go down the way the search is on, and the
    // search goes on from there.
    {"four cards back, searched a few positions at a time", four_back,
     "Move the eight of hearts onto the nine of spades.", 33, 2},
    // Two empty piles take the king and the queen of clubs off the six of hearts, which goes home.
    {"a pile dug through", "1:AH 2H 3H 4H 5H|9:6H QC KC|12:KS|13:KS|14:KC|15:QS|16:QS",
     "Move the king of clubs in tableau pile 1 onto an empty tableau pile.", 6},
};

void PrintTo(const EndgameCase& c, std::ostream* out) { *out << c.name; }

class GiantEndgame : public testing::TestWithParam<EndgameCase> {};

TEST_P(GiantEndgame, AWayThroughIsFollowedHome) {
    const EndgameCase& c = GetParam();
    auto game = laid_deal("giant", c.layout);
    if (c.chain_budget > 0)
        ASSERT_TRUE(game.rules.interpreter().eval_string("(set! chain-budget " + std::to_string(c.chain_budget) + ")"));
    game.start_clock();
    game.after_move();
    ASSERT_EQ(game.state, GameState::Running) << "a way home is left";
    EXPECT_EQ(game.hint(), c.first_hint);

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
    std::size_t home = 0;
    for (std::size_t slot = 1; slot <= 8; ++slot) home += game.board.slots[slot].cards.size();
    EXPECT_EQ(home, c.home_at_end);
}

INSTANTIATE_TEST_SUITE_P(Ways, GiantEndgame, testing::ValuesIn(endgame_cases),
                         [](const testing::TestParamInfo<EndgameCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
} // namespace brask::engine
