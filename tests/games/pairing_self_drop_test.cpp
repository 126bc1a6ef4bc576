// The pairing games: while a card is dragged, its own pile shows the card that lay under it. A card
// dropped back on its own pile (a drag given up) must be refused, not paired with that card.
#include "engine/game.h"
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

TEST(PairingGames, ACardDroppedBackOnItsOwnPileIsRefused) {
    struct Case {
        const char* game;
        const char* layout; // the dragged pile's cards, bottom first, with a card that pairs under the top
        std::size_t pile;
    };
    const std::vector<Case> cases = {
        {"isabel", "0:#9D #5H 5C|1:#2S KD", 0},       // the card under is face down
        {"fourteen", "0:3D 8H 6C|1:2S KD", 0},        // 8 + 6
        {"gay-gordons", "2:9D 5H 6C|3:2S 4D", 2},     // 5 + 6
        {"thirteen", "1:9D 6H 7C|2:2S 4D", 1},        // 6 + 7
        {"thirteen", "1:9D|2:2S 4D", 1},              // alone: its pile is empty while it is dragged
    };
    for (const Case& c : cases) {
        auto game = Game::create(c.game, 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        lay(*game, c.layout);
        game->start_clock();
        const Board before = game->board;
        const std::size_t top = before.slots[c.pile].cards.size() - 1;
        ASSERT_TRUE(game->button_pressed(c.pile, top)) << c.game;
        const std::vector<Card> cards = game->lift_cards(c.pile, top);
        EXPECT_FALSE(game->droppable(c.pile, c.pile, cards)) << c.game << ": " << c.layout;
        EXPECT_FALSE(game->release_cards(c.pile, c.pile, cards)) << c.game << ": " << c.layout;
        EXPECT_TRUE(game->board == before) << "the board changed: " << c.game << ": " << c.layout;
    }
}

} // namespace
} // namespace brask::engine
