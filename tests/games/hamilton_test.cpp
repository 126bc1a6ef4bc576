// Hamilton: with the stock dealt out, a card due home may lie several steps round the circuit; the
// game goes on, and the hints walk the way there, until no series of steps frees a card.  Where no way
// is in sight, the hints walk on to positions they have not stood on before.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brask::engine {
namespace {

// Stations are slots 0-11 in circuit order, the foundations 12-15 (spades, hearts, clubs, diamonds
// here), the stock 16.
Game laid(const std::string& layout) { return laid_game("hamilton", layout); }

const std::string homes = "12:AS 2S 3S 4S 5S 6S 7S 8S 9S|13:AH 2H 3H 4H 5H 6H 7H 8H 9H|"
                          "14:AC 2C 3C 4C 5C 6C 7C 8C|15:AD|";

TEST(Hamilton, FourStepsToACardHomeKeepTheGameGoing) {
    // The ten of hearts lies under the ten of clubs and the three of diamonds: the three steps on twice,
    // the ten of clubs once, and the ten goes home.
    Game game = laid(homes + "0:KS|1:9C 2D JS 10S 7D QS|2:4D JH 10D|3:QH|4:QD|5:QC 8D|6:JD 9D|"
                             "9:JC KC 6D|10:5D KH|11:KD 10H 10C 3D");
    EXPECT_EQ(game.state, GameState::Running);
    const std::vector<std::pair<std::size_t, std::size_t>> steps = {{11, 0}, {0, 1}, {11, 0}};
    for (auto [from, to] : steps) {
        EXPECT_NE(game.hint().find("Move the"), std::string::npos);
        const auto card = game.lift_cards(from, game.board.slots[from].cards.size() - 1);
        ASSERT_TRUE(game.release_cards(from, to, card)) << from << " to " << to;
        EXPECT_EQ(game.state, GameState::Running);
    }
    EXPECT_EQ(game.hint(), "Move the ten of hearts onto the nine of hearts.");
}

// The stock dealt out, and every card due home (2C, 2D, 5H, 5S) under higher cards, the two of diamonds
// under a king that only an empty slot 5 would take: the small cards can go round and round the
// circuit.  The hints walk to new positions only, and a card goes home.
TEST(Hamilton, WalkingTheCircuitNeverBringsAPositionBack) {
    Game game = laid("0:10H 2C JS 8D 5C 3C|1:8H 7D KC 10D 4D|2:3D|4:2D KH|5:JC KD QC|6:4C 5H KS QH|"
                     "7:7S 8C QD 10S|8:QS 8S 7H 6H|9:JD 9C 6C|10:5S 5D 10C 9S 7C 6D|11:JH 9D 9H 6S|"
                     "12:AD|13:AH 2H 3H 4H|14:AC|15:AS 2S 3S 4S");
    std::vector<std::string> faults;
    harness::Player player(game, 1, faults);
    std::set<std::string> seen{harness::position_key(game.board)};
    auto home = [&] {
        std::size_t cards = 0;
        for (std::size_t slot = 12; slot < 16; ++slot) cards += game.board.slots[slot].cards.size();
        return cards;
    };
    int steps = 0;
    for (; home() == 10 && steps < 200; ++steps) {
        ASSERT_EQ(game.state, GameState::Running);
        auto [text, move] = player.ask_hint();
        ASSERT_TRUE(move) << "the game goes on, yet the hint says \"" << text << "\"";
        ASSERT_TRUE(player.play_hint(*move)) << text;
        ASSERT_TRUE(seen.insert(harness::position_key(game.board)).second) << "step " << steps << ": " << text;
    }
    EXPECT_EQ(home(), 11u) << "after " << steps << " steps";
    EXPECT_TRUE(faults.empty()) << faults.front();
}

} // namespace
} // namespace brask::engine
