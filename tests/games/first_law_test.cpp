// First Law: a card goes up only when all four cards of the rank below are on the foundations.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t first_foundation = 2;
constexpr std::size_t pile = 6;

Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }

TEST(FirstLaw, TwoWaitsForAllFourAces) {
    auto game = Game::create("first-law", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    for (auto& slot : game->board.slots) slot.cards.clear();
    for (std::uint8_t suit = 0; suit < 3; ++suit) game->board.slots[first_foundation + suit].cards = {up(1, suit)};
    game->board.slots[pile].cards = {up(1, 3), up(2, 0)};
    game->start_clock();
    const auto drag_top = [&](std::size_t to) {
        return game->button_pressed(pile, game->board.slots[pile].cards.size() - 1) &&
               game->release_cards(pile, to, game->lift_cards(pile, game->board.slots[pile].cards.size() - 1));
    };
    EXPECT_FALSE(drag_top(first_foundation)) << "the ace of spades is not home yet";
    ASSERT_TRUE(drag_top(0)) << "the two waits in a cell";
    EXPECT_TRUE(drag_top(first_foundation + 3)) << "the last ace goes up";
    EXPECT_TRUE(game->button_pressed(0, 0));
    EXPECT_TRUE(game->release_cards(0, first_foundation, game->lift_cards(0, 0))) << "now the two may follow";
}

} // namespace
} // namespace brask::engine
