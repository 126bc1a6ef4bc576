/*
 * Tests Game, which keeps the board, the undo and redo stacks, the play clock and the state on top
 * of Rules. Most tests use the mover fixture. Its clicks on slot 0 move one card to slot 1 and
 * bump a saved global that is also the score. The board, that count and the score together show
 * whether undo and redo restored both the cards and the script's state. The remaining tests load
 * klondike from the catalog to check seeds, restart and a missing deal procedure.
 */
#include "engine/game.h"

#include "fixture_games.h"
#include "scheme/interpreter.h"

#include <gtest/gtest.h>

#include <string>

namespace brask::engine {
namespace {

// Loads mover and creates the game with seed 1; a load or create error shows its message in the
// test output.
Game mover() {
    auto rules = Rules::load("mover", testing::fixture_loader);
    EXPECT_TRUE(rules.ok()) << (rules ? "" : rules.error().message);
    auto game = Game::create(std::move(*rules), 1);
    EXPECT_TRUE(game.ok()) << (game ? "" : game.error().message);
    return std::move(*game);
}

// The script's count of the moves made.
std::string clicks(Game& game) {
    return testing::global_text(game.rules, "clicks");
}

// Creation has already dealt: slot 0 holds three cards and the width is 2, taken from new-game's
// answer (list 2 1). The state, the history and the clock are still untouched.
TEST(GameHistory, StartsFreshAfterADeal) {
    Game game = mover();
    EXPECT_EQ(game.state, GameState::NotStarted);
    EXPECT_TRUE(game.undo_stack.empty());
    EXPECT_TRUE(game.redo_stack.empty());
    EXPECT_FALSE(game.pending.has_value());
    EXPECT_EQ(game.elapsed, PlayClock::duration::zero());
    EXPECT_FALSE(game.started.has_value());
    EXPECT_FALSE(game.dealable); // the script's answer: slot 1 is empty
    EXPECT_EQ(game.board.slots[0].cards.size(), 3u);
    EXPECT_EQ(game.board.width, 2.0);
}

// A click on slot 1 is refused by mover's clicked, so it adds no step. Each accepted click adds
// one. Undoing both brings back the dealt board, clicks 0 and score 0, so the script's state
// travels with the undo steps. A click made after undoing clears the redo stack.
TEST(GameHistory, OnlyAcceptedMovesAreUndoable) {
    Game game = mover();
    EXPECT_FALSE(game.click(1));
    EXPECT_TRUE(game.undo_stack.empty());

    Board dealt = game.board;
    ASSERT_TRUE(game.click(0));
    ASSERT_TRUE(game.click(0));
    EXPECT_EQ(game.undo_stack.size(), 2u);
    EXPECT_TRUE(game.dealable);
    Board two = game.board;

    game.undo();
    game.undo();
    EXPECT_EQ(game.board, dealt);
    EXPECT_EQ(clicks(game), "0");
    EXPECT_EQ(game.board.score, "0");
    EXPECT_FALSE(game.dealable);
    EXPECT_EQ(game.redo_stack.size(), 2u);
    game.undo(); // nothing left: no change
    EXPECT_EQ(game.board, dealt);

    game.redo();
    game.redo();
    EXPECT_EQ(game.board, two);
    EXPECT_EQ(clicks(game), "2");
    EXPECT_TRUE(game.redo_stack.empty());

    game.undo();
    game.undo();
    ASSERT_TRUE(game.click(0));
    EXPECT_TRUE(game.redo_stack.empty());
    EXPECT_EQ(game.undo_stack.size(), 1u);
}

// Deal adds exactly one step. In mover it moves the card from slot 1 back to slot 0, so slot 0
// holds three cards again and nothing is left to deal. Klondike has no do-deal-next-cards, so its
// board stays the same and the error is logged.
TEST(GameHistory, DealActionAlwaysAddsOneStep) {
    Game game = mover();
    ASSERT_TRUE(game.click(0));
    ASSERT_TRUE(game.dealable);
    game.deal();
    EXPECT_EQ(game.undo_stack.size(), 2u);
    EXPECT_EQ(game.board.slots[0].cards.size(), 3u);
    EXPECT_FALSE(game.dealable);
    EXPECT_EQ(game.state, GameState::Running);

    // A game without a deal procedure still records the step and reports the missing procedure.
    auto klondike = Game::create("klondike", 5);
    ASSERT_TRUE(klondike.ok());
    Board before = klondike->board;
    klondike->deal();
    EXPECT_EQ(klondike->undo_stack.size(), 1u);
    EXPECT_EQ(klondike->board, before);
    EXPECT_EQ(klondike->rules.host().errors.back(),
              "klondike: error in do-deal-next-cards: do-deal-next-cards is not defined");
}

// With end-at 2, game-over answers #f after the second click, and winning? is #t, so the state
// becomes Won. started is cleared and elapsed freezes. Undo returns the state to Running and
// restarts the clock without resetting elapsed.
TEST(GameState, WinStopsTheClockAndUndoResumesIt) {
    Game game = mover();
    testing::set(game.rules, "(set! end-at 2)");
    game.start_clock();
    EXPECT_EQ(game.state, GameState::Running);
    ASSERT_TRUE(game.started.has_value());
    ASSERT_TRUE(game.click(0));
    ASSERT_TRUE(game.click(0));
    EXPECT_EQ(game.state, GameState::Won);
    EXPECT_FALSE(game.started.has_value());
    PlayClock::duration frozen = game.elapsed;
    EXPECT_EQ(game.play_time(), frozen);

    // Once ended, moves no longer change the state.
    ASSERT_TRUE(game.click(0));
    EXPECT_EQ(game.state, GameState::Won);

    game.undo();
    EXPECT_EQ(game.state, GameState::Running);
    EXPECT_TRUE(game.started.has_value());
    EXPECT_EQ(game.elapsed, frozen);
}

// With end-at 1 and winning? #f, the first click ends the game as NoMoreMoves instead of Won.
TEST(GameState, BlockedWhenNotWinning) {
    Game game = mover();
    testing::set(game.rules, "(set! end-at 1) (set! winning? #f)");
    ASSERT_TRUE(game.click(0));
    EXPECT_EQ(game.state, GameState::NoMoreMoves);
    EXPECT_EQ(game.elapsed, PlayClock::duration::zero()); // the clock never ran
}

// The undo stack is emptied by hand, so undo has no step to restore. It only switches the ended
// game back to Running and pushes nothing onto redo.
TEST(GameState, UndoOfAnEndedGameWithoutHistoryOnlyResumes) {
    Game game = mover();
    testing::set(game.rules, "(set! end-at 1)");
    ASSERT_TRUE(game.click(0));
    ASSERT_EQ(game.state, GameState::Won);
    game.undo_stack.clear();
    Board board = game.board;
    game.undo();
    EXPECT_EQ(game.state, GameState::Running);
    EXPECT_EQ(game.board, board);
    EXPECT_TRUE(game.redo_stack.empty());
}

// The double click is one undo step. mover's double-clicked only queues a call to clicked, and
// that queued call later moves a card without a step of its own.
TEST(GameDelayedCall, RunsOnTimeoutWithoutItsOwnUndoStep) {
    Game game = mover();
    testing::set(game.rules, "(set! end-at 1)");
    game.double_click(0);
    EXPECT_EQ(game.undo_stack.size(), 1u);
    EXPECT_TRUE(game.delayed_call_pending());

    // While a move is under way the call waits.
    game.record_snapshot();
    game.on_timeout();
    EXPECT_TRUE(game.delayed_call_pending());
    game.drop_pending();

    // The queued click moves one card to slot 1. With end-at 1 this ends the game as Won, and
    // undo_stack still holds only the double click's step.
    game.on_timeout();
    EXPECT_FALSE(game.delayed_call_pending());
    EXPECT_EQ(game.board.slots[1].cards.size(), 1u);
    EXPECT_EQ(game.undo_stack.size(), 1u);
    EXPECT_EQ(game.state, GameState::Won); // ended before the clock ever ran
    EXPECT_EQ(game.elapsed, PlayClock::duration::zero());

    game.double_click(0);
    ASSERT_TRUE(game.delayed_call_pending());
    game.cancel_delayed_call();
    EXPECT_FALSE(game.delayed_call_pending());

    // A pending value that is no procedure fails only when it runs.
    testing::set(game.rules, "(delayed-call 5)");
    game.on_timeout();
    EXPECT_FALSE(game.delayed_call_pending());
    ASSERT_FALSE(game.rules.host().errors.empty());
    EXPECT_EQ(game.rules.host().errors.back().rfind("mover: error in delayed call: ", 0), 0u)
        << game.rules.host().errors.back();

    // A new deal drops a pending call.
    testing::set(game.rules, "(delayed-call (lambda () #t))");
    ASSERT_TRUE(game.new_deal(2).ok());
    EXPECT_FALSE(game.delayed_call_pending());
}

// Simulates a drag. set_pending keeps the board from before the move, and the top two cards are
// lifted off slot 0. Releasing on slot 1 makes mover empty slot 0 and set clicks to 99 before
// refusing. After return_cards the board equals the one from before the drag, clicks is 0 again
// and no pending move remains.
TEST(GameMoves, RefusedReleaseNeverLosesOrDoublesCards) {
    Game game = mover();
    Board before = game.board;
    std::vector<Card> cards(game.board.slots[0].cards.end() - 2, game.board.slots[0].cards.end());
    game.set_pending(game.board);
    game.board.slots[0].cards.resize(1);

    // The script empties slot 0 and changes a saved global before refusing.
    ASSERT_FALSE(game.button_released(0, 1, cards));
    game.return_cards(0, cards);
    EXPECT_EQ(game.board, before);
    EXPECT_EQ(clicks(game), "0");
    EXPECT_FALSE(game.pending.has_value());

    // An accepted one is committed by the caller.
    game.set_pending(game.board);
    game.board.slots[0].cards.resize(1);
    ASSERT_TRUE(game.button_released(0, 0, cards));
    game.commit();
    game.after_move();
    EXPECT_EQ(game.board, before);
    EXPECT_EQ(game.undo_stack.size(), 1u);
}

// The second argument is the position where the run starts, counted from the bottom card. Position
// 3 on a three-card slot and position 0 on the empty slot 1 both give an empty run. Both are
// refused even though mover's pressed always answers #t.
TEST(GameMoves, PressAsksAboutTheRunFromThePosition) {
    Game game = mover();
    EXPECT_TRUE(game.button_pressed(0, 0));
    EXPECT_TRUE(game.button_pressed(0, 2));
    EXPECT_FALSE(game.button_pressed(0, 3)); // the empty run: no script call
    EXPECT_FALSE(game.button_pressed(1, 0));
}

// mover's options are an exclusive group A, B, C followed by D on its own. Turning B on turns A
// off. Turning B off leaves no member of the group on. Index 4 is out of range and changes
// nothing, and D switches alone.
TEST(GameOptions, RadioGroupsSwitchTogether) {
    Game game = mover();
    auto values = [&] {
        std::vector<bool> v;
        for (const auto& option : game.get_options()) v.push_back(option.value);
        return v;
    };
    ASSERT_EQ(values(), (std::vector<bool>{true, false, false, true}));
    game.set_option(4, true); // no such option
    EXPECT_EQ(values(), (std::vector<bool>{true, false, false, true}));
    game.set_option(1, true);
    EXPECT_EQ(values(), (std::vector<bool>{false, true, false, true}));
    game.set_option(1, false);
    EXPECT_EQ(values(), (std::vector<bool>{false, false, false, true}));
    game.set_option(3, false);
    EXPECT_EQ(values(), (std::vector<bool>{false, false, false, false}));
}

// restart deals again with the same seed 42. It reproduces the board from before the click and
// clears the history and the state. new_deal(43) gives another board. A name the catalog lacks
// fails with "cannot find nosuch".
TEST(GameDeals, SeedsDecideTheDeal) {
    auto game = Game::create("klondike", 42);
    ASSERT_TRUE(game.ok()) << game.error().message;
    Board first = game->board;
    ASSERT_TRUE(game->click(0));
    game->start_clock();
    ASSERT_TRUE(game->restart().ok());
    EXPECT_EQ(game->board, first);
    EXPECT_EQ(game->state, GameState::NotStarted);
    EXPECT_TRUE(game->undo_stack.empty());
    EXPECT_EQ(game->seed, 42u);

    ASSERT_TRUE(game->new_deal(43).ok());
    EXPECT_NE(game->board, first);
    EXPECT_EQ(game->seed, 43u);

    auto failing = Game::create("nosuch", 1);
    ASSERT_FALSE(failing.ok());
    EXPECT_EQ(failing.error().message, "cannot find nosuch");
}

} // namespace
} // namespace brask::engine
