// Thirteen: each deal puts a card on every pile, and the stock's last two cards go to the reserves.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t stock = 0;
constexpr std::size_t first_pile = 1; // five piles, then the two reserves
constexpr std::size_t first_reserve = 6;

TEST(Thirteen, LastTwoCardsOfTheStockFillTheReserves) {
    auto game = Game::create("thirteen", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    for (int deal = 0; deal < 9; ++deal) {
        ASSERT_TRUE(game->dealable);
        game->deal();
    }
    for (std::size_t pile = first_pile; pile < first_pile + 5; ++pile)
        EXPECT_EQ(game->board.slots[pile].cards.size(), 10u) << "pile " << pile;
    EXPECT_TRUE(game->board.slots[first_reserve].cards.empty());
    ASSERT_EQ(game->board.slots[stock].cards.size(), 2u);

    const Card last = game->board.slots[stock].cards.front(); // the bottom card goes out last
    game->deal();
    EXPECT_EQ(game->board.slots[first_reserve].cards.size(), 1u);
    EXPECT_EQ(game->board.slots[first_reserve + 1].cards, (std::vector<Card>{{true, last.suit, last.rank}}));
    EXPECT_EQ(game->board.slots[first_pile].cards.size(), 10u);
    EXPECT_FALSE(game->dealable);
}

} // namespace
} // namespace brask::engine
