// Treize is lost when two passes in a row through the stock bring no hit; a pass with a hit starts the
// reckoning again, and the count runs on across passes.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

constexpr std::size_t stock = 0;

TEST(Treize, TwoPassesWithoutAHitLoseTheGame) {
    struct Case {
        std::vector<Card> stock; // bottom first
        std::size_t clicks_to_lose;
        const char* score;
    };
    const Card king{false, suit_clubs, 13}, ace{false, suit_hearts, 1};
    const std::vector<Case> cases = {
        // Count ace: the king misses; the waste turns over; count two: it misses again.
        {{king}, 3, "0"},
        // The ace hits, the king misses at the counts two, three and four, one pass each.
        {{king, ace}, 6, "1"},
    };
    for (const auto& c : cases) {
        auto game = Game::create("treize", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        game->start_clock();
        game->board.slots[stock].cards = c.stock;
        std::size_t clicks = 0;
        while (game->state == GameState::Running && clicks < 20) {
            ASSERT_TRUE(game->click(stock));
            ++clicks;
        }
        EXPECT_EQ(game->state, GameState::NoMoreMoves);
        EXPECT_EQ(clicks, c.clicks_to_lose);
        EXPECT_EQ(game->board.score, c.score);
    }
}

} // namespace
} // namespace brask::engine
