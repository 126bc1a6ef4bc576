// Valentine: the deals alone go round a cycle of layouts; the game goes on while some layout on it
// offers a play, and ends as lost only when none does.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

// Stock 0, waste 1, the piles 2-5.
Game laid(const std::string& layout) { return laid_game("valentine", layout); }

TEST(Valentine, EndsOnlyWhenNoLayoutTheDealsBringOffersAPlay) {
    struct Case {
        std::string layout;
        GameState state;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"2:2C|3:4D|4:6H|5:8S", GameState::NoMoreMoves, "four cards that never build"},
        {"0:#3D|2:2C|3:4D|4:6H|5:8S", GameState::Running, "the three of diamonds turns up for the four"},
        {"2:2C|3:4D|4:6H|5:8S 9S|0:#3C #KC #QC #JC #10C", GameState::Running,
         "the three of clubs comes round for the two of clubs"},
    };
    for (const Case& c : cases) EXPECT_EQ(laid(c.layout).state, c.state) << c.why;
}

// A build that leaves the cards in the order the deals bring them round (the five of hearts already
// follows the six when the piles are gathered) would only come back with the same layout: the hint
// turns the stock instead. The same build from the other side joins the two cards for good.
TEST(Valentine, HintsABuildOnlyWhereItChangesWhatTheDealsBringRound) {
    struct Case {
        std::string layout;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {"0:#KD #QC|2:6H|3:5H|4:2C|5:9S", "Turn the next card of the stock."},
        {"0:#KD #QC|2:5H|3:6H|4:2C|5:9S", "Move the five of hearts onto the six of hearts."},
    };
    for (const Case& c : cases) {
        Game game = laid(c.layout);
        EXPECT_EQ(game.state, GameState::Running) << c.layout;
        EXPECT_EQ(game.hint(), c.hint) << c.layout;
    }
}

} // namespace
} // namespace brask::engine
