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
    // Easthaven: the two of diamonds turns the three of clubs wherever it goes; the move classes offer
    // the empty pile, and the foundation takes it at once.
    {"easthaven", "1:AD|5:#3C 2D", "Move the two of diamonds onto the ace of diamonds."},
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
    for (std::span<const Layout> table :
         {std::span<const Layout>(card_before_empty_pile), std::span<const Layout>(home_before_empty_pile)}) {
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

// Where hint play on the old scripts ended the game as lost, a few moves still empty a pile: cards parked
// on the landings let a run move into the step they leave, and the pile it leaves empties in turn, or a
// card taken back from a foundation takes a pile's last card. The hints may take a longer way to a card
// home instead; either is progress.
struct Unblocking {
    const char* game;
    std::uint64_t seed;
    const char* cards;
    std::size_t moves; // at most this many hinted moves bring a card home or empty a pile or cell
};

const Unblocking unblockings[] = {
    // Odessa seed 38: the three of spades to a landing, the king of diamonds' run into its step, the
    // three back onto the five of spades and both onto the seven: the king's old step is empty.
    {"odessa", 38,
     "3:AD 2D 3D|4:AH|5:AC|7:3S|8:10H KC JS 9H|9:QH 10C 8S 6S 4S 3C|10:9C 6D 7H 3H|11:5S KD JH 9D 7S|"
     "12:5D 4D 4H 6C QS 10D 8C 6H|13:8D 4C 5H AS 2H 8H 2S KS JD 9S 7D|14:7C 2C JC 5C QD KH QC 10S",
     12},
    // Gold Mine seed 27: the six of spades back from its foundation onto the seven of diamonds, and the
    // five of hearts, alone in its pile, onto it. The hints must not send the six home again between.
    {"gold-mine", 27,
     "1:4H AH 10S AC QS 3H|2:AS 2S 3S 4S 5S 6S|3:AD 2D|6:9D 8C 7D|7:KC QD JC 10D 9C 8D 7S 6H|"
     "8:KH QC JH 10C 9H 8S 7H 6C 5D 4C 3D 2C|9:JD|10:KS QH JS 10H 9S 8H 7C 6D 5C 4D 3C 2H|11:KD|12:5H",
     2},
    // Thumb and Pouch seed 76, the stock out: the three of clubs back from its foundation onto the four of
    // diamonds, and the two of diamonds, alone in its pile, onto it.
    {"thumb-and-pouch", 76,
     "0:#10D|1:8H 10S 3H JH 4S 4C 9H KD 6D KC JC 7H JD 9S|2:AC 2C 3C|3:AS 2S 3S|4:AH 2H|"
     "6:KH QC JS 10C 9D 8C 7D 6H 5S 4D|7:2D|8:#8S QH|9:KS QD|10:5C|11:7C 6S 5D 4H 3D|"
     "12:#QS #AD 10H 9C 8D 7S 6C 5H",
     2},
};

// Cards home and empty piles and cells: each counts as progress.
std::pair<std::size_t, std::size_t> home_and_empty(const engine::Game& game) {
    std::size_t home = 0, empty = 0;
    for (const auto& slot : game.board.slots) {
        if (slot.slot_type == engine::SlotType::Foundation) home += slot.cards.size();
        if ((slot.slot_type == engine::SlotType::Tableau || slot.slot_type == engine::SlotType::Reserve) &&
            slot.cards.empty()) {
            ++empty;
        }
    }
    return {home, empty};
}

TEST(BuilderHints, AGameWithAWayToProgressGoesOnAndTheHintsFollowIt) {
    for (const Unblocking& unblocking : unblockings) {
        auto game = engine::Game::create(unblocking.game, unblocking.seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        engine::lay(*game, unblocking.cards);
        ASSERT_TRUE(game->rules.game_over(game->board)) << unblocking.game << ": the game must go on";
        const auto [home, empty] = home_and_empty(*game);
        auto progressed = [&, home = home, empty = empty] {
            const auto [now_home, now_empty] = home_and_empty(*game);
            return now_home > home || now_empty > empty;
        };
        std::vector<std::string> faults;
        Player player(*game, 1, faults);
        for (std::size_t i = 0; i < unblocking.moves && !progressed(); ++i) {
            auto [text, move] = player.ask_hint();
            ASSERT_TRUE(move) << unblocking.game << ": " << text;
            ASSERT_TRUE(player.play_hint(*move)) << unblocking.game << ": " << text;
        }
        EXPECT_TRUE(progressed()) << unblocking.game;
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

} // namespace
} // namespace brask::harness
