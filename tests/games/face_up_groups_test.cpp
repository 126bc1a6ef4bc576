// Yukon and Scorpion: a face-up card moves with every card lying on it, in sequence or not; Scorpion
// sends a whole suit home by itself once it lies in order on a pile.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

// Card fields are face-up flag, suit and rank; suit numbers follow the constants below.
Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }
Card down(std::uint8_t rank, std::uint8_t suit) { return {false, suit, rank}; }

constexpr std::uint8_t clubs = 0, diamonds = 1, hearts = 2, spades = 3;

// Presses the card at position, lifts it with every card above it and releases them on the target;
// a refused press short-circuits, so nothing is lifted.
bool drag(Game& game, std::size_t from, std::size_t position, std::size_t to) {
    return game.button_pressed(from, position) && game.release_cards(from, to, game.lift_cards(from, position));
}

TEST(Yukon, AFaceUpCardTakesWhatLiesOnItAndTurnsTheCardBeneath) {
    auto game = Game::create("yukon", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    constexpr std::size_t from = 4, red_nine = 5, black_nine = 6, empty = 7;
    for (auto& slot : game->board.slots) slot.cards.clear();
    // A face-down nine lies under an eight of hearts that carries an unordered three and queen;
    // slot 7 stays empty.
    game->board.slots[from].cards = {down(9, clubs), up(8, hearts), up(3, spades), up(12, diamonds)};
    game->board.slots[red_nine].cards = {up(9, diamonds)};
    game->board.slots[black_nine].cards = {up(9, spades)};
    game->start_clock();

    // Position 1 is the eight of hearts, so each drag tries to take the three and queen with it.
    EXPECT_FALSE(drag(*game, from, 1, red_nine)) << "red on red";
    EXPECT_FALSE(drag(*game, from, 1, empty)) << "only a king fills an empty pile";
    ASSERT_TRUE(drag(*game, from, 1, black_nine));
    EXPECT_EQ(game->board.slots[black_nine].cards,
              (std::vector<Card>{up(9, spades), up(8, hearts), up(3, spades), up(12, diamonds)}));
    // The nine of clubs, left alone, comes back face up after the move.
    EXPECT_EQ(game->board.slots[from].cards, (std::vector<Card>{up(9, clubs)}));
}

TEST(Scorpion, AWholeSuitGoesHomeWhenItsAceArrives) {
    auto game = Game::create("scorpion", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    constexpr std::size_t first_foundation = 1, suit_pile = 5, ace_pile = 6;
    for (auto& slot : game->board.slots) slot.cards.clear();
    auto& pile = game->board.slots[suit_pile].cards;
    pile.push_back(down(5, hearts));
    // Lays the spades from king down to two over a face-down five of hearts; the unsigned loop
    // stops once rank drops to 1.
    for (std::uint8_t rank = 13; rank >= 2; --rank) pile.push_back(up(rank, spades));
    game->board.slots[ace_pile].cards = {up(4, clubs), up(1, spades)};
    game->start_clock();

    // The ace on the two completes the spade suit in order, so all thirteen go home, the score
    // counts them and the five turns up.
    ASSERT_TRUE(drag(*game, ace_pile, 1, suit_pile));
    EXPECT_EQ(game->board.slots[first_foundation].cards.size(), 13u);
    EXPECT_EQ(game->board.slots[suit_pile].cards, (std::vector<Card>{up(5, hearts)}));
    EXPECT_EQ(game->board.score, "13");
}

} // namespace
} // namespace brask::engine
