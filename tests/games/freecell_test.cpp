// FreeCell hints must lead somewhere: from a position where a card could be parked in a free cell and
// put straight back, following the hints never brings a position back; a game goes on while a way
// through the cells still makes progress; and hint play wins deals that its look ahead alone walked
// into a corner.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

#include <set>

namespace brask::harness {
namespace {

// Cells 0-3, foundations 4-7, piles 8-15: the six of hearts has just come onto the seven of clubs.
TEST(FreeCell, FollowingTheHintsNeverRepeatsAPosition) {
    auto game = engine::laid_deal("freecell",
        "0:10C|4:AD|8:JC 2C JD 8H 7C 6H|9:QC 10H AH 6C 5D 5S 10S|10:8D 9H KS QH 9S 9C 5H 4S 3H|"
        "11:AS 6S 4D KH|12:JH 4H 9D 2S 3D 7S|13:10D QD 2H 6D 3S JS|14:8C 2D 5C QS 3C|"
        "15:KC AC 7H KD 4C 8S 7D");
    std::vector<std::string> faults;
    Player player(game, 1, faults);
    std::set<std::string> seen{position_key(game.board)};
    for (int step = 0; step < 8; ++step) {
        auto [text, move] = player.ask_hint();
        ASSERT_TRUE(move) << "the game goes on, yet the hint says \"" << text << "\"";
        ASSERT_TRUE(player.play_hint(*move)) << text;
        EXPECT_TRUE(seen.insert(position_key(game.board)).second) << "step " << step << ": " << text;
    }
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// Baker's Game, where hint play once ended the game as lost: the king of diamonds into the last free
// cell lets the eight of hearts onto the nine and empties pile 11, where the eight and seven of spades
// from the cells go, and a cell is free again.  The game goes on, and the hints play on without coming
// back to a position until "No moves left" agrees with game-over.
TEST(FreeCell, AWayThroughTheLastFreeCellKeepsTheGameGoing) {
    auto game = engine::laid_deal("bakers-game",
        "0:7S|1:KS|2:8S|4:AC|5:AD|8:7D 9S 7H 10S AS 9D 3H 2H|9:9C JC 4H JS 5C 3D 2S|"
        "10:4D 5D 2C 10D AH 3S 9H|11:8H KD|12:8D 3C 6S QC 6H 4C|13:5S 2D KC 4S QS|"
        "14:JD JH KH 6C QH 8C|15:6D 5H 10H 7C QD 10C");
    ASSERT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    std::vector<std::string> faults;
    Player player(game, 1, faults);
    std::set<std::string> seen{position_key(game.board)};
    int played = 0;
    for (; played < 40; ++played) {
        auto [text, move] = player.ask_hint();
        if (!move) {
            EXPECT_FALSE(game.rules.game_over(game.board)) << "the hint says \"" << text << "\" yet play goes on";
            break;
        }
        ASSERT_TRUE(player.play_hint(*move)) << text;
        EXPECT_TRUE(seen.insert(position_key(game.board)).second) << "step " << played << ": " << text;
    }
    EXPECT_GE(played, 4) << "the way through the cell takes four moves";
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// A deal where hint play, taking the nearest progress one step at a time, walked into a region where
// no card could reach home any more and wandered there until every way on led back: a line to a win
// was some hundred positions of best-first search away from the deal.  The hints now find that line
// and follow it to the win.
TEST(FreeCell, HintPlayWinsADealItOnceWalkedIntoACorner) {
    auto game = engine::Game::create("freecell", 23);
    ASSERT_TRUE(game.ok()) << game.error().message;
    std::vector<std::string> faults;
    Player player(*game, 1, faults);
    std::string last;
    for (int step = 0; step < 200 && game->state != engine::GameState::Won; ++step) {
        auto [text, move] = player.ask_hint();
        last = text;
        if (!move || !player.play_hint(*move)) break;
    }
    EXPECT_EQ(game->state, engine::GameState::Won) << "the last hint: " << last;
    EXPECT_TRUE(faults.empty()) << faults.front();
}

} // namespace
} // namespace brask::harness
