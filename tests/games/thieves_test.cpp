// Thieves' discard pile: one rank up or down without wrap, and a joker on either side matches anything.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t pile = 0, discard = 8;

TEST(Thieves, JokersMatchAnyCardAndKingsDoNotWrap) {
    struct Case {
        std::uint8_t top, card;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {0, 7, true}, {7, 0, true}, {0, 0, true}, {8, 7, true}, {13, 1, false}, {1, 13, false}, {5, 5, false},
    };
    auto game = Game::create("thieves", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    for (const auto& c : cases) {
        game->board.slots[discard].cards = {Card{true, suit_clubs, c.top}};
        const Card card{true, suit_diamonds, c.card};
        game->board.slots[pile].cards = {};
        EXPECT_EQ(game->droppable(pile, discard, {card}), c.accepted) << int(c.card) << " on " << int(c.top);
    }
}

} // namespace
} // namespace brask::engine
