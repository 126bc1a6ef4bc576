// Klondike, the default game, must be winnable and must notice a blocked game: hint play from fixed
// deals reaches both ends.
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

} // namespace
} // namespace brask::harness
