// Camelot: pip cards leave the grid only once a card from the stock has filled it (or the stock is
// empty), a card placed into a gap ends the removing, and a court card with no cell of its own kind
// ends the game.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t stock = 0;
constexpr std::size_t discard = 1;
constexpr std::size_t first_cell = 2; // 16 cells in reading order; 0, 3, 12 and 15 are the kings'

Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }
Card down(std::uint8_t rank, std::uint8_t suit) { return {false, suit, rank}; }

bool drag_top(Game& game, std::size_t from, std::size_t to) {
    const std::size_t top = game.board.slots[from].cards.size() - 1;
    return game.button_pressed(from, top) && game.release_cards(from, to, game.lift_cards(from, top));
}

// The grid from reading order (an empty card for an empty cell) and the stock, bottom card first.
void arrange(Game& game, const std::vector<Card>& grid, std::vector<Card> stock_cards) {
    for (auto& slot : game.board.slots) slot.cards.clear();
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i].rank != 0) game.board.slots[first_cell + i].cards = {grid[i]};
    game.board.slots[stock].cards = std::move(stock_cards);
}

// Courts in their own cells, a three and a seven in the centre; the given card in the last corner.
std::vector<Card> courts_and(Card last_corner) {
    return {up(13, 0), up(12, 0), up(12, 1), up(13, 1), up(11, 0), up(3, 0), up(7, 0), up(11, 1),
            up(11, 2), up(2, 0),  up(4, 0),  up(11, 3), up(13, 2), up(12, 2), up(12, 3), last_corner};
}

TEST(Camelot, RemovesOnlyWhileTheGridHasBeenFilled) {
    auto game = Game::create("camelot", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    arrange(*game, courts_and({}), {down(13, 3), down(2, 1), down(5, 1), up(5, 0)});
    game->start_clock();
    const std::size_t three = first_cell + 5, seven = first_cell + 6, corner = first_cell + 15;

    EXPECT_FALSE(drag_top(*game, three, seven)) << "the grid has a gap and the stock has cards";
    EXPECT_TRUE(drag_top(*game, stock, corner)) << "a pip card may fill a king's cell";
    EXPECT_TRUE(drag_top(*game, three, seven)) << "the grid is full";
    EXPECT_EQ(game->board.score, "2");
    EXPECT_TRUE(drag_top(*game, stock, three)) << "filling resumes after a removal";
    EXPECT_FALSE(drag_top(*game, three, corner)) << "a card placed into a gap ends the removing";
    EXPECT_TRUE(drag_top(*game, stock, seven));
    EXPECT_EQ(game->state, GameState::Running) << "the king waits: the grid is full and two fives pair";
    EXPECT_TRUE(drag_top(*game, three, corner));
    EXPECT_FALSE(drag_top(*game, stock, three)) << "a king's place is a corner";
    EXPECT_TRUE(drag_top(*game, stock, corner));
    EXPECT_EQ(game->state, GameState::NoMoreMoves) << "the stock is empty and 2, 2 and 4 make no ten";
}

TEST(Camelot, CourtCardWithoutItsCellEndsTheGame) {
    struct Case {
        Card corner;
        bool goes_on;
    };
    for (const Case& c : {Case{up(9, 3), false}, Case{{}, true}}) {
        auto game = Game::create("camelot", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        std::vector<Card> grid = courts_and(c.corner);
        grid[5] = {}; // a centre cell is free, but a king may not take it
        arrange(*game, grid, {down(6, 3), up(13, 3)});
        EXPECT_EQ(game->rules.game_over(game->board), c.goes_on) << "corner rank " << int(c.corner.rank);
    }
}

} // namespace
} // namespace brask::engine
