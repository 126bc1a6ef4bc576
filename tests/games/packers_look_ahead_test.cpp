// The open packers' game-over where every move fills a space: the game must end where no way to
// progress is left, not go on and let the hints walk down into a position whose only way up is back.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace brask::engine {
namespace {

// Where hint play reached the most room it could have, game-over once went on, the hint's deeper
// search then proved the deal lost, and the hints filled a space with nothing left to empty one but
// the way back: the game ended with a card still able to leave a cell. (The harness's search sees
// a few hundred positions from each of these, none of them progress.)
TEST(PackersLookAhead, LostWhereEveryMoveFillsASpaceEndsThere) {
    struct Case {
        std::string game;
        std::string_view layout;
        std::string_view why;
    };
    const Case cases[] = {
        {"seahaven",
         "0:AS 2S 3S|1:AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD|2:AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH|3:AC|"
         "9:KS QS JS 10S 9S 8S 7S 6S 5S|10:4S 2C KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C",
         "the two of clubs lies under eleven clubs, the four of spades under it; four cells are too few"},
        {"seahaven",
         "0:AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC|1:AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD|2:AH 2H|3:AS|6:7H|7:8H|"
         "8:KS QS JS 10S|10:2S 8S 3H 9H 7S 6S 5S 4S 3S|13:6H 5H 4H|17:9S KH QH JH 10H",
         "the three of hearts lies under the nine of hearts and five spades, the two of spades deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        auto game = Game::create(c.game, 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        lay(*game, c.layout);
        game->start_clock();
        EXPECT_FALSE(game->rules.game_over(game->board)) << c.why;
        EXPECT_EQ(game->hint(), "No moves left. Try Undo or start a new game.");
    }
}

} // namespace
} // namespace brask::engine
