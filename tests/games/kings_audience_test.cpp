// King's Audience: a royal pair dropped one on the other enters the chamber together, the higher card
// on top, and the two antechamber cells fill again from the waste, then from the stock.
#include "engine/game.h"

#include <gtest/gtest.h>

#include <vector>

namespace brask::engine {
namespace {

Card card(std::uint8_t rank, std::uint8_t suit) { return Card{true, suit, rank}; }

TEST(KingsAudience, PairEntersTogetherAndTheCellsRefill) {
    // Slots: stock 0, waste 1, antechamber 2-17, jack foundations 18-21, thrones 22-25.
    struct Case {
        Card dragged, partner;
        std::size_t foundation;
    };
    const std::vector<Case> cases = {
        {card(13, 3), card(12, 3), 22}, // the king onto his queen: a throne
        {card(1, 2), card(11, 2), 18},  // the ace onto her jack: a jack foundation, jack on top
    };
    for (const auto& c : cases) {
        auto game = Game::create("kings-audience", 2);
        ASSERT_TRUE(game.ok()) << game.error().message;
        Board& board = game->board;
        const Card waste_card = card(5, 0);
        board.slots[1].cards = {waste_card};
        board.slots[2].cards = {c.dragged};
        board.slots[3].cards = {c.partner};
        Card next = board.slots[0].cards.back();
        next.face_up = true;
        game->start_clock();
        ASSERT_TRUE(game->button_pressed(2, 0));
        ASSERT_TRUE(game->release_cards(2, 3, game->lift_cards(2, 0)));
        const Card high = c.dragged.rank > c.partner.rank ? c.dragged : c.partner;
        const Card low = c.dragged.rank > c.partner.rank ? c.partner : c.dragged;
        EXPECT_EQ(board.slots[c.foundation].cards, (std::vector<Card>{low, high}));
        EXPECT_EQ(board.slots[2].cards, std::vector<Card>{waste_card});
        EXPECT_EQ(board.slots[3].cards, std::vector<Card>{next});
        EXPECT_TRUE(board.slots[1].cards.empty());
    }
}

} // namespace
} // namespace brask::engine
