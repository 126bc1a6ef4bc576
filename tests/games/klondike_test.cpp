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
    auto game = engine::laid_deal("klondike",
        "2:AS 2S 3S 4S 5S 6S 7S|6:#2H 8S 7H|7:#3D 8C|8:#4D KH|9:#5C KD|10:#6C KC|11:#9H KS|"
        "12:#10D 2D");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(game.hint(), "Move the seven of hearts onto the eight of clubs.");
}

// Diamonds home to the seven, the eight of clubs and the seven of spades on piles, and a pile of only the
// five of clubs, four of hearts and three of clubs. Bringing the seven and the six of diamonds back lets
// that pile move onto the six and empty: the game must go on, and the hint must start it.
TEST(Klondike, CardsBroughtBackSoAWholePileCanEmptyKeepTheGameGoing) {
    auto game = engine::laid_deal("klondike",
        "2:AD 2D 3D 4D 5D 6D 7D|6:#2H 8C|7:#3S 7S|8:5C 4H 3C|9:#4S KH|10:#5S KC|11:#6S KS|"
        "12:#7H KD");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(game.hint(), "Move the seven of diamonds onto the eight of clubs.");
}

} // namespace
} // namespace brask::harness
