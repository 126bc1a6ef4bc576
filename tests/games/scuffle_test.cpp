// Scuffle: the waste card changes places with a tableau card of its rank, however deep, and nothing
// else moves; a click takes the uppermost such card of the pile, a drag onto the waste any of them.
#include "engine/game.h"
#include "tests/games/laid_position.h"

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

// Stock 0, waste 1, foundations 2-5, piles 6-13, stock and waste empty. The two of hearts lies on the
// three of clubs, which lies on the ace of diamonds: the two onto the three of diamonds and the three
// onto the four of diamonds let the ace go home. The game must go on, and the hint must start it.
TEST(ScuffleHints, TwoSplitsThatFreeACardForHomeKeepTheGameGoing) {
    auto game = laid_deal("scuffle",
        "2:AS 2S 3S 4S 5S|6:AC QH JS 10S 9C 8S|7:6H 10D QS 7S 6S 5C 4C 3D|8:KH 9D 8H 7D 6D|9:2C AD 3C 2H|"
        "10:KD 4H JD 3H 2D|11:KC QC JH 10H 9H|12:7H 8D AH 10C 9S 8C 7C|13:6C 5D KS 5H 4D");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(game.hint(), "Move the two of hearts onto the three of diamonds.");
}

} // namespace
} // namespace brask::engine
