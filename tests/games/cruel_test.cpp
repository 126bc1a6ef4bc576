// Cruel: the redeal picks the piles up in order, each from its bottom card, and deals them out again
// in fours; Deal is offered exactly when a move since the last redeal changed the order of the cards
// and so the piles, and a lone last card laid on the pile before it, which the redeal would only take
// back off, is the last move of a game.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

constexpr std::size_t first_pile = 5; // stock 0, foundations 1-4, then the twelve piles in order
const std::string aces = "1:AC|2:AD|3:AH|4:AS|";

Game laid(const std::string& layout) {
    auto game = Game::create("cruel", 1);
    EXPECT_TRUE(game.ok()) << game.error().message;
    game->start_clock();
    lay(*game, aces + layout);
    game->after_move();
    return std::move(*game);
}

// A laid position after one move that changes the order: the two of clubs, alone on the last pile,
// goes home.
Game moved(const std::string& layout) {
    Game game = laid(layout + "|16:2C");
    const auto run = game.lift_cards(16, 0);
    EXPECT_TRUE(game.release_cards(16, 1, run));
    return game;
}

std::vector<Card> cards(const std::string& pile) { return laid_slots("0:" + pile, 1)[0]; }

TEST(Cruel, RedealGathersThePilesInOrderAndDealsThemInFours) {
    Game game = moved("5:KC QC|6:2D|8:3H 4H 5H 6H 7H");
    ASSERT_TRUE(game.dealable);
    game.deal();
    EXPECT_EQ(game.board.slots[first_pile].cards, cards("KC QC 2D 3H"));
    EXPECT_EQ(game.board.slots[first_pile + 1].cards, cards("4H 5H 6H 7H"));
    for (std::size_t pile = first_pile + 2; pile < first_pile + 12; ++pile)
        EXPECT_TRUE(game.board.slots[pile].cards.empty()) << "pile " << pile;
    EXPECT_FALSE(game.dealable);
}

TEST(Cruel, DealIsOfferedOnlyWhenAMoveChangedTheOrderAndTheRedealChangesThePiles) {
    struct Case {
        std::string layout;
        bool dealable;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"5:KC QC JC 10C|6:KD QD JD 10D|7:9S", false, "full piles, then a short one"},
        {"5:KC QC JC 10C|6:KD QD JD|7:9S", true, "a short pile before the last"},
        {"5:KC QC JC 10C|6:KD QD JD 10D 9S", true, "a pile of five"},
        {"5:KC QC JC 10C|7:KD QD JD 10D", true, "an empty pile before a full one"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moved(c.layout).dealable, c.dealable) << c.why;
        EXPECT_FALSE(laid(c.layout).dealable) << c.why << ", in the order as dealt";
    }
}

TEST(Cruel, ALoneLastCardLaidOnThePileBeforeEndsTheGame) {
    Game game = laid("5:KC 5D 9H 8S|6:7S");
    EXPECT_EQ(game.state, GameState::Running);
    EXPECT_EQ(game.hint(), "Move the seven of spades onto the eight of spades.");

    const auto run = game.lift_cards(first_pile + 1, 0);
    ASSERT_TRUE(game.release_cards(first_pile + 1, first_pile, run));
    EXPECT_FALSE(game.dealable) << "the redeal would only deal the seven back to the second pile";
    EXPECT_EQ(game.state, GameState::NoMoreMoves);
}

} // namespace
} // namespace brask::engine
