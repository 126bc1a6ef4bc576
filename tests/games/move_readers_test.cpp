// Games whose searches read their moves straight off a position, more cheaply than by asking their
// rules of every run and slot: the reading must give the moves the rules allow, in the order the
// packers' reading of those rules gives them, for the searches to play as they would by the rules.
#include "engine/game.h"
#include "scheme/interpreter.h"
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace brask::engine {
namespace {

TEST(MoveReaders, GiveTheMovesOfTheRulesInTheirOrder) {
    struct Case {
        std::string game;
        std::string reading;  // the game's reading of pos, then the packers' reading of its rules
        std::string by_rules;
        std::vector<std::string_view> layouts;
    };
    const std::vector<Case> cases = {
        // Yield (foundations 0-3, piles 4-12): givings way first; runs in alternating colours, a whole
        // pile never into an empty one, aces home to the first empty foundation.
        {"yield", "read-moves", "(lambda (pos) (append (give-ways pos) (packer-run-moves pos)))",
         {"0:AH|4:3C 9D 5S|5:6H|6:KS QH JC|7:2H|8:10D 4C|10:AS|11:7C 8D|12:JD 6C",
          "0:AH 2H|1:AS|2:AD|3:AC 2C|4:KC QD JS 10H|5:9C|6:10S 9H|7:QH JC 10D 9S|8:KD 3H|9:8D|10:7S 4D|"
          "11:6D 5S|12:3C 4S",
          "4:10S 9H 8C|5:KH|6:JD|7:AD 8H|8:QC|9:JS 10D|10:9D|11:7H 6S|12:2S"}},
        // Baker's Dozen (foundations 0-3, piles 4-16): top cards only, onto a card one rank higher
        // whatever its suit, never into an empty pile.
        {"bakers-dozen", "read-moves", "packer-run-moves",
         {"0:AS 2S|4:KD 3S|5:4H|6:AC|7:5C 4D|9:QH 5D|10:2D|11:KS 3D|12:6C|13:5S|14:AH|15:7D|16:6H",
          "0:AD|1:AC 2C 3C|2:AH|3:AS 2S|4:9S 4C|5:KC 5D|6:QH 3S|7:8S 2H|8:JD 4D|9:10C|10:7C 6S|11:8C|"
          "12:KH 9H|13:2D|14:5H|15:3H 6D|16:4S"}},
        // Odessa (landings 1-2, foundations 3-6, steps 7-14): runs two ranks down onto a step, one
        // card home or onto an empty landing; the search leaves out a whole step into an empty one
        // and a card from one landing to the other.
        {"odessa", "search-moves", "packer-moves",
         {"1:5H|3:AC|7:KH JS 9D 7C|8:9S|10:QD 10H 8S 6D|11:2C|12:AH 3S|13:JD|14:8C",
          "1:7S|2:4C|3:AD 2D|4:AS|5:AH|6:AC 2C|7:3D|8:JC 9H 7D|9:KS|10:QS 10C 8H 6S|11:5C|12:3H|13:9C|"
          "14:KD JH 9S 7H 5D 3S"}},
    };
    for (const Case& c : cases) {
        for (std::string_view layout : c.layouts) {
            SCOPED_TRACE(c.game + " " + std::string(layout));
            Game game = laid_deal(c.game, layout);
            const std::string pos = "(quote " + position_text(game.board) + ")";
            auto moves = game.rules.interpreter().eval_string("(length (" + c.reading + " " + pos + "))");
            ASSERT_TRUE(moves.ok()) << moves.error().message;
            EXPECT_GE(moves->as_integer(), 4) << "a layout that shows little";
            auto same = game.rules.interpreter().eval_string("(equal? (" + c.reading + " " + pos + ") (" + c.by_rules +
                                                             " " + pos + "))");
            ASSERT_TRUE(same.ok()) << same.error().message;
            EXPECT_TRUE(same->is_true());
        }
    }
}

} // namespace
} // namespace brask::engine
