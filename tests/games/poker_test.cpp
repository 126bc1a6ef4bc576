// Poker Squares scores the full grid by the points table chosen and is won at the winning score or more:
// grids built to land exactly on it, and one hand short of it.
#include "engine/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

Card card(const char* name) {
    const std::string ranks = "A23456789TJQK", suits = "cdhs";
    return Card{true, std::uint8_t(suits.find(name[1])), std::uint8_t(ranks.find(name[0]) + 1)};
}

// Rows of the grid: a royal flush, a straight flush, a full house (or three of a kind), and two rows
// of nothing; the columns all hold nothing.
std::vector<std::string> grid_with(const char* third_row_last) {
    return {"Ts", "Js", "Qs", "Ks", "As",  //
            "2h", "3h", "4h", "5h", "6h",  //
            "9c", "9d", "9h", "8c", third_row_last, //
            "3c", "5c", "Jd", "7h", "Kd",  //
            "4d", "6c", "2d", "Qd", "Th"};
}

TEST(Poker, FullGridIsWonAtTheWinningScoreOfItsTable) {
    struct Case {
        bool english;
        const char* third_row_last; // "8d" makes a full house, "7s" three of a kind
        const char* score;
        GameState end;
    };
    const std::vector<Case> cases = {
        {false, "8d", "200", GameState::Won},
        {false, "7s", "185", GameState::NoMoreMoves},
        {true, "8d", "70", GameState::Won},
        {true, "7s", "66", GameState::NoMoreMoves},
    };
    for (const auto& c : cases) {
        auto game = Game::create("poker", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        if (c.english) {
            game->set_option(1, true);
            ASSERT_TRUE(game->new_deal(1).ok());
        }
        // Slots: the stock, the waste, then the cells in reading order. All but the last cell are filled
        // by hand; the last card is played from the waste as the board would.
        const std::vector<std::string> grid = grid_with(c.third_row_last);
        for (std::size_t i = 0; i + 1 < grid.size(); ++i) game->board.slots[2 + i].cards = {card(grid[i].c_str())};
        game->board.slots[1].cards = {card(grid.back().c_str())};
        game->start_clock();
        ASSERT_TRUE(game->button_pressed(1, 0));
        const std::vector<Card> cards = game->lift_cards(1, 0);
        ASSERT_TRUE(game->release_cards(1, 26, cards));
        EXPECT_EQ(game->board.score, c.score) << (c.english ? "English" : "American");
        EXPECT_EQ(game->state, c.end) << (c.english ? "English " : "American ") << c.score;
    }
}

} // namespace
} // namespace brask::engine
