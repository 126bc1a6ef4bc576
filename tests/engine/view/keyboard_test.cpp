/*
 * Drives the board view's key handler over the fixture board and checks where the keyboard cursor
 * and the selection land. Tests set the cursor directly, press keys through the helper, and
 * compare the cursor's slot, card and visibility; card -1 stands for the empty slot 2. The fake
 * game's predicates decide which cards may be picked and where runs may drop, and its call log,
 * clock flag and undo stack show what the view asked and committed.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace brask::engine {
namespace {

using testing::down;
using testing::make_slot;
using testing::up;
using testing::ViewFixture;

struct KeyboardTest : ::testing::Test, ViewFixture {
    // Every key goes to the fixture's fake game, so its predicates and call log apply to it.
    InputResult key(BoardKey k, bool shift = false, bool control = false) { return view.key(game, k, shift, control); }
    // place writes the cursor without any key handling, so a test can set a hidden cursor or one
    // pointing at a slot or card that no longer exists.
    void place(std::size_t slot, std::int32_t card, bool visible = true) { view.cursor = KeyboardCursor{slot, card, visible}; }
    // Slot 3 becomes a fan of five face-up cards.
    void long_fan() {
        game.live.slots[3].cards = {up(1, 1), up(2, 1), up(3, 1), up(4, 1), up(5, 1)};
    }
};

struct FirstKeyCase {
    BoardKey key;
    KeyboardCursor cursor;
};

TEST_F(KeyboardTest, FirstKeyPlacesTheCursorAtAnEnd) {
    const FirstKeyCase cases[] = {
        {BoardKey::Right, {0, 0, true}},  {BoardKey::Up, {0, 0, true}},       {BoardKey::Down, {0, 0, true}},
        {BoardKey::PageUp, {0, 0, true}}, {BoardKey::PageDown, {0, 0, true}}, {BoardKey::Home, {0, 0, true}},
        {BoardKey::Left, {3, 0, true}},   {BoardKey::End, {3, 0, true}},
    };
    // Keys towards the start place a first cursor on slot 0, Left and End on the last slot 3;
    // either way on card 0, not the top card.
    for (const FirstKeyCase& c : cases) {
        // A fresh fixture per case, so that each key meets a view with no cursor yet.
        ViewFixture f;
        f.view.key(f.game, c.key, false, false);
        EXPECT_EQ(f.view.cursor, c.cursor) << static_cast<int>(c.key);
    }
}

TEST_F(KeyboardTest, HorizontalMovesWrap) {
    place(3, 0);
    // From slot 3 Right wraps round to slot 0 on its top card 4, and Left wraps back to slot 3's
    // only card; two more Lefts pass slot 2 and reach slot 1's top card 1, and Right from there
    // lands on the empty slot 2 as card -1.
    key(BoardKey::Right);
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 4, true}));
    key(BoardKey::Left);
    EXPECT_EQ(view.cursor, (KeyboardCursor{3, 0, true}));
    key(BoardKey::Left);
    key(BoardKey::Left);
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 1, true}));
    key(BoardKey::Right);
    EXPECT_EQ(view.cursor, (KeyboardCursor{2, -1, true}));
}

TEST_F(KeyboardTest, SidewaysFansAreWalkedBeforeLeavingTheSlot) {
    // Slot 1 becomes a sideways fan of four cards showing the last three, so its first visible
    // card is 1.
    game.live.slots[1] = make_slot(2, 0, {up(1), up(2), up(3), up(4)}, SlotExpansion::PartiallyExpandedRight, 3);
    place(0, 4);
    key(BoardKey::Right);  // lands on the first visible card when moving right
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 1, true}));
    key(BoardKey::Right);
    key(BoardKey::Right);
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 3, true}));
    key(BoardKey::Right);
    EXPECT_EQ(view.cursor, (KeyboardCursor{2, -1, true}));
    key(BoardKey::Left);  // and on the top card when moving left
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 3, true}));
    key(BoardKey::Left, false, true);  // Control leaves the fan at once
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 4, true}));
}

TEST_F(KeyboardTest, UpAndDownThroughFansAndSlots) {
    long_fan();
    // Slot 3 lies below slot 1, so Up off slot 3's first card reaches slot 1 and Down from slot 1
    // comes back.
    place(3, 2);
    key(BoardKey::Up);
    EXPECT_EQ(view.cursor, (KeyboardCursor{3, 1, true}));
    key(BoardKey::Up);
    EXPECT_EQ(view.cursor, (KeyboardCursor{3, 0, true}));
    key(BoardKey::Up);  // leaves for the nearest earlier slot that overlaps, on its top card
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 1, true}));
    key(BoardKey::Down);  // onto the first visible card of a fan below
    EXPECT_EQ(view.cursor, (KeyboardCursor{3, 0, true}));
    key(BoardKey::Down);
    EXPECT_EQ(view.cursor, (KeyboardCursor{3, 1, true}));
    key(BoardKey::Up, false, true);  // Control leaves at once
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 1, true}));
    place(3, 2);
    key(BoardKey::PageUp);  // Page keys never walk a fan
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 1, true}));
    key(BoardKey::PageUp);  // nothing above: scanning again from the other end finds slot 3
    EXPECT_EQ(view.cursor, (KeyboardCursor{3, 4, true}));
    place(0, 4);
    key(BoardKey::PageDown);  // no slot overlaps slot 0: the cursor stays in it
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 0, true}));
}

TEST_F(KeyboardTest, HomeAndEndStepOverFaceDownThenFaceUpCards) {
    // Three face-down cards then four face-up ones: End goes to the top card 6, Home first to the
    // lowest face-up card 3, then on to card 0.
    game.live.slots[0].cards = {down(1), down(2), down(3), up(4), up(5), up(6), up(7)};
    place(0, 0);
    key(BoardKey::End);
    EXPECT_EQ(view.cursor->card, 6);
    key(BoardKey::Home);
    EXPECT_EQ(view.cursor->card, 3);
    key(BoardKey::Home);
    EXPECT_EQ(view.cursor->card, 0);
    key(BoardKey::End, false, true);  // Control goes to the last slot
    EXPECT_EQ(view.cursor, (KeyboardCursor{3, 0, true}));
    key(BoardKey::Home, false, true);
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 0, true}));
}

TEST_F(KeyboardTest, SpaceSelectsAndDeselects) {
    // Only positions 2 and up may be picked: the cursor at card 1 is refused, at card 3 the run
    // from 3 to the slot's end 5 is taken.
    game.may_pick = [](std::size_t, std::size_t position) { return position >= 2; };
    place(0, 1, false);
    key(BoardKey::Space);  // refused: only shows the cursor
    EXPECT_FALSE(view.selection);
    EXPECT_TRUE(view.cursor->visible);
    place(0, 3);
    key(BoardKey::Space);
    EXPECT_EQ(view.selection, (Selection{0, 3, 5, true}));
    key(BoardKey::Space);
    EXPECT_FALSE(view.selection);
    // Space on the empty slot selects nothing, and a second Space at card 3 above had already
    // dropped the selection.
    place(2, -1);
    key(BoardKey::Space);  // an empty slot: nothing
    EXPECT_FALSE(view.selection);
}

TEST_F(KeyboardTest, ActivateClicksOrMovesTheSelection) {
    // Only slot 1 accepts drops.
    game.may_drop = [](std::size_t, std::size_t end, const std::vector<Card>&) { return end == 1; };
    place(0, 4, false);
    EXPECT_EQ(key(BoardKey::Activate), InputResult{});  // a hidden cursor is only shown
    EXPECT_TRUE(view.cursor->visible);
    EXPECT_TRUE(game.calls.empty());
    EXPECT_FALSE(game.clock_started);

    // Space selects slot 0's top card; Activate on slot 1 moves it there, starts the clock,
    // commits one undo entry, puts the cursor on the new top card 2 and drops the selection, while
    // a delayed call is reported pending.
    key(BoardKey::Space);
    place(1, 1);
    game.delayed = true;
    EXPECT_EQ(key(BoardKey::Activate), (InputResult{"click", true}));
    EXPECT_TRUE(game.clock_started);
    EXPECT_EQ(game.live.slots[1].cards.size(), 3u);
    EXPECT_EQ(view.cursor, (KeyboardCursor{1, 2, true}));
    EXPECT_FALSE(view.selection);
    EXPECT_EQ(game.undo.size(), 1u);

    // Refused: the selection is put back as it was.
    place(0, 3);
    key(BoardKey::Space);
    place(3, 0);
    // Slot 3 refuses the drop: no sound, slot 0 keeps its four cards and undo still holds only the
    // first move.
    EXPECT_EQ(key(BoardKey::Activate).sound, std::nullopt);
    EXPECT_EQ(view.selection, (Selection{0, 3, 4, true}));
    EXPECT_EQ(game.live.slots[0].cards.size(), 4u);
    EXPECT_EQ(game.undo.size(), 1u);
}

TEST_F(KeyboardTest, ActivateWithControlDoubleClicks) {
    // Control makes Activate a double click: only that is logged and the result is empty, though
    // on_click would accept; plain Activate afterwards clicks with a sound.
    game.on_click = [](std::size_t) { return true; };
    place(1, 1);
    EXPECT_EQ(key(BoardKey::Activate, false, true), InputResult{});
    EXPECT_EQ(game.calls, std::vector<std::string>{"double 1"});
    EXPECT_EQ(key(BoardKey::Activate).sound, "click");
}

TEST_F(KeyboardTest, SelectAllTakesTheLongestRun) {
    game.may_pick = [](std::size_t, std::size_t position) { return position >= 2; };
    place(0, 4);
    // SelectAll takes the longest pickable run, 2 to 5, and leaves the cursor on card 4.
    key(BoardKey::SelectAll);
    EXPECT_EQ(view.selection, (Selection{0, 2, 5, true}));
    EXPECT_EQ(view.cursor->card, 4);
    key(BoardKey::DeselectAll);
    EXPECT_FALSE(view.selection);
    key(BoardKey::Home, true);  // Shift with Home selects the run and moves the cursor to it
    EXPECT_EQ(view.selection, (Selection{0, 2, 5, true}));
    EXPECT_EQ(view.cursor->card, 2);
    key(BoardKey::End, true);  // Shift with End drops it again
    EXPECT_FALSE(view.selection);
    EXPECT_EQ(view.cursor->card, 4);
    place(2, -1);
    // With the cursor on the empty slot 2, SelectAll clears an existing selection instead of
    // selecting.
    view.selection = Selection{0, 2, 5, true};
    key(BoardKey::SelectAll);
    EXPECT_FALSE(view.selection);
}

TEST_F(KeyboardTest, ShiftGrowsAndShrinksTheSelectionAlongAFan) {
    long_fan();
    place(3, 4);
    // Shift with Up from card 4 selects 4 to 5 and moves to 3; again, 3 to 5 with the cursor on 2.
    // Shift with Down from 3 shrinks it to 4 to 5, then to nothing.
    key(BoardKey::Up, true);
    EXPECT_EQ(view.selection, (Selection{3, 4, 5, true}));
    EXPECT_EQ(view.cursor->card, 3);
    key(BoardKey::Up, true);
    EXPECT_EQ(view.selection, (Selection{3, 3, 5, true}));
    EXPECT_EQ(view.cursor->card, 2);
    key(BoardKey::Down);
    EXPECT_EQ(view.cursor->card, 3);
    key(BoardKey::Down, true);
    EXPECT_EQ(view.selection, (Selection{3, 4, 5, true}));
    EXPECT_EQ(view.cursor->card, 4);
    key(BoardKey::Down, true);
    EXPECT_FALSE(view.selection);
    key(BoardKey::Left, true);  // the slot does not fan sideways
    EXPECT_FALSE(view.selection);
}

TEST_F(KeyboardTest, KeysWaitForThePointerAndTheLayout) {
    // The press lands on slot 0, card 2 ((70 - 4) / 29 = 2.3); while it is held, Right leaves the
    // cursor hidden on that card.
    view.press(game, 50, 70, 1, false);
    key(BoardKey::Right);
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 2, false}));
    view.release(game, 50, 70);

    // A view that was never laid out ignores keys and gets no cursor.
    BoardView fresh;
    fresh.key(game, BoardKey::Right, false, false);
    EXPECT_FALSE(fresh.cursor);

    // With no slots the key changes nothing: the cursor from the press stays as it was.
    game.live.slots.clear();
    key(BoardKey::Right);
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 2, false}));
}

TEST_F(KeyboardTest, StaleCursorIsCorrectedFirst) {
    place(0, 4);
    // Shrinking slot 0 to two cards leaves the cursor past the top; Space first moves it onto the
    // top card 1 and shows it.
    game.live.slots[0].cards.resize(2);
    key(BoardKey::Space);
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 1, true}));
    // Slot 9 does not exist, so Right places the cursor as on a first key, on slot 0 card 0.
    place(9, 0);
    key(BoardKey::Right);  // the cursor's slot is gone: placed afresh
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 0, true}));
}

} // namespace
} // namespace brask::engine
