// Yield: a click makes the top card give way, to the bottom of its pile, only to a higher card beneath.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t pile = 4;

Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }

TEST(Yield, TopCardGivesWayOnlyToAHigherCard) {
    struct Case {
        std::vector<Card> cards; // bottom first
        bool gives_way;
    };
    const std::vector<Case> cases = {
        {{up(2, 0), up(9, 1), up(5, 3)}, true},   // a five on a nine
        {{up(9, 1), up(5, 3), up(5, 2)}, false},  // equal ranks
        {{up(2, 0), up(3, 1), up(13, 3)}, false}, // a king never gives way
        {{up(6, 3)}, false},                      // a lone card
    };
    for (const Case& c : cases) {
        auto game = Game::create("yield", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        game->board.slots[pile].cards = c.cards;
        game->start_clock();
        EXPECT_EQ(game->click(pile), c.gives_way) << "top rank " << int(c.cards.back().rank);
        std::vector<Card> expected = c.cards;
        if (c.gives_way) {
            expected.insert(expected.begin(), expected.back());
            expected.pop_back();
        }
        EXPECT_EQ(game->board.slots[pile].cards, expected);
    }
}

} // namespace
} // namespace brask::engine
