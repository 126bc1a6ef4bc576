// Saratoga's ways home often pass through cards taken back from the foundations, more than the way search
// a hint may afford sees. Where that search proves nothing the game must go on, without the hints ever
// bringing a position back. Hint play on seed 53 once ended as lost with a way home left: the jack of
// diamonds back from its foundation takes the ten of clubs off the four of hearts, and the four and the
// three of clubs under it go home; the deal can be won from there.
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

namespace brask::harness {
namespace {

TEST(Saratoga, HintPlayGoesOnWhereOnlyACardTakenBackLeadsHome) {
    auto game = engine::Game::create("saratoga", 53);
    ASSERT_TRUE(game.ok()) << game.error().message;
    std::vector<std::string> faults;
    Player player(*game, 53, faults);
    PlayResult result = player.hint_play(1000);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(result.state, engine::GameState::Won) << result.stop_reason;
    EXPECT_EQ(game->board.score, "52");
}

} // namespace
} // namespace brask::harness
