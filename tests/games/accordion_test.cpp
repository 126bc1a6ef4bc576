// An accordion merge carries the whole pile onto the pile one or three places back, and the piles
// behind it close up; a pile two places back is out of reach.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

Card up(std::uint8_t rank, std::uint8_t suit) { return Card{true, suit, rank}; }

bool merge(Game& game, std::size_t from, std::size_t to) {
    const std::size_t top = game.board.slots[from].cards.size() - 1;
    if (!game.button_pressed(from, top)) return false;
    return game.release_cards(from, to, game.lift_cards(from, top));
}

TEST(Accordion, AMergeMovesTheWholePileAndTheRowClosesUp) {
    auto game = Game::create("accordion", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    auto& slots = game->board.slots; // slot 0 is the stock, the row starts at slot 1
    slots[1].cards = {up(5, suit_clubs)};
    slots[2].cards = {up(9, suit_diamonds)};
    slots[3].cards = {up(7, suit_hearts)};
    slots[4].cards = {up(3, suit_spades), up(11, suit_clubs)};
    slots[5].cards = {up(9, suit_hearts)};

    EXPECT_FALSE(merge(*game, 4, 2)) << "two places back";
    ASSERT_TRUE(merge(*game, 4, 1)) << "three places back, same suit";
    EXPECT_EQ(slots[1].cards, (std::vector<Card>{up(5, suit_clubs), up(3, suit_spades), up(11, suit_clubs)}));
    EXPECT_EQ(slots[4].cards, (std::vector<Card>{up(9, suit_hearts)}));
    EXPECT_TRUE(slots[5].cards.empty());
    ASSERT_TRUE(merge(*game, 4, 3)) << "one place back, same suit";
    ASSERT_TRUE(merge(*game, 3, 2)) << "one place back, same rank";
    EXPECT_EQ(slots[2].cards, (std::vector<Card>{up(9, suit_diamonds), up(7, suit_hearts), up(9, suit_hearts)}));
    EXPECT_TRUE(slots[3].cards.empty());
}

} // namespace
} // namespace brask::engine
