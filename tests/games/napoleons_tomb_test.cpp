// Napoleon's Tomb with the stock spent: the game goes on exactly while a card can still come into play,
// home or into a free space, and then the hint parks the waste card.
#include "engine/game.h"
#include "scheme/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

Card card(std::uint8_t rank, std::uint8_t suit) { return Card{true, suit, rank}; }

TEST(NapoleonsTomb, EndsOnlyWhenNoCardCanComeIntoPlay) {
    // Slots: stock 0, waste 1, corners 2-5 (take a seven when empty), tomb 6 (a six), spaces 7-10.
    struct Case {
        std::size_t free_spaces;
        std::vector<Card> waste; // bottom first
        const char* hint;
    };
    const Card seven = card(7, 0), king = card(13, 1);
    const std::vector<Case> cases = {
        {1, {seven, king}, "Move the king of diamonds onto an empty space."},
        {0, {seven, king}, nullptr},
        {0, {king, seven}, "Move the seven of clubs onto an empty foundation."},
        {2, {}, nullptr},
    };
    for (const auto& c : cases) {
        auto game = Game::create("napoleons-tomb", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        ASSERT_TRUE(game->rules.interpreter().eval_string("(set! redeals-left 0)"));
        game->board.slots[0].cards.clear();
        game->board.slots[1].cards = c.waste;
        for (std::size_t s = 7; s <= 10; ++s)
            game->board.slots[s].cards = s - 7 < 4 - c.free_spaces ? std::vector<Card>{card(11, 3)} : std::vector<Card>{};
        EXPECT_EQ(game->rules.game_over(game->board), c.hint != nullptr) << c.free_spaces << " free";
        EXPECT_EQ(game->hint(), c.hint ? c.hint : "No moves left. Try Undo or start a new game.");
    }
}

} // namespace
} // namespace brask::engine
