// Canfield: a pile emptied is filled at once from the reserve, whose next card turns up; once the
// reserve is empty, only the waste's card may fill it.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Slot indices for Canfield's layout: the waste at 1, the reserve at 6 and the tableau piles from
// 7.
constexpr std::size_t waste = 1;
constexpr std::size_t reserve = 6;
constexpr std::size_t first_pile = 7;

// Card fields are face-up flag, suit and rank, so up(9, 1) is a face-up nine of suit 1.
Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }
Card down(std::uint8_t rank, std::uint8_t suit) { return {false, suit, rank}; }

TEST(Canfield, EmptyPileTakesTheReserveAtOnceThenOnlyTheWaste) {
    auto game = Game::create("canfield", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    // Every slot is cleared first, so only the cards laid below take part; the stock and
    // foundations stay empty.
    for (auto& slot : game->board.slots) slot.cards.clear();
    // The face-up nine is the reserve's top card, and the face-down three beneath it should turn
    // up once the nine fills the emptied pile.
    game->board.slots[reserve].cards = {down(3, 3), up(9, 1)};
    game->board.slots[first_pile].cards = {up(12, 0)};
    game->board.slots[first_pile + 1].cards = {up(13, 1)};
    game->board.slots[first_pile + 2].cards = {up(2, 0)};
    game->board.slots[first_pile + 3].cards = {up(2, 3)};
    game->board.slots[waste].cards = {up(5, 2)};
    game->start_clock();
    // Presses the top card, lifts it and drops it on the target; a refused press short-circuits,
    // so nothing is lifted.
    const auto move = [&](std::size_t from, std::size_t to) {
        const std::size_t top = game->board.slots[from].cards.size() - 1;
        return game->button_pressed(from, top) && game->release_cards(from, to, game->lift_cards(from, top));
    };
    ASSERT_TRUE(move(first_pile, first_pile + 1)) << "a black queen on a red king";
    EXPECT_EQ(game->board.slots[first_pile].cards, std::vector<Card>({up(9, 1)})) << "filled from the reserve";
    EXPECT_EQ(game->board.slots[reserve].cards, std::vector<Card>({up(3, 3)})) << "the next card turns up";
    // Emptying the reserve and the first pile by hand sets up an empty pile with no reserve card
    // left to fill it.
    game->board.slots[reserve].cards.clear();
    game->board.slots[first_pile].cards.clear();
    EXPECT_FALSE(move(first_pile + 2, first_pile)) << "a tableau card may not fill it";
    EXPECT_TRUE(move(waste, first_pile)) << "the waste's card may";
}

} // namespace
} // namespace brask::engine
