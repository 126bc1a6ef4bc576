// A pyramid card stays put while any card of the row below still lies on it, and turns face up once
// the last one leaves; the discard pile takes a card one rank apart with the king next to the ace.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t discard = 1;
// Slots: the stock, the discard pile, then the pyramid row by row; row 5 starts at slot 17, row 6 at 23.
constexpr std::size_t covered = 17, left_cover = 23, right_cover = 24;

Card up(std::uint8_t rank, std::uint8_t suit) { return Card{true, suit, rank}; }

bool play(Game& game, std::size_t slot) {
    if (!game.button_pressed(slot, 0)) return false;
    return game.release_cards(slot, discard, game.lift_cards(slot, 0));
}

TEST(Elevator, ACardIsUncoveredOnlyWhenBothCardsOnItAreGone) {
    auto game = Game::create("elevator", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    auto& slots = game->board.slots;
    slots[discard].cards = {up(13, suit_clubs)};
    slots[left_cover].cards = {up(1, suit_hearts)};
    slots[right_cover].cards = {up(2, suit_spades)};
    slots[covered].cards = {Card{false, suit_diamonds, 3}};

    EXPECT_FALSE(game->button_pressed(covered, 0));
    EXPECT_FALSE(play(*game, right_cover)) << "a two does not go on a king";
    ASSERT_TRUE(play(*game, left_cover)) << "an ace goes on a king";
    EXPECT_FALSE(slots[covered].cards[0].face_up) << "one card still lies on it";
    EXPECT_FALSE(game->button_pressed(covered, 0));
    ASSERT_TRUE(play(*game, right_cover));
    EXPECT_TRUE(slots[covered].cards[0].face_up);
    EXPECT_TRUE(play(*game, covered));
    EXPECT_EQ(game->board.score, "3");
}

} // namespace
} // namespace brask::engine
