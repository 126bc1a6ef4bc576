/*
 * Drives the board through the shell fixture's simulated pointer and key input, then checks what
 * reached the game state, the window and the recorded sounds. Each test starts from an 800x560
 * board holding a face-down ace of clubs in the stock and the king of hearts in the waste, and
 * acts at the points slot_point gives for slots. Checks read the state through scoped
 * context->state borrows, so that no borrow is still held while later input is running. The
 * view_state test needs no window and compares engine::BoardView values directly.
 */
#include "app/board_hash.h"
#include "app/board_input.h"
#include "app/dialogs.h"
#include "app/refresh.h"
#include "shell_fixture.h"

namespace brask::app {
namespace {

using testing::card;
using testing::ShellTest;

// Indices into board.slots for this layout; the slots from 2 to 5 lie between the first foundation
// and the first pile.
constexpr std::size_t stock = 0, waste = 1, first_foundation = 2, first_pile = 6;
// Suit values as card() takes them; only these three appear in the tests.
constexpr std::uint8_t clubs = 0, hearts = 2, spades = 3;

class BoardInputTest : public ShellTest {
protected:
    // The order matters: the cards are set only after the resize has settled, then redrawn so that
    // input lands on the new layout.
    void SetUp() override {
        start();
        resize_board(800, 560);
        wait(120);  // the card images follow the new size once the resize settles
        // An ace waits in the stock, so the game goes on whatever happens to the king of hearts.
        set_cards({{stock, {card(1, clubs, false)}}, {waste, {card(13, hearts)}}});
        redraw_board(*context, true);
    }

    // Reads through a short-lived borrow; at() throws on an index past the board's slots.
    std::size_t cards_in(std::size_t slot) { return context->state.borrow()->game.board.slots.at(slot).cards.size(); }

