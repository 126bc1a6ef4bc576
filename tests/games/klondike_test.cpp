// Klondike, the default game, must be winnable and must notice a blocked game: hint play from fixed
// deals reaches both ends. A move that only shifts a card can still free one for its foundation: the
// game must go on there and the hint must name it.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

namespace brask::harness {
namespace {

TEST(Klondike, HintPlayWinsSomeDealsAndDetectsBlockedOnes) {
    struct Case {
        std::uint64_t seed;
        engine::GameState end;
    };
    const std::vector<Case> cases = {
        {1, engine::GameState::Won},
        {2, engine::GameState::NoMoreMoves},
    };
    for (const auto& c : cases) {
        auto game = engine::Game::create("klondike", c.seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        std::vector<std::string> faults;
        Player player(*game, c.seed, faults);
        PlayResult result = player.hint_play(1000);
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_EQ(result.state, c.end) << "seed " << c.seed << ": " << result.stop_reason;
        if (c.end == engine::GameState::Won) {
            EXPECT_EQ(game->board.score, "52");
        }
    }
}

// Stock 0, waste 1, foundations 2-5, piles 6-12; stock and waste empty. The only move puts the seven of
// hearts from the eight of spades onto the eight of clubs, after which the eight of spades goes home and
// a card turns up.
TEST(Klondike, ASidewaysMoveThatFreesACardForItsFoundationKeepsTheGameGoing) {
    auto game = engine::Game::create("klondike", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    engine::lay(*game, "2:AS 2S 3S 4S 5S 6S 7S|6:#2H 8S 7H|7:#3D 8C|8:#4D KH|9:#5C KD|10:#6C KC|11:#9H KS|"
                       "12:#10D 2D");
    EXPECT_TRUE(game->rules.game_over(game->board)) << "the game must not be declared lost";
    EXPECT_EQ(game->hint(), "Move the seven of hearts onto the eight of clubs.");
}

} // namespace
} // namespace brask::harness
