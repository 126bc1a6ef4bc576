// Golf's discard pile: one rank up or down; without turning the corner a king takes nothing and an ace
// only a two, with it the king and the ace are neighbours.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t discard = 1, pile = 2;

TEST(Golf, TurningTheCornerLinksTheKingAndTheAce) {
    struct Case {
        std::uint8_t top, card;
        bool plain, corner;
    };
    const std::vector<Case> cases = {
        {13, 12, false, true}, {13, 1, false, true}, {1, 13, false, true},
        {1, 2, true, true},    {12, 13, true, true}, {7, 9, false, false},
    };
    for (bool corner : {false, true}) {
        auto game = Game::create("golf", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        game->set_option(0, corner);
        ASSERT_TRUE(game->new_deal(1).ok());
        for (const auto& c : cases) {
            game->board.slots[discard].cards = {Card{true, suit_hearts, c.top}};
            game->board.slots[pile].cards = {Card{true, suit_clubs, c.card}};
            ASSERT_TRUE(game->button_pressed(pile, 0));
            EXPECT_EQ(game->droppable(pile, discard, {Card{true, suit_clubs, c.card}}), corner ? c.corner : c.plain)
                << int(c.card) << " on " << int(c.top) << (corner ? " turning the corner" : "");
        }
    }
}

} // namespace
} // namespace brask::engine
