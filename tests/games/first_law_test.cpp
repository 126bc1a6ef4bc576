// First Law: a card goes up only when all four cards of the rank below are on the foundations.
#include "engine/game.h"
#include "scheme/interpreter.h"
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

constexpr std::size_t first_foundation = 2;
constexpr std::size_t pile = 6;

Card up(std::uint8_t rank, std::uint8_t suit) { return {true, suit, rank}; }

TEST(FirstLaw, TwoWaitsForAllFourAces) {
    auto game = Game::create("first-law", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    for (auto& slot : game->board.slots) slot.cards.clear();
    for (std::uint8_t suit = 0; suit < 3; ++suit) game->board.slots[first_foundation + suit].cards = {up(1, suit)};
    game->board.slots[pile].cards = {up(1, 3), up(2, 0)};
    game->start_clock();
    const auto drag_top = [&](std::size_t to) {
        return game->button_pressed(pile, game->board.slots[pile].cards.size() - 1) &&
               game->release_cards(pile, to, game->lift_cards(pile, game->board.slots[pile].cards.size() - 1));
    };
    EXPECT_FALSE(drag_top(first_foundation)) << "the ace of spades is not home yet";
    ASSERT_TRUE(drag_top(0)) << "the two waits in a cell";
    EXPECT_TRUE(drag_top(first_foundation + 3)) << "the last ace goes up";
    EXPECT_TRUE(game->button_pressed(0, 0));
    EXPECT_TRUE(game->release_cards(0, first_foundation, game->lift_cards(0, 0))) << "now the two may follow";
}

// Cells 0-1, foundations 2-5, piles 6-14. No card can go home and no build is left, but the seven of
// clubs put into a cell lets the six of diamonds go onto the seven of spades and the five of clubs
// follow it, emptying two piles. The game must go on, and the hint starts the shortest way to a card
// home that the search finds.
TEST(FirstLaw, AWayThroughACellThatEmptiesTwoPilesKeepsTheGameGoing) {
    auto game = laid_deal("first-law",
        "2:AD|3:AH|4:AC 2C|5:AS 2S|6:9D 8C 7H|7:5C|8:JH|9:3S KD 9S 6H 5H|10:4H JS 3C 3D|"
        "11:10H 10C QH 3H 5S 4D|12:KS 2H 2D 8H QS QC JD 10S 9H 8S 7D 6C 5D|13:6D 7C|"
        "14:4S 4C 6S KH KC QD JC 10D 9C 8D 7S");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(game.hint(), "Move the ten of spades onto the jack of hearts.");
}

// The search reads First Law's moves off a position itself. They must be the moves its rules allow, in
// the order the packers' reading of those rules gives them: with the cells free or full, a pile empty
// (runs of many cards may go there, a whole pile or a cell's card may not), an ace on top while its
// foundation is empty, and twos held back by the law while an ace is still out.
TEST(FirstLaw, TheSearchPlaysTheMovesTheRulesAllow) {
    constexpr std::string_view piles =
        "8:JH|9:3S KD 9S 6H 5H|10:4H JS 3C 3D|11:10H 10C QH 3H 5S 4D|12:KS 2H 2D 8H QS QC JD 10S 9H 8S 7D 6C 5D|"
        "13:6D 7C|14:4S 4C 6S KH KC QD JC 10D 9C 8D 7S";
    const std::vector<std::string> layouts = {
        "2:AD|3:AH|4:AC 2C|5:AS 2S|6:9D 8C 7H|7:5C|" + std::string(piles),
        "0:5C|2:AD|3:AH|4:AC 2C|5:AS 2S|6:9D 8C 7H|" + std::string(piles),
        "0:5C|1:7H|2:AD|4:AC|5:AS|6:9D 8C AH|7:2C|" + std::string(piles),
        "0:3D|1:7H|2:AC|3:AS|4:AD|6:5H KH 10S 2D 2H QS JD 10C 9D|7:6D QD 10D 4S 6C 9C 8H 7C|8:5C 4D 3C|"
        "9:4C 2S 9S 7D 5S|10:2C 4H JS|11:3S AH KC 8S JH KS QH JC|12:6H 8D 7S 3H|13:KD 6S QC 10H 9H 8C|14:5D",
    };
    for (const std::string& layout : layouts) {
        Game game = laid_deal("first-law", layout);
        const std::string pos = "(quote " + position_text(game.board) + ")";
        auto same = game.rules.interpreter().eval_string("(equal? (law-moves " + pos + ") (packer-run-moves " + pos + "))");
        ASSERT_TRUE(same.ok()) << same.error().message;
        EXPECT_TRUE(same->is_true()) << layout;
    }
}

} // namespace
} // namespace brask::engine
