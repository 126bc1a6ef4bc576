// Scuffle: the waste card changes places with a tableau card of its rank, however deep, and nothing
// else moves; a click takes the uppermost such card of the pile, a drag onto the waste any of them.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t waste = 1;
constexpr std::size_t pile = 6;

Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }

struct Scuffle : ::testing::Test {
    void SetUp() override {
        auto created = Game::create("scuffle", 1);
        ASSERT_TRUE(created.ok()) << created.error().message;
        game.emplace(std::move(*created));
        game->board.slots[waste].cards = {up(7, 2)};
        game->board.slots[pile].cards = {up(7, 0), up(9, 1), up(7, 3), up(4, 1)};
        game->start_clock();
    }
    std::optional<Game> game;
};

TEST_F(Scuffle, ClickSwapsTheUppermostCardOfTheWasteRank) {
    EXPECT_TRUE(game->click(pile));
    EXPECT_EQ(game->board.slots[waste].cards, std::vector<Card>({up(7, 3)}));
    EXPECT_EQ(game->board.slots[pile].cards, std::vector<Card>({up(7, 0), up(9, 1), up(7, 2), up(4, 1)}));
}

TEST_F(Scuffle, DragOntoTheWasteSwapsThatCardAndLeavesTheRest) {
    ASSERT_TRUE(game->button_pressed(pile, 0));
    EXPECT_TRUE(game->release_cards(pile, waste, game->lift_cards(pile, 0)));
    EXPECT_EQ(game->board.slots[waste].cards, std::vector<Card>({up(7, 0)}));
    EXPECT_EQ(game->board.slots[pile].cards, std::vector<Card>({up(7, 2), up(9, 1), up(7, 3), up(4, 1)}));
    EXPECT_FALSE(game->button_pressed(pile, 1)) << "a nine under other cards is not the waste's rank";
}

} // namespace
} // namespace brask::engine
