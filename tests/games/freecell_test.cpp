// FreeCell hints must lead somewhere: from a position where a card could be parked in a free cell and
// put straight back, following the hints never brings a position back.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

#include <set>

namespace brask::harness {
namespace {

// Cells 0-3, foundations 4-7, piles 8-15: the six of hearts has just come onto the seven of clubs.
TEST(FreeCell, FollowingTheHintsNeverRepeatsAPosition) {
    auto game = engine::Game::create("freecell", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    engine::lay(*game, "0:10C|4:AD|8:JC 2C JD 8H 7C 6H|9:QC 10H AH 6C 5D 5S 10S|10:8D 9H KS QH 9S 9C 5H 4S 3H|"
                       "11:AS 6S 4D KH|12:JH 4H 9D 2S 3D 7S|13:10D QD 2H 6D 3S JS|14:8C 2D 5C QS 3C|"
                       "15:KC AC 7H KD 4C 8S 7D");
    std::vector<std::string> faults;
    Player player(*game, 1, faults);
    std::set<std::string> seen{position_key(game->board)};
    for (int step = 0; step < 8; ++step) {
        auto [text, move] = player.ask_hint();
        ASSERT_TRUE(move) << "the game goes on, yet the hint says \"" << text << "\"";
        ASSERT_TRUE(player.play_hint(*move)) << text;
        EXPECT_TRUE(seen.insert(position_key(game->board)).second) << "step " << step << ": " << text;
    }
    EXPECT_TRUE(faults.empty()) << faults.front();
}

} // namespace
} // namespace brask::harness
