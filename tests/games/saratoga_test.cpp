// Saratoga's ways home often pass through cards taken back from the foundations, more than the way search
// a hint may afford sees. Where that search proves nothing the game must go on, without the hints ever
// bringing a position back: hint play on seed 22 once ended with a way home left (the three of hearts and
// the four of diamonds back from their foundations let a pile empty).
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

namespace brask::harness {
namespace {

TEST(Saratoga, HintPlayGoesOnWhereOnlyCardsTakenBackLeadHome) {
    struct Case {
        std::uint64_t seed;
        engine::GameState end;
    };
    const std::vector<Case> cases = {
        {22, engine::GameState::NoMoreMoves},
    };
    for (const auto& c : cases) {
        auto game = engine::Game::create("saratoga", c.seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        std::vector<std::string> faults;
        Player player(*game, c.seed, faults);
        PlayResult result = player.hint_play(1000);
        EXPECT_TRUE(faults.empty()) << "seed " << c.seed << ": " << faults.front();
        EXPECT_EQ(result.state, c.end) << "seed " << c.seed << ": " << result.stop_reason;
    }
}

} // namespace
} // namespace brask::harness
