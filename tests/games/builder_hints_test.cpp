// The builders' shared move finders and their search for a way to progress: a hint puts a card on the
// card that takes it rather than in an empty pile it would leave with the next hint, and a game with a
// way to progress that takes several moves goes on and follows it.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

#include <span>

namespace brask::harness {
namespace {

struct Layout {
    const char* game;
    const char* cards;
    const char* hint;
};

// The waste's six of clubs may go into the empty pile that comes first or onto the seven of diamonds.
// Zebra's hint asks find-move, Westhaven's builder-move.
const Layout card_before_empty_pile[] = {
    {"zebra", "0:#5H|1:6C|2:AC|3:AC|4:AS|5:AS|6:AH|7:AH|8:AD|9:AD|11:7D|12:KC|13:KS|14:KH|15:KD|16:KC|17:KS",
     "Move the six of clubs onto the seven of diamonds."},
    {"westhaven", "0:#5H|1:6C|7:7D|8:KC|9:KS|10:KH|11:KD", "Move the six of clubs onto the seven of diamonds."},
};

// A king that could go home, from a face-down card (Jumbo's builder-move) or the waste (Klondike), goes
// there rather than into an empty pile, from which the next hint would send it home.
const Layout home_before_empty_pile[] = {
    {"jumbo", "0:#5H|2:AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD|10:#5S KD|11:KC|12:KS",
     "Move the king of diamonds onto the queen of diamonds."},
    {"klondike", "0:#5S|1:KH|2:AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH|6:KC",
     "Move the king of hearts onto the queen of hearts."},
};

TEST(BuilderHints, ACardGoesOntoTheCardThatTakesItBeforeAnEmptyPile) {
    for (std::span<const Layout> table : {std::span(card_before_empty_pile), std::span(home_before_empty_pile)}) {
        for (const Layout& layout : table) {
            auto game = engine::Game::create(layout.game, 1);
            ASSERT_TRUE(game.ok()) << game.error().message;
            engine::lay(*game, layout.cards);
            EXPECT_EQ(game->hint(), layout.hint) << layout.game;
        }
    }
}

// Where hint play on the old scripts ended the game as lost, a few moves still put a card home.
struct Ending {
    const char* game;
    std::uint64_t seed;
    const char* cards;
    std::size_t foundation; // the slot that takes the card
    std::size_t moves;      // at most this many hinted moves take it there
};

const Ending endings[] = {
    // Odessa seed 42: both landings empty, the ace of diamonds under the six of diamonds and the five of
    // spades.
    {"odessa", 42,
     "3:AS 2S|4:AC 2C 3C|5:AH 2H 3H 4H 5H 6H|7:QD 10D 8S 6C 4S 2D|8:KC JH 9S 7C 5C 3D QC 10C|9:KD JD 9H|"
     "10:5D KH JC 9C|11:8D QH|12:7D AD 6D 5S|13:10S KS 7H 4D 8C QS|14:3S 7S 6S 4C JS 10H 8H 9D",
     6, 3},
};

TEST(BuilderHints, AGameWithAWayHomeGoesOnAndTheHintsFollowIt) {
    for (const Ending& ending : endings) {
        auto game = engine::Game::create(ending.game, ending.seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        engine::lay(*game, ending.cards);
        ASSERT_TRUE(game->rules.game_over(game->board)) << ending.game << ": the game must go on";
        const std::size_t home = game->board.slots[ending.foundation].cards.size();
        std::vector<std::string> faults;
        Player player(*game, 1, faults);
        for (std::size_t i = 0; i < ending.moves && game->board.slots[ending.foundation].cards.size() == home; ++i) {
            auto [text, move] = player.ask_hint();
            ASSERT_TRUE(move) << ending.game << ": " << text;
            ASSERT_TRUE(player.play_hint(*move)) << ending.game << ": " << text;
        }
        EXPECT_GT(game->board.slots[ending.foundation].cards.size(), home) << ending.game;
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

} // namespace
} // namespace brask::harness
