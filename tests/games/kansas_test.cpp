// Kansas: with the stock used up, a card due home may wait behind cards that have to be moved to open
// a row end first; the game goes on, and the hints name those moves.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brask::engine {
namespace {

// Stock 0, waste 1, foundations 2-5, then the four rows of thirteen cells from slot 6.
Game laid(const std::string& layout) { return laid_game("kansas", layout); }

TEST(Kansas, TwoMovesOpeningARowEndBringTheAceHome) {
    // The ace of diamonds lies under the six of clubs and the five of diamonds at the right end of the
    // first row; both go beyond the left end of the second row, the six of hearts.
    Game game = laid("1:3C QC|2:AS 2S|3:AC 2C|6:10H|7:9S|8:QS|9:2H|10:7S|11:5H|12:8H|13:JS|14:7D|15:KS|16:AD|"
                     "17:6C|18:5D|22:6H|23:5S|24:AH|25:8D|26:9H|27:3S|28:7H|29:8C|30:8S|32:3H|33:4C|34:7C|"
                     "35:10S|36:QH|37:5C|38:6D|39:4S|40:KD|41:KH|42:QD|43:JH|44:10D|47:10C|48:6S|49:4D|50:9C|"
                     "51:9D|52:JD|53:KC|54:JC|55:2D|56:4H|57:3D");
    EXPECT_EQ(game.state, GameState::Running);
    EXPECT_EQ(game.hint(), "Move the five of diamonds onto an empty tableau pile.");
    const std::vector<std::pair<std::size_t, std::size_t>> moves = {{18, 21}, {17, 20}};
    for (auto [from, to] : moves) {
        const auto card = game.lift_cards(from, 0);
        ASSERT_TRUE(game.release_cards(from, to, card)) << from << " to " << to;
        EXPECT_EQ(game.state, GameState::Running);
    }
    EXPECT_NE(game.hint().find("the ace of diamonds"), std::string::npos);
}

} // namespace
} // namespace brask::engine
