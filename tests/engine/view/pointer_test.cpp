/*
 * Drives BoardView with scripted presses, motions, releases, long presses and cancels over the
 * shared fixture board, then checks the press state, the drag, the selection, the peek, the
 * keyboard cursor, the pointer shape and the calls recorded by the fake game. Table-driven tests
 * build a fresh ViewFixture per case so no state carries from one case to the next. Time advances
 * only through advance(), which sets the double-click windows. A drag needs a press that reached
 * PickUp followed by a motion past the threshold, and a drop or a click happens on release.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace brask::engine {
namespace {

using testing::up;
using testing::ViewFixture;

// Answers whether the fake game recorded this exact call string at any point since the calls were
// last cleared.
struct PointerTest : ::testing::Test, ViewFixture {
    bool called(const std::string& call) const {
        return std::find(game.calls.begin(), game.calls.end(), call) != game.calls.end();
    }
};

// One row of the drag-threshold table: the view scale, whether the press is a touch, the pointer
// offset from the press point, and whether that offset should start a drag.
struct ThresholdCase {
    float scale;
    bool touch;
    std::int32_t dx, dy;
    bool drags;
};

TEST_F(PointerTest, DragThresholdFollowsScaleAndTouch) {
    // The rows show the threshold is 8 pixels times the scale for the mouse and 12 times the scale
    // for touch, and that it is passed only by a larger offset (9 drags at scale 1, 8 does not).
    // The case (18, 18) at scale 1.5 with touch does not drag, so the offset is judged per axis
    // and not by its diagonal length, which would be about 25.
    const ThresholdCase cases[] = {
        {1.0f, false, 8, 0, false}, {1.0f, false, 9, 0, true},   {1.0f, false, 0, -8, false},
        {1.0f, false, 0, -9, true}, {1.5f, false, 12, 0, false}, {1.5f, false, 13, 0, true},
        {1.0f, true, 12, 0, false}, {1.0f, true, 0, 13, true},   {1.5f, true, 18, 18, false},
        {1.5f, true, -19, 0, true},
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " touch " << c.touch << " " << c.dx << "," << c.dy);
        ViewFixture f;
        f.view.scale = c.scale;
        // The point (50, 70) lies on card 2 of slot 0, whose fan starts at (46, 4) and steps 29
        // pixels per card, so card 2 spans y 62 upwards.
        f.view.press(f.game, 50, 70, 1, c.touch);
        ASSERT_EQ(f.view.press_state, PressState::PickUp);
        f.view.motion(f.game, 50 + c.dx, 70 + c.dy);
        EXPECT_EQ(f.view.press_state == PressState::Dragging, c.drags);
        EXPECT_EQ(f.view.drag.has_value(), c.drags);
        // Slot 0 holds five cards, and a drag from card 2 lifts cards 2 to 4 out of the live
        // board, leaving two.
        EXPECT_EQ(f.game.live.slots[0].cards.size(), c.drags ? 2u : 5u);
    }
}

TEST_F(PointerTest, DragTakesTheCardsAndKeepsThePressedPoint) {
    view.press(game, 50, 70, 1, false);
    view.motion(game, 59, 70);
    ASSERT_TRUE(view.drag);
    EXPECT_EQ(view.drag->cards, (std::vector<Card>{up(3), up(4), up(5)}));
    EXPECT_EQ(view.drag->source, 0u);
    EXPECT_EQ(view.drag->expansion, SlotExpansion::Expanded);
    // The drag keeps the picked card's top-left corner (46, 4 + 2 × 29 = 62) and the press point's
    // offset inside it, (50 − 46, 70 − 62) = (4, 8).
    EXPECT_EQ((std::pair{view.drag->x, view.drag->y}), (std::pair{46, 62}));
    EXPECT_EQ((std::pair{view.drag->grab_x, view.drag->grab_y}), (std::pair{4, 8}));
    ASSERT_TRUE(game.pending);
    EXPECT_EQ(game.pending->slots[0].cards.size(), 5u);  // recorded before the cards moved
    EXPECT_FALSE(view.selection);
    EXPECT_EQ(view.pointer_shape, PointerShape::Grabbing);

    view.motion(game, 200, 300);
    // Each later motion places the cards at the pointer minus the grab offset: (200 − 4, 300 − 8)
    // = (196, 292).
    EXPECT_EQ((std::pair{view.drag->x, view.drag->y}), (std::pair{196, 292}));
}

// One double-click scenario: two press points, the delay between the first release and the second
// press, the input kind, and whether the second press should fire a double click.
struct DoubleClickCase {
    const char* name;
    std::int32_t x1, y1, x2, y2;
    int gap_ms;
    bool touch;
    bool double_click;
};

TEST_F(PointerTest, DoubleClickTimingAndConditions) {
    // The window is 400 ms for the mouse and 500 ms for touch, inclusive. A small shift inside the
    // same card still counts, but a different card of the same slot does not. An empty slot pairs
    // with itself at any point inside it, but not with a card pressed before it.
    const DoubleClickCase cases[] = {
        {"same card 400 ms", 50, 70, 52, 72, 400, false, true},
        {"same card 401 ms", 50, 70, 50, 70, 401, false, false},
        {"touch 500 ms", 50, 70, 50, 70, 500, true, true},
        {"touch 501 ms", 50, 70, 50, 70, 501, true, false},
        {"other card of the slot", 50, 70, 50, 100, 100, false, false},
        {"lowest card, then an empty slot", 50, 10, 600, 10, 100, false, false},
        {"same empty slot", 600, 10, 620, 40, 100, false, true},
    };
    for (const DoubleClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f;
        f.view.press(f.game, c.x1, c.y1, 1, c.touch);
        f.view.release(f.game, c.x1, c.y1);
        f.advance(c.gap_ms);
        // Clearing the calls makes front() the first call of the second press, so only a double
        // click that press fired is seen.
        f.game.calls.clear();
        f.view.press(f.game, c.x2, c.y2, 1, c.touch);
        bool doubled = !f.game.calls.empty() && f.game.calls.front().starts_with("double");
        EXPECT_EQ(doubled, c.double_click);
        if (c.double_click) {
            EXPECT_EQ(f.view.press_state, PressState::Idle);
        }
    }
}

TEST_F(PointerTest, ThirdPressStartsANewPair) {
    // With delayed set, the fake game reports its double-click action as delayed, which the press
    // result carries in its second field.
    game.delayed = true;
    std::vector<InputResult> results;
    for (int i = 0; i < 4; ++i) {
        results.push_back(view.press(game, 50, 70, 1, false));
        view.release(game, 50, 70);
        advance(100);
    }
    // Four presses 100 ms apart form two pairs, (1, 2) and (3, 4), so the third press does not
    // pair with the second.
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "double 0"), 2);
    EXPECT_EQ(results[1], (InputResult{std::nullopt, true}));  // the pair's second press reports the delayed call
    // The third press opens a new pair and reports nothing.
    EXPECT_EQ(results[2], InputResult{});
}

TEST_F(PointerTest, MousePressDuringAPressIsIgnored) {
    view.press(game, 50, 70, 1, false);
    game.calls.clear();
    advance(100);
    // A second mouse press while the first is still held returns an empty result, calls nothing
    // and leaves the press in PickUp.
    EXPECT_EQ(view.press(game, 50, 70, 1, false), InputResult{});
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(view.press_state, PressState::PickUp);
}

TEST_F(PointerTest, MiddleButtonIsADoubleClickAtOnce) {
    // Button 2 on slot 1's card fires the double-click action at once and ends the press, without
    // waiting for a second click.
    view.press(game, 330, 10, 2, false);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"double 1"}));
    EXPECT_EQ(view.press_state, PressState::Idle);
    EXPECT_EQ(view.pointer_shape, PointerShape::Grab);
    EXPECT_TRUE(game.clock_started);
    // It does not open a pair with the next primary press.
    view.press(game, 330, 10, 1, false);
    // The later primary press must not pair with the middle-button press, so the count stays at
    // one.
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "double 1"), 1);
}

TEST_F(PointerTest, PressBesideAllSlotsStartsTheClockAndClearsTheSelection) {
    view.selection = Selection{1, 0, 2, false};
    // The point (900, 580) lies outside every slot: the press still starts the game clock and
    // drops the selection, but calls no game action.
    view.press(game, 900, 580, 1, false);
    EXPECT_TRUE(game.clock_started);
    EXPECT_FALSE(view.selection);
    EXPECT_EQ(view.press_state, PressState::Idle);
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(PointerTest, PressBeforeTheFirstLayoutIsIgnored) {
    // A view that has never been laid out ignores presses and leaves the clock stopped.
    BoardView fresh;
    EXPECT_EQ(fresh.press(game, 50, 70, 1, false), InputResult{});
    EXPECT_FALSE(game.clock_started);
}

TEST_F(PointerTest, RefusedPickUpIsAPressThatCanStillClick) {
    // The game forbids every pick-up but accepts every click, so the press can only end as a
    // click.
    game.may_pick = [](std::size_t, std::size_t) { return false; };
    game.on_click = [](std::size_t) { return true; };
    view.press(game, 50, 10, 1, false);  // face-down card 0
    EXPECT_EQ(view.press_state, PressState::Pressed);
    EXPECT_FALSE(view.selection);
    view.motion(game, 90, 90);  // no drag from a refused press
    EXPECT_FALSE(view.drag);
    InputResult result = view.release(game, 60, 20);
    EXPECT_EQ(result.sound, "click");
    EXPECT_TRUE(called("click 0"));
    EXPECT_EQ(view.press_state, PressState::Idle);
}

TEST_F(PointerTest, ReleaseElsewhereDoesNotClick) {
    game.on_click = [](std::size_t) { return true; };
    view.press(game, 330, 10, 1, false);
    // The release lands on slot 2, away from the pressed slot 1, so the press ends with no click
    // on either slot and no sound.
    InputResult result = view.release(game, 600, 10);
    EXPECT_EQ(result, InputResult{});
    EXPECT_FALSE(called("click 1"));
    EXPECT_FALSE(called("click 2"));
}

TEST_F(PointerTest, RefusedDropReturnsTheCardsInOrder) {
    view.press(game, 50, 70, 1, false);
    view.motion(game, 59, 70);
    // The drag's corner is (594 − 4, 12 − 8) = (590, 4).
    view.motion(game, 594, 12);  // the first dragged card lies on the empty slot 2
    EXPECT_FALSE(view.droppable);
    // The fake game's default drop rule refuses. The lifted cards go back onto slot 0 in their
    // order, the pending snapshot is dropped and no undo entry is made, and the release plays
    // "slide".
    InputResult result = view.release(game, 594, 12);
    EXPECT_EQ(result.sound, "slide");
    EXPECT_EQ(game.live, testing::fixture_board());
    EXPECT_FALSE(game.pending);
    EXPECT_TRUE(game.undo.empty());
    EXPECT_FALSE(view.drag);
    EXPECT_EQ(view.press_state, PressState::Idle);
}

TEST_F(PointerTest, AcceptedDropCommitsTheMove) {
    game.may_drop = [](std::size_t, std::size_t end, const std::vector<Card>&) { return end == 2; };
    game.delayed = true;
    view.press(game, 50, 70, 1, false);
    view.motion(game, 59, 70);
    view.motion(game, 594, 12);
    EXPECT_TRUE(view.droppable);
    EXPECT_EQ(view.target, 2u);
    InputResult result = view.release(game, 594, 12);
    // An accepted drop plays "click", and with delayed set it also reports a delayed call. The
    // board before the drag becomes the single undo entry.
    EXPECT_EQ(result, (InputResult{"click", true}));
    EXPECT_EQ(game.live.slots[2].cards, (std::vector<Card>{up(3), up(4), up(5)}));
    EXPECT_EQ(game.live.slots[0].cards.size(), 2u);
    ASSERT_EQ(game.undo.size(), 1u);
    EXPECT_EQ(game.undo[0], testing::fixture_board());
    EXPECT_TRUE(called("after_move"));
    EXPECT_FALSE(view.droppable);
}

TEST_F(PointerTest, DropTargetByCentreThenCorners) {
    // The dragged card at (330, 50): its centre lies on slot 1, its lower-left corner on slot 3.
    game.may_drop = [](std::size_t, std::size_t end, const std::vector<Card>&) { return end == 3; };
    view.press(game, 50, 70, 1, false);
    view.motion(game, 59, 70);
    game.calls.clear();
    // The pointer at (334, 58) minus the grab offset (4, 8) puts the dragged card at (330, 50).
    view.motion(game, 334, 58);
    EXPECT_EQ((std::pair{view.drag->x, view.drag->y}), (std::pair{330, 50}));
    EXPECT_TRUE(view.droppable);
    EXPECT_EQ(view.target, 3u);
    // The rule is asked once about each slot under the card, however many corners lie on it.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"droppable 0 1", "droppable 0 3"}));
    EXPECT_EQ(view.release(game, 334, 58).sound, "click");
    // Slot 3 held one card before the three dragged cards landed on it.
    EXPECT_EQ(game.live.slots[3].cards.size(), 4u);

    // Without the droppable feature every corner's slot is eligible and the nearest reference point wins.
    ViewFixture f;
    f.game.feature = false;
    f.view.press(f.game, 50, 70, 1, false);
    f.view.motion(f.game, 59, 70);
    f.view.motion(f.game, 334, 58);
    // Here (330, 50) resolves to slot 1 even though the drop is not marked droppable. Lower on the
    // board, (330, 150) reaches slot 3, and (800, 450) touches no slot.
    EXPECT_EQ(f.view.drop_target(f.game, 330, 50), std::optional<std::size_t>(1));
    EXPECT_FALSE(f.view.droppable);
    EXPECT_EQ(f.view.drop_target(f.game, 330, 150), std::optional<std::size_t>(3));
    EXPECT_EQ(f.view.drop_target(f.game, 800, 450), std::nullopt);
}

TEST_F(PointerTest, ClickToMoveTriesTheMoveAtOnce) {
    view.click_to_move_mode = true;
    game.may_drop = [](std::size_t, std::size_t end, const std::vector<Card>&) { return end == 2; };
    // In click-to-move mode a press selects at once, highlighted, from the pressed card to the
    // slot's end: card 4 of a five-card slot gives first 4 and end 5.
    view.press(game, 50, 130, 1, false);  // card 4, the top card
    EXPECT_EQ(view.selection, (Selection{0, 4, 5, true}));
    EXPECT_EQ(view.press_state, PressState::Pressed);
    view.motion(game, 200, 300);
    EXPECT_FALSE(view.drag);  // no drags in click-to-move mode
    view.release(game, 200, 300);

    advance(1000);
    // With a selection held, a press on another slot asks the drop rule first. Slot 2 accepts, so
    // card 5 moves, an undo entry is made and the selection clears.
    InputResult moved = view.press(game, 600, 10, 1, false);
    EXPECT_EQ(moved.sound, "click");
    EXPECT_EQ(game.live.slots[2].cards, std::vector<Card>{up(5)});
    EXPECT_EQ(game.undo.size(), 1u);
    EXPECT_FALSE(view.selection);
    view.release(game, 600, 10);

    // Refused: the press goes on and selects where it landed.
    advance(1000);
    view.press(game, 50, 100, 1, false);  // card 3
    EXPECT_EQ(view.selection, (Selection{0, 3, 4, true}));
    view.release(game, 50, 100);
    advance(1000);
    // Slot 1 is refused by the rule, so nothing moves and no snapshot stays pending. The press
    // carries on and selects slot 1's top card, card 1 of two.
    InputResult refused = view.press(game, 330, 10, 1, false);
    EXPECT_EQ(refused.sound, std::nullopt);
    EXPECT_EQ(game.live.slots[0].cards.size(), 4u);
    EXPECT_EQ(view.selection, (Selection{1, 1, 2, true}));
    EXPECT_FALSE(game.pending);
    EXPECT_EQ(game.undo.size(), 1u);
}

TEST_F(PointerTest, ClickToMoveOntoTheCardBelowAndDeselect) {
    view.click_to_move_mode = true;
    game.may_drop = [](std::size_t start, std::size_t end, const std::vector<Card>&) { return start == end; };
    view.press(game, 50, 130, 1, false);  // select the top card 4
    view.release(game, 50, 130);
    advance(1000);
    // The card just below the selection, in its own slot, is a move onto that slot.
    EXPECT_EQ(view.press(game, 50, 100, 1, false).sound, "click");
    EXPECT_TRUE(called("released 0 0 1"));
    view.release(game, 50, 100);

    advance(1000);
    // With four cards in the slot, a press on covered face-up card 3 selects cards 3 to 4 (end 5).
    view.press(game, 50, 100, 1, false);  // select from card 3 (face up, covered)
    view.release(game, 50, 100);
    ASSERT_EQ(view.selection, (Selection{0, 3, 5, true}));
    advance(1000);
    view.press(game, 50, 100, 1, false);  // the selection's own first card: deselect and peek
    EXPECT_FALSE(view.selection);
    EXPECT_EQ(view.peek, (Peek{0, 3}));
    EXPECT_EQ(view.press_state, PressState::Peek);
    view.release(game, 50, 100);
    EXPECT_FALSE(view.peek);
}

struct PeekCase {
    const char* name;
    std::int32_t x, y;
    std::optional<Peek> peek;
};

TEST_F(PointerTest, OtherButtonPeeksAtCoveredFaceUpCards) {
    // Button 3 peeks only at a face-up card with another card on top of it. The top card, a
    // face-down card and a lone card show nothing.
    const PeekCase cases[] = {
        {"covered face-up card", 50, 70, Peek{0, 2}},
        {"top card", 50, 130, std::nullopt},
        {"face-down card", 50, 10, std::nullopt},
        {"single card", 330, 10, std::nullopt},
    };
    for (const PeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f;
        f.view.selection = Selection{1, 0, 2, false};
        // Each case starts with an unhighlighted selection on slot 1 so the test can see that a
        // peek press leaves it alone.
        f.view.press(f.game, c.x, c.y, 3, false);
        EXPECT_EQ(f.view.peek, c.peek);
        EXPECT_EQ(f.view.press_state, c.peek ? PressState::Peek : PressState::Idle);
        EXPECT_TRUE(f.view.selection);  // untouched
        f.view.release(f.game, c.x, c.y);
        EXPECT_FALSE(f.view.peek);
        EXPECT_TRUE(f.game.calls.empty());
    }
}

TEST_F(PointerTest, LongTouchPressPeeksWithoutAClick) {
    game.on_click = [](std::size_t) { return true; };
    view.press(game, 50, 70, 1, true);
    EXPECT_TRUE(view.selection);
    // A touch press still pending, before any motion or release, turns into a peek. The release
    // then ends the peek and does not click.
    EXPECT_TRUE(view.long_press(game));
    EXPECT_EQ(view.peek, (Peek{0, 2}));
    EXPECT_FALSE(view.selection);
    EXPECT_EQ(view.press_state, PressState::Peek);
    view.release(game, 50, 70);
    EXPECT_FALSE(view.peek);
    EXPECT_FALSE(called("click 0"));

    // Only a pending touch press is affected.
    EXPECT_FALSE(view.long_press(game));
    view.press(game, 50, 70, 1, false);
    // A mouse press, even while held, is not turned into a peek.
    EXPECT_FALSE(view.long_press(game));
}

TEST_F(PointerTest, TouchPressCancelsAPressInProgress) {
    view.press(game, 50, 70, 1, false);
    view.motion(game, 200, 200);
    ASSERT_TRUE(view.drag);
    advance(1000);
    // A touch press during a mouse drag puts the lifted cards back and drops the pending snapshot
    // before handling the new press, which picks up slot 1's top card unhighlighted.
    view.press(game, 330, 10, 1, true);
    EXPECT_FALSE(view.drag);
    EXPECT_EQ(game.live.slots[0].cards.size(), 5u);
    EXPECT_FALSE(game.pending);
    EXPECT_EQ(view.selection, (Selection{1, 1, 2, false}));
    EXPECT_EQ(view.press_state, PressState::PickUp);
}

TEST_F(PointerTest, CancelPutsTheDragBack) {
    view.press(game, 50, 70, 1, false);
    view.motion(game, 200, 200);
    // Cancelling mid-drag restores the fixture board and clears the drag, selection, drop
    // highlight and pointer shape.
    view.cancel_pointer(game);
    EXPECT_EQ(game.live, testing::fixture_board());
    EXPECT_FALSE(game.pending);
    EXPECT_FALSE(view.drag);
    EXPECT_FALSE(view.selection);
    EXPECT_FALSE(view.droppable);
    EXPECT_EQ(view.press_state, PressState::Idle);
    EXPECT_EQ(view.pointer_shape, PointerShape::Default);
}

TEST_F(PointerTest, DragFromAVanishedSlotIsDropped) {
    view.press(game, 330, 10, 1, false);
    view.motion(game, 400, 300);
    ASSERT_TRUE(view.drag);
    game.live.slots.resize(1);  // a delayed call replaced the board
    // The drag's source slot no longer exists, so the release discards the lifted cards with a
    // "slide" instead of putting them back, and the board keeps its single slot.
    EXPECT_EQ(view.release(game, 400, 300).sound, "slide");
    EXPECT_EQ(game.live.slots.size(), 1u);
    EXPECT_FALSE(game.pending);
}

TEST_F(PointerTest, StaleSelectionStartsNoDrag) {
    view.press(game, 50, 70, 1, false);
    game.live.slots[0].cards.pop_back();  // the slot shrank behind the view's back
    view.motion(game, 200, 200);
    // The selection now runs past the slot's end, so the motion starts no drag and ends the press.
    EXPECT_FALSE(view.drag);
    EXPECT_EQ(view.press_state, PressState::Idle);
}

TEST_F(PointerTest, PressMovesTheKeyboardCursorButKeepsItHidden) {
    view.press(game, 50, 70, 1, false);
    // A press moves the cursor to the pressed card, slot 0 card 2, but keeps it hidden.
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 2, false}));
    view.release(game, 50, 70);
    advance(1000);
    // A press on exactly the card the cursor already marks makes the cursor visible.
    view.press(game, 50, 70, 1, false);  // again on exactly the cursor's card: shown
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 2, true}));
    view.release(game, 50, 70);
    advance(1000);
    view.press(game, 600, 10, 1, false);  // stays visible, on the empty slot
    // On an empty slot the cursor's card index is −1, and visibility carries over.
    EXPECT_EQ(view.cursor, (KeyboardCursor{2, -1, true}));
}

struct HoverCase {
    std::int32_t x, y;
    PointerShape shape;
};

TEST_F(PointerTest, PointerShapeOverCards) {
    // Hovering shows Grab only over the top card of slot 0. A face-down card, the empty slot 2 and
    // the bare table show the default shape.
    const HoverCase cases[] = {{50, 130, PointerShape::Grab}, {50, 10, PointerShape::Default},
                               {600, 10, PointerShape::Default}, {900, 500, PointerShape::Default}};
    for (const HoverCase& c : cases) {
        view.motion(game, c.x, c.y);
        EXPECT_EQ(view.pointer_shape, c.shape) << c.x << "," << c.y;
    }
    game.may_pick = [](std::size_t, std::size_t) { return false; };
    // The pick-up is refused, so this press stays Pressed. During the press the shape is Grabbing
    // wherever the pointer goes.
    view.press(game, 330, 10, 1, false);
    view.motion(game, 50, 130);
    EXPECT_EQ(view.pointer_shape, PointerShape::Grabbing);
    view.release(game, 50, 130);
    EXPECT_EQ(view.pointer_shape, PointerShape::Grab);
}

TEST_F(PointerTest, ObservableStateTracksWhatIsDrawn) {
    ObservableState before = view.observable_state();
    view.press(game, 50, 70, 1, false);
    ObservableState pressed = view.observable_state();
    EXPECT_NE(pressed, before);
    EXPECT_TRUE(pressed.selection_present);
    view.motion(game, 200, 200);
    ObservableState dragging = view.observable_state();
    EXPECT_TRUE(dragging.drag_present);
    EXPECT_EQ(dragging.drag_cards, 3u);
    view.motion(game, 210, 200);
    // Moving an existing drag by ten pixels must leave the observable state equal, so the drag
    // position is not part of it.
    EXPECT_EQ(view.observable_state(), dragging);  // only the drag position moved
}

} // namespace
} // namespace brask::engine
