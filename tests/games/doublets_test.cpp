// Doublets: a reserve place that plays its card is filled at once from the waste, or from the stock
// when the waste is empty; a king that comes in stays there.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t stock = 0, waste = 1, first_reserve = 2, foundation = 9;

bool play_home(Game& game, std::size_t slot) {
    if (!game.button_pressed(slot, 0)) return false;
    return game.release_cards(slot, foundation, game.lift_cards(slot, 0));
}

TEST(Doublets, AnEmptiedReservePlaceRefillsFromTheWasteThenTheStock) {
    auto game = Game::create("doublets", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    auto& slots = game->board.slots;
    slots[foundation].cards = {Card{true, suit_clubs, 1}};
    slots[first_reserve].cards = {Card{true, suit_hearts, 2}};
    slots[first_reserve + 1].cards = {Card{true, suit_spades, 4}};
    slots[waste].cards = {Card{true, suit_diamonds, 13}};
    slots[stock].cards = {Card{false, suit_clubs, 5}, Card{false, suit_hearts, 8}};

    EXPECT_FALSE(play_home(*game, first_reserve + 1)) << "the four comes after the two";
    ASSERT_TRUE(play_home(*game, first_reserve));
    EXPECT_EQ(slots[first_reserve].cards, (std::vector<Card>{Card{true, suit_diamonds, 13}}));
    EXPECT_FALSE(game->button_pressed(first_reserve, 0)) << "a king never plays";
    ASSERT_TRUE(play_home(*game, first_reserve + 1));
    EXPECT_EQ(slots[first_reserve + 1].cards, (std::vector<Card>{Card{true, suit_hearts, 8}}));
    EXPECT_TRUE(play_home(*game, first_reserve + 1)) << "double four is eight";
}

} // namespace
} // namespace brask::engine
