// Hamilton: with the stock dealt out, a card due home may lie several steps round the circuit; the
// game goes on, and the hints walk the way there, until no series of steps frees a card.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace brask::engine
