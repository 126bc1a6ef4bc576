// Cover: a top card may be covered when it matches another top card in suit or in rank; the game is
// lost when no two top cards match, and won when the last stock card is dealt, match or not.
#include "engine/game.h"
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

TEST(Cover, ACardMatchingByRankOrSuitIsCovered) {
    struct Case {
        const char* layout;
        std::size_t pile; // covered
        GameState after;
    };
    const std::vector<Case> cases = {
        // The sevens pair by rank alone; the two of hearts then pairs with the seven of hearts by suit.
        {"0:#9H #2H|1:7S|2:7H|3:JD|4:QC", 1, GameState::Running},
        // The five of spades arrives on the seven of spades: no two top cards match any more.
        {"0:#9H #5S|1:7S|2:7H|3:JD|4:QC", 1, GameState::NoMoreMoves},
        // The last stock card wins the game though it leaves no match.
        {"0:#5S|1:7S|2:7H|3:JD|4:QC", 1, GameState::Won},
    };
    for (const Case& c : cases) {
        auto game = laid_deal("cover", c.layout);
        game.start_clock();
        EXPECT_FALSE(game.click(3)) << "the jack of diamonds matches no top card: " << c.layout;
        ASSERT_TRUE(game.click(c.pile)) << c.layout;
        EXPECT_EQ(game.state, c.after) << c.layout;
    }
}

// Covering either seven leaves a match for a different share of the unseen cards: the spades in the
// stock pair with the seven of spades left on top, so the hint covers the seven of hearts.
TEST(Cover, HintKeepsAMatchForMostUnseenCards) {
    auto game = laid_deal("cover", "0:#5H #4S #3S #2S|1:7S|2:7H|3:2D|4:QC");
    game.start_clock();
    EXPECT_NE(game.hint().find("seven of hearts"), std::string::npos) << game.hint();
}

} // namespace
} // namespace brask::engine
