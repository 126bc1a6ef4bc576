// Westhaven, standing for the builders that share api.scm's hint order: a run split off only to free a
// card is followed by that card going home, never by the run going back where it came from.
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

namespace brask::harness {
namespace {

using engine::Card;

constexpr std::size_t hearts_home = 2;
constexpr std::size_t first_pile = 6;

Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }

TEST(Westhaven, SplitToFreeACardIsFollowedByThatCardGoingHome) {
    auto game = engine::Game::create("westhaven", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    for (auto& slot : game->board.slots) slot.cards.clear();
    game->board.slots[hearts_home].cards = {up(1, 2), up(2, 2), up(3, 2), up(4, 2)};
    // The four of clubs lies on the five of hearts that could go home; the next pile is empty; the
    // rest hold black cards that go nowhere.
    game->board.slots[first_pile].cards = {up(7, 2), up(6, 0), up(5, 2), up(4, 0)};
    const std::vector<Card> blacks = {up(13, 0), up(13, 3), up(12, 0), up(12, 3), up(11, 0), up(11, 3), up(10, 0), up(10, 3)};
    for (std::size_t i = 0; i < blacks.size(); ++i) game->board.slots[first_pile + 2 + i].cards = {blacks[i]};

    std::vector<std::string> faults;
    Player player(*game, 1, faults);
    auto [split_text, split] = player.ask_hint();
    ASSERT_TRUE(split) << split_text;
    EXPECT_EQ(split->from, first_pile);
    EXPECT_EQ(split->to, first_pile + 1);
    ASSERT_TRUE(player.play_hint(*split));
    auto [home_text, home] = player.ask_hint();
    ASSERT_TRUE(home) << home_text;
    EXPECT_EQ(home->from, first_pile) << home_text;
    EXPECT_EQ(home->to, hearts_home) << home_text;
    EXPECT_TRUE(faults.empty()) << faults.front();
}

} // namespace
} // namespace brask::harness
