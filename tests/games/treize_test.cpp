// Treize is lost only when a pass brings no hit while the cards left are a multiple of thirteen: the
// count then meets each card at the same rank on every pass. With any other number left the count
// moves on from pass to pass, so a pass without a hit does not end the game.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t stock = 0;
constexpr std::size_t hits = 2;

// The stock for cards of these ranks turned in this order (the engine lists a pile bottom first).
std::vector<Card> stock_turning(std::vector<std::uint8_t> ranks) {
    std::vector<Card> cards;
    for (auto it = ranks.rbegin(); it != ranks.rend(); ++it) cards.push_back({false, suit_clubs, *it});
    return cards;
}

TEST(Treize, APassWithoutAHitLosesOnlyWithAMultipleOfThirteenLeft) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> ranks; // turning order; the count starts at ace
        GameState end;
        std::size_t clicks;
    };
    const std::vector<Case> cases = {
        // Twelve passes miss (one card left), the waste turning over between them; the thirteenth hits.
        {"one king", {13}, GameState::Won, 25},
        // Thirteen cards each one above the count: the pass misses every card and so would every pass.
        {"thirteen misses", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}, GameState::NoMoreMoves, 13},
        // The ace hits, so the first pass goes on; the thirteen left meet the same counts again and miss.
        {"a hit, then thirteen misses", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 3}, GameState::NoMoreMoves,
         14 + 1 + 13},
    };
    for (const Case& c : cases) {
        auto game = Game::create("treize", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        game->board.slots[stock].cards = stock_turning(c.ranks);
        game->board.slots[hits].cards.assign(52 - c.ranks.size(), Card{true, suit_spades, 1});
        game->start_clock();
        std::size_t clicks = 0;
        while (game->state == GameState::Running && clicks < 100) {
            ASSERT_TRUE(game->click(stock)) << c.what;
            ++clicks;
        }
        EXPECT_EQ(game->state, c.end) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

} // namespace
} // namespace brask::engine
