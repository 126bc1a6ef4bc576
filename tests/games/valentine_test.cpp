// Valentine: the deals alone go round a cycle of layouts; the game goes on while some layout on it
// offers a play, and ends as lost only when none does.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

// Stock 0, waste 1, the piles 2-5.
TEST(Valentine, EndsOnlyWhenNoLayoutTheDealsBringOffersAPlay) {
    struct Case {
        std::string layout;
        GameState state;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"2:2C|3:4D|4:6H|5:8S", GameState::NoMoreMoves, "four cards that never build"},
        {"0:#3D|2:2C|3:4D|4:6H|5:8S", GameState::Running, "the three of diamonds turns up for the four"},
        {"2:2C|3:4D|4:6H|5:8S 9S|0:#3C #KC #QC #JC #10C", GameState::Running,
         "the three of clubs comes round for the two of clubs"},
    };
    for (const Case& c : cases) {
        auto game = Game::create("valentine", 1);
        ASSERT_TRUE(game.ok()) << game.error().message;
        game->start_clock();
        lay(*game, c.layout);
        game->after_move();
        EXPECT_EQ(game->state, c.state) << c.why;
    }
}

} // namespace
} // namespace brask::engine
