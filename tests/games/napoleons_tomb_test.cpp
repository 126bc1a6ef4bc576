// Napoleon's Tomb with the stock spent: the game goes on exactly while a waste card that fits a
// foundation can still surface by parking the cards above it in free spaces, and the hint parks them.
#include "engine/game.h"
#include "scheme/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

Card card(std::uint8_t rank, std::uint8_t suit) { return Card{true, suit, rank}; }

TEST(NapoleonsTomb, EndsOnlyWhenNoWasteCardCanSurfaceThroughTheSpaces) {
    // Slots: stock 0, waste 1, corners 2-5 (take a seven when empty), tomb 6 (a six), spaces 7-10.
    struct Case {
        std::size_t free_spaces;
        std::vector<Card> waste; // bottom first
        bool goes_on;
    };
    const Card seven = card(7, 0), king = card(13, 1), queen = card(12, 2);
    const std::vector<Case> cases = {
        {1, {seven, king}, true},         // the king into the space, then the seven home
        {0, {seven, king}, false},        // nowhere to put the king
        {1, {seven, queen, king}, false}, // one space is not enough to reach the seven
        {2, {seven, queen, king}, true},
    };
    for (const auto& c : cases) {
        auto game = Game::create("napoleons-tomb", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        ASSERT_TRUE(game->rules.interpreter().eval_string("(set! redeals-left 0)"));
        game->board.slots[0].cards.clear();
        game->board.slots[1].cards = c.waste;
        for (std::size_t s = 7; s <= 10; ++s)
            game->board.slots[s].cards = s - 7 < 4 - c.free_spaces ? std::vector<Card>{card(11, 3)} : std::vector<Card>{};
        EXPECT_EQ(game->rules.game_over(game->board), c.goes_on) << c.free_spaces << " free, " << c.waste.size();
        const std::string hint = game->hint();
        EXPECT_EQ(hint, c.goes_on ? "Move the king of diamonds onto an empty space."
                                  : "No moves left. Try Undo or start a new game.");
    }
}

} // namespace
} // namespace brask::engine
