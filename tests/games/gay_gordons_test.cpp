// Gay Gordons: a pile dealt exactly three jacks could never pair its lower two, so the deal gives its
// middle jack to the reserve for the reserve's top card. These pinned deals put three jacks in a pile.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t reserve = 0;

Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }

TEST(GayGordons, MiddleOfThreeJacksGoesToTheReserve) {
    struct Case {
        std::uint64_t seed;
        std::size_t pile;
        std::vector<Card> pile_cards; // bottom card first
        std::vector<Card> reserve_cards;
    };
    const std::vector<Case> cases = {
        // Dealt 7D JS 9H JC JH with 2D 5H in the reserve.
        {170, 2, {up(7, 1), up(11, 3), up(9, 2), up(5, 2), up(11, 2)}, {up(2, 1), up(11, 0)}},
        // Dealt QS JC JH JD 6H with 3S 5S in the reserve.
        {210, 8, {up(12, 3), up(11, 0), up(5, 3), up(11, 1), up(6, 2)}, {up(3, 3), up(11, 2)}},
    };
    for (const Case& c : cases) {
        auto game = Game::create("gay-gordons", c.seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        EXPECT_EQ(game->board.slots[c.pile].cards, c.pile_cards) << "seed " << c.seed;
        EXPECT_EQ(game->board.slots[reserve].cards, c.reserve_cards) << "seed " << c.seed;
    }
}

} // namespace
} // namespace brask::engine
