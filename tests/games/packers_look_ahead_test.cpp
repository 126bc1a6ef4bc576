// The open packers' game-over where every move fills a space: the game must end where no way to
// progress is left, not go on and let the hints walk down into a position whose only way up is back.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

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

// Hint play walking on while its searches cannot see a way must not walk into a corner: a position
// from which every move leads back to one played, with a way to progress behind it.  In each case
// hint play ends where the harness's search finds no way to progress, or wins (FreeCell's hints now
// find a line that wins from the position below).
TEST(PackersLookAhead, HintPlayWalksIntoNoCorner) {
    struct Case {
        std::string game;
        std::string_view layout;
        std::string_view why;
    };
    const Case cases[] = {
        // King Albert (foundations 0-3, reserve 4-10, piles 11-19): no card can go home any more and
        // the 272 positions reachable with this much room hold no way to more.  Where the walk must
        // fill a space, a deeper search proves the deal lost first.
        {"king-albert",
         "0:AS 2S 3S|1:AC 2C 3C 4C 5C|2:AD|7:JS|11:KC QH JC 10H 9C|12:9H 10D 9S 8H 7S 6D 5S|"
         "13:KS KH QS JD|14:5H JH 10C 5D|16:10S 6C 6S 3D 4S 9D 8S 7D|17:2H 7H|18:AH 4H QD 8C 6H 4D 7C|"
         "19:2D 3H 8D QC KD",
         "hint play once filled the empty pile and ended with a card still able to leave it"},
        // FreeCell (cells 0-3, foundations 4-7, piles 8-15): the walk must fill the last free cell,
        // and most ways to do so lead into a pocket of a few positions whose only way on is back.
        {"freecell",
         "0:KD|1:10H|2:KS|3:8D|4:AC|5:AH|6:AS 2S|8:5D 10S 3S QC QS 6S 8S 7D|10:5H 2C AD 3H 9D 4S|"
         "11:JD 10C 6H 5S 4H|12:5C 7H 2H KH JH|13:7C 7S QD 6C|14:6D 8C 4C JS QH JC 10D 9S 8H|"
         "15:9H 3D 2D KC 9C 4D 3C",
         "hint play once filled the last cell into a pocket and ended with the six of clubs still able "
         "to leave its cell onto the seven of diamonds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        Game game = laid_game(c.game, c.layout);
        std::vector<std::string> faults;
        harness::Player player(game, 1, faults);
        player.search_positions = 20;
        harness::PlayResult result = player.hint_play(100);
        EXPECT_TRUE(faults.empty()) << c.why << ": " << faults.front();
        EXPECT_TRUE(result.state == GameState::NoMoreMoves || result.state == GameState::Won) << result.stop_reason;
    }
}

} // namespace
} // namespace brask::engine
