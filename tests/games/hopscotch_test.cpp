// Hopscotch's foundation n climbs in steps of n past the king round to the ace, and stops at the king.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t waste = 1, first_foundation = 2;

TEST(Hopscotch, EachFoundationClimbsInItsOwnStep) {
    struct Case {
        std::size_t step;
        std::uint8_t top, card;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {1, 5, 6, true}, {2, 12, 1, true}, {3, 12, 2, true}, {4, 10, 1, true},
        {4, 9, 13, true}, {1, 13, 1, false}, {2, 4, 5, false}, {3, 6, 7, false},
    };
    auto game = Game::create("hopscotch", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    for (const auto& c : cases) {
        const std::size_t foundation = first_foundation + c.step - 1;
        game->board.slots[foundation].cards = {Card{true, suit_clubs, c.top}};
        EXPECT_EQ(game->droppable(waste, foundation, {Card{true, suit_hearts, c.card}}), c.accepted)
            << int(c.card) << " on " << int(c.top) << " stepping by " << c.step;
    }
}

} // namespace
} // namespace brask::engine