    // A press, ten moves and a release, so the input goes through the drag path rather than the
    // click path.
    void drag(std::size_t from, std::size_t to) {
        const QPointF start = slot_point(from), end = slot_point(to);
        press(start);
        // Moves in tenths of the way: from (0,0) to (100,50), the moves land at (10,5), (20,10)
        // and so on up to (100,50).
        for (int step = 1; step <= 10; ++step) move(start + (end - start) * step / 10.0);
        // Lets queued events run before the release, so the drag is showing when the drop happens.
        pump();
        release(end);
    }
};

// The king may go onto the empty first pile: one move, one undo entry and a single click sound.
TEST_F(BoardInputTest, AnAcceptedDragMovesTheCardsAndClicks) {
    drag(waste, first_pile);
    EXPECT_EQ(cards_in(waste), 0u);
    EXPECT_EQ(cards_in(first_pile), 1u);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    const auto state = context->state.borrow();
    EXPECT_EQ(state->game.state, engine::GameState::Running);  // the first press started the clock
    EXPECT_EQ(state->game.undo_stack.size(), 1u);
    EXPECT_TRUE(window->undo_enabled());
    EXPECT_TRUE(window->restart_enabled());
    EXPECT_FALSE(window->drag_visible());
}

// A refused drop leaves both slots as they were, and the only sound is the slide back.
TEST_F(BoardInputTest, ARefusedDragPutsTheCardsBackWithASlide) {
    drag(waste, first_foundation);  // a foundation takes an ace first
    EXPECT_EQ(cards_in(waste), 1u);
    EXPECT_EQ(cards_in(first_foundation), 0u);
    EXPECT_EQ(sounds, std::vector<std::string>{"slide"});
}

// With sound off, the move still happens but no sound name is recorded.
TEST_F(BoardInputTest, SoundsOffRequestsNothing) {
    context->state.borrow_mut()->sound = false;
    drag(waste, first_pile);
    EXPECT_EQ(cards_in(first_pile), 1u);
    EXPECT_TRUE(sounds.empty());
}

// A press and release at one point counts as a click; the stock's ace goes to the waste, which
// then holds two cards.
TEST_F(BoardInputTest, AClickOnTheStockReachesTheScript) {
    const QPointF at = slot_point(stock);
    press(at);
    release(at);
    EXPECT_EQ(cards_in(stock), 0u);
    EXPECT_EQ(cards_in(waste), 2u);
}

// The drag is left half done so the cards are held by it; the cancel has to restore them even
// though a dialog was opened in the meantime.
TEST_F(BoardInputTest, ACancelPutsDraggedCardsBackAlsoWithADialogOpen) {
    const QPointF start = slot_point(waste), end = slot_point(first_pile);
    press(start);
    move(start + (end - start) / 2.0);
    pump();
    EXPECT_EQ(cards_in(waste), 0u);  // the cards are in the drag
    EXPECT_TRUE(window->drag_visible());
    show_message(*context, OpenDialog::Hint, "hint", {{"ok", "OK"}});
    window->raise_pointer_cancelled();
    EXPECT_EQ(cards_in(waste), 1u);
    EXPECT_EQ(window->board_cursor(), window::BoardCursor::Default);
    EXPECT_FALSE(window->drag_visible());
}

// The key is reported as handled (true), yet it shows no cursor; the board hash proves that the
// drag changed no card.
TEST_F(BoardInputTest, WhileADialogIsOpenPressesMovesAndKeysDoNothing) {
    show_message(*context, OpenDialog::Hint, "hint", {{"ok", "OK"}});
    const std::uint64_t before = board_hash(context->state.borrow()->game.board.slots);
    drag(waste, first_pile);
    EXPECT_EQ(board_hash(context->state.borrow()->game.board.slots), before);
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::NotStarted);
    EXPECT_TRUE(on_board_key(*context, "space", false, false));
    EXPECT_FALSE(context->state.borrow()->board_view.cursor.has_value());
    // A finger press still arms the long press.
    press(slot_point(waste), 1, true);
    // The final true argument marks a finger press, which arms the long-press timer even under a
    // dialog.
    EXPECT_TRUE(context->long_press_timer.isActive());
    release(slot_point(waste));
    EXPECT_FALSE(context->long_press_timer.isActive());
    EXPECT_TRUE(sounds.empty());
}

// Words the board does not know return false so they can go elsewhere; "right" returns true and
// makes the keyboard cursor visible.
TEST_F(BoardInputTest, BoardKeysReachTheGameAndOtherWordsAreNotHandled) {
    EXPECT_FALSE(on_board_key(*context, "tab", false, false));
    EXPECT_TRUE(on_board_key(*context, "right", false, false));
    const auto state = context->state.borrow();
    ASSERT_TRUE(state->board_view.cursor.has_value());
    EXPECT_TRUE(state->board_view.cursor->visible);
}

// The jack of hearts covers the queen of spades on the first pile; a finger held on the queen's
// visible strip should show a peek until release.
TEST_F(BoardInputTest, ALongPressPeeksAtACoveredCard) {
    set_cards({{stock, {card(1, clubs, false)}}, {first_pile, {card(12, spades), card(11, hearts)}}});
    redraw_board(*context, true);
    QPointF covered = slot_point(first_pile);
    {
        // The visible strip of the lower card, above the top card.
        const auto state = context->state.borrow();
        const engine::FanLayout fan = state->board_view.slot_fan(state->game.board.slots[first_pile]);
        // Halfway down the first fan step, divided by scale into pointer units: with fan.y 20,
        // step_y 30 and scale 2 this gives (20 + 15) / 2 = 17.5.
        covered.setY((fan.y + fan.step_y / 2.0) / state->board_view.scale);
    }
    press(covered, 1, true);
    EXPECT_TRUE(context->long_press_timer.isActive());
    // Long enough for the long-press timer armed by the press to fire.
    wait(600);
    EXPECT_TRUE(context->state.borrow()->board_view.peek.has_value());
    release(covered);
    EXPECT_FALSE(context->state.borrow()->board_view.peek.has_value());
}

// view_state counts only what is drawn: an unhighlighted selection, a hidden cursor or an
// unaccepted target each compare equal to none.
TEST(ViewStateTest, HiddenSelectionsAndCursorsDoNotCount) {
    engine::BoardView a, b;
    a.selection = engine::Selection{1, 0, 1, false};
    EXPECT_EQ(view_state(a), view_state(b));  // not highlighted: not shown
    a.selection->highlighted = true;
    EXPECT_NE(view_state(a), view_state(b));
    a.selection.reset();
    a.cursor = engine::KeyboardCursor{2, 0, false};
    EXPECT_EQ(view_state(a), view_state(b));
    a.cursor->visible = true;
    EXPECT_NE(view_state(a), view_state(b));
    a.cursor.reset();
    a.target = 4;  // a target that does not accept counts as none
    EXPECT_EQ(view_state(a), view_state(b));
    a.droppable = true;
    EXPECT_NE(view_state(a), view_state(b));
}

} // namespace
} // namespace brask::app
