// Monte Carlo: a pair must touch on the grid (a row's last cell does not touch the next row's first),
// and closing up moves the cards left back in reading order and fills the end from the stock.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t stock = 25; // the 25 cells come first, in reading order
constexpr std::size_t discard = 26;

bool drag_top(Game& game, std::size_t from, std::size_t to) {
    const std::size_t top = game.board.slots[from].cards.size() - 1;
    return game.button_pressed(from, top) && game.release_cards(from, to, game.lift_cards(from, top));
}

TEST(MonteCarlo, PairsTouchAndTheGridClosesUpInReadingOrder) {
    auto game = Game::create("monte-carlo", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    // Cell i holds rank i % 13 + 1, so touching cells (1, 4, 5 or 6 apart) never share a rank, but
    // for three nines: at the end of the first row, the start of the second and below-left of the first.
    for (std::size_t i = 0; i < 25; ++i)
        game->board.slots[i].cards = {Card{true, std::uint8_t(i / 13), std::uint8_t(i % 13 + 1)}};
    game->board.slots[4].cards = {Card{true, suit_spades, 9}};
    game->board.slots[5].cards = {Card{true, suit_hearts, 9}};
    game->board.slots[8].cards = {Card{true, suit_diamonds, 9}};
    game->board.slots[stock].cards = {Card{false, suit_hearts, 2}, Card{false, suit_hearts, 3}};
    const std::vector<Slot> before = game->board.slots;

    EXPECT_FALSE(drag_top(*game, 4, 5)) << "next in reading order, but on two rows";
    EXPECT_FALSE(drag_top(*game, 5, 8));
    EXPECT_TRUE(drag_top(*game, 8, 4)) << "diagonal neighbours";
    EXPECT_EQ(game->board.slots[discard].cards.size(), 2u);
    ASSERT_TRUE(game->dealable);

    game->deal();
    for (std::size_t cell = 0; cell < 23; ++cell) {
        const std::size_t from = cell < 4 ? cell : cell < 7 ? cell + 1 : cell + 2;
        EXPECT_EQ(game->board.slots[cell].cards, before[from].cards) << "cell " << cell;
    }
    EXPECT_EQ(game->board.slots[23].cards, (std::vector<Card>{{true, suit_hearts, 3}}));
    EXPECT_EQ(game->board.slots[24].cards, (std::vector<Card>{{true, suit_hearts, 2}}));
    EXPECT_TRUE(game->board.slots[stock].cards.empty());
    EXPECT_FALSE(game->dealable);
}

} // namespace
} // namespace brask::engine
