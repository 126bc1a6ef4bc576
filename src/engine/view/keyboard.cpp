// Keyboard play on the board: the cursor moves between slots and along fans, Shift and Space select runs
// of cards, and Return clicks, double-clicks or moves the selection onto the cursor's slot.
#include <cstdlib>

#include "engine/view/board_view.h"

namespace brask::engine {

namespace {

// The index of the slot's top card, or -1 for an empty slot (size 0 minus 1), which is the value
// KeyboardCursor uses for an empty slot.
std::int32_t top_card(const Slot& slot) {
    return clamp_i32(static_cast<std::int64_t>(slot.cards.size()) - 1);
}

} // namespace

// Handles one keyboard command and returns the sound to play and whether the game has a delayed
// call pending. Keys are ignored before a layout has given a card size, on a board without slots,
// and while a pointer press or drag is in progress.
InputResult BoardView::key(BoardGame& game, BoardKey key, bool shift, bool control) {
    InputResult result;
    if (card_width < 1 || card_height < 1 || game.board().slots.empty() || press_state != PressState::Idle)
        return result;
    validate(game.board());

    switch (key) {
    case BoardKey::Left: move_cursor(game, CursorMove::Horizontal, -1, shift, control); break;
    case BoardKey::Right: move_cursor(game, CursorMove::Horizontal, 1, shift, control); break;
    case BoardKey::Up: move_cursor(game, CursorMove::Vertical, -1, shift, control); break;
    case BoardKey::Down: move_cursor(game, CursorMove::Vertical, 1, shift, control); break;
    case BoardKey::Home: move_cursor(game, CursorMove::Ends, -1, shift, control); break;
    case BoardKey::End: move_cursor(game, CursorMove::Ends, 1, shift, control); break;
    case BoardKey::PageUp: move_cursor(game, CursorMove::Page, -1, shift, control); break;
    case BoardKey::PageDown: move_cursor(game, CursorMove::Page, 1, shift, control); break;

    case BoardKey::Space: {
        // Space with no cursor does nothing. On an empty slot (card -1) it only shows the cursor.
        if (!cursor) break;
        cursor->visible = true;
        if (cursor->card < 0) break;
        auto slot = cursor->slot;
        auto card = static_cast<std::size_t>(cursor->card);
        // Space on the first card of the highlighted selection clears it. Otherwise a new
        // selection starts there only if the game allows picking up from the cursor's card. The
        // slot index is checked again because the rule may change the board.
        if (selection && selection->highlighted && selection->slot == slot && selection->card == card) {
            selection.reset();
        } else if (game.button_pressed(slot, card) && slot < game.board().slots.size()) {
            selection = Selection{slot, card, game.board().slots[slot].cards.size(), true};
        }
        break;
    }

    case BoardKey::Activate: {
        if (!cursor) break;
        // The first Activate only reveals a hidden cursor; the next one acts.
        if (!cursor->visible) {
            cursor->visible = true;
            break;
        }
        game.start_clock();
        std::size_t slot = cursor->slot;
        // Control+Return double-clicks the slot. A plain Return clicks it, and a click the game
        // accepts plays the click sound.
        if (control) {
            game.double_click(slot);
        } else if (game.click(slot)) {
            result.sound = sound_click;
        } else {
            // The refused click may still have changed the board; act only on what is there now.
            validate(game.board());
            const auto& slots = game.board().slots;
            // Moving the selection here needs the cursor on the slot's top card. An empty slot
            // also qualifies, since both values are -1 there.
            bool on_top = cursor && cursor->slot == slot && cursor->card == top_card(slots[slot]);
            if (selection && on_top) {
                // The selection is saved so that a failed move restores it, highlighted, whatever
                // click_to_move did to it.
                Selection saved = *selection;
                if (click_to_move(game, slot, result)) {
                    // After a move the cursor sits on the target slot's new top card, if that slot
                    // still exists.
                    if (slot < game.board().slots.size())
                        cursor = KeyboardCursor{slot, top_card(game.board().slots[slot]), true};
                } else {
                    selection = saved;
                    selection->highlighted = true;
                    validate(game.board());
                }
            }
        }
        result.delayed_call_pending = game.delayed_call_pending();
        break;
    }

    case BoardKey::SelectAll: {
        std::optional<std::size_t> lowest;
        // Selects the longest run the game lets the player pick up from the cursor's slot. With no
        // such run, or on an empty slot, the selection is cleared.
        if (cursor && cursor->card >= 0) lowest = longest_pickup(game, cursor->slot);
        if (lowest && cursor->slot < game.board().slots.size())
            selection = Selection{cursor->slot, *lowest, game.board().slots[cursor->slot].cards.size(), true};
        else
            selection.reset();
        break;
    }

    case BoardKey::DeselectAll: selection.reset(); break;
    }
    return result;
}

// Asks the game about positions from the top down and returns the lowest position of the unbroken
// allowed run. It returns nothing when the top card itself cannot be picked up. Example: 5 cards
// with positions 4, 3 and 2 allowed and 1 refused give 2. The slot index must be valid on entry.
std::optional<std::size_t> BoardView::longest_pickup(BoardGame& game, std::size_t slot) {
    std::optional<std::size_t> lowest;
    // The condition i-- > 0 runs i from size - 1 down to 0 without unsigned wrap-around, and an
    // empty slot asks nothing.
    for (std::size_t i = game.board().slots[slot].cards.size(); i-- > 0;) {
        if (!game.button_pressed(slot, i)) break;
        lowest = i;
        // The rule may change the board while answering; never ask past what is there.
        if (slot >= game.board().slots.size() || i > game.board().slots[slot].cards.size()) break;
    }
    return lowest;
}

// Moves the cursor for one movement key and reports whether it moved. With no cursor yet, the key
// only places one. Left puts it on the last slot and Right on the first. Home and End go to their
// own end, and vertical and page keys go to the first slot.
bool BoardView::move_cursor(BoardGame& game, CursorMove kind, int direction, bool shift, bool control) {
    const Board& board = game.board();
    if (!cursor) {
        int towards = kind == CursorMove::Horizontal ? -direction : kind == CursorMove::Ends ? direction : -1;
        cursor_to_end(board, towards);
        return true;
    }

    bool moved = false;
    const Slot& slot = board.slots[cursor->slot];
    switch (kind) {
    case CursorMove::Horizontal:
        // Shift+Left/Right extends the selection along a sideways fan. Without Control, a sideways
        // fan is walked card by card, and the cursor leaves for the neighbouring slot only at its
        // end.
        if (shift) {
            moved = extend_selection(game, direction, true);
        } else if (!control && fans_right(slot.expansion) && move_within_fan(board, direction)) {
            moved = true;
        } else {
            auto count = static_cast<std::int64_t>(board.slots.size());
            // Neighbours wrap around, and the double modulo keeps the index non-negative. Example:
            // Left from slot 0 of 5 gives (-1 % 5 + 5) % 5 = 4.
            auto index = static_cast<std::size_t>(((static_cast<std::int64_t>(cursor->slot) + direction) % count + count) % count);
            const Slot& to = board.slots[index];
            std::int32_t card = top_card(to);
            // Entering a sideways fan moving right lands on its first shown card, so Right then
            // walks along it. Entering from the other side lands on the top card.
            if (fans_right(to.expansion) && direction > 0 && !to.cards.empty())
                card = static_cast<std::int32_t>(slot_fan(to).first_visible(to.cards.size()));
            cursor = KeyboardCursor{index, card, true};
            moved = true;
        }
        break;
    case CursorMove::Vertical:
        if (shift) {
            moved = extend_selection(game, direction, false);
        } else {
            // Up and Down step within a downward fan unless Control is held. Page keys always jump
            // to another slot, and Shift+Page does nothing.
            move_vertical(board, direction, !control);
            moved = true;
        }
        break;
    case CursorMove::Page:
        if (!shift) {
            move_vertical(board, direction, false);
            moved = true;
        }
        break;
    case CursorMove::Ends:
        // Control+Home/End goes to the first or last slot. Shift+Home selects the longest pick-up
        // run and puts the cursor on its lowest card. Shift+End clears a selection in this slot
        // that starts at or above the cursor, and sends the cursor to the top card.
        if (control) {
            cursor_to_end(board, direction);
            moved = true;
        } else if (shift && direction < 0) {
            std::optional<std::size_t> lowest;
            if (cursor->card >= 0) lowest = longest_pickup(game, cursor->slot);
            const auto& slots = game.board().slots;
            if (lowest && cursor->slot < slots.size()) {
                selection = Selection{cursor->slot, *lowest, slots[cursor->slot].cards.size(), true};
                cursor->card = static_cast<std::int32_t>(*lowest);
                moved = true;
            } else {
                selection.reset();
            }
        } else if (shift) {
            if (selection && selection->slot == cursor->slot &&
                static_cast<std::int64_t>(selection->card) >= cursor->card) {
                selection.reset();
                cursor->card = top_card(slot);
                moved = true;
            }
        } else if (cursor->card >= 0) {
            // Over the face-down cards first, then over the face-up run that follows, within the fan.
            auto first = static_cast<std::int64_t>(slot_fan(slot).first_visible(slot.cards.size()));
            std::int64_t top = top_card(slot);
            std::int64_t at = cursor->card;
            // The next step must stay within the shown cards and land on the given face. Example:
            // shown face-down cards at 2 and 3, face-up cards 4 to 7, cursor at 2, End. The first
            // loop stops at 3 and the second at 7.
            auto next_is = [&](bool face_up) {
                std::int64_t next = at + direction;
                return next >= first && next <= top && slot.cards[static_cast<std::size_t>(next)].face_up == face_up;
            };
            while (next_is(false)) at += direction;
            while (next_is(true)) at += direction;
            // A cursor below the fan's first shown card is raised to it.
            if (at < first) at = first;
            moved = at != cursor->card;
            cursor->card = static_cast<std::int32_t>(at);
        }
        break;
    }
    // Any movement key makes the cursor visible, even when it did not move.
    if (cursor) cursor->visible = true;
    return moved;
}

// For a direction below 1, puts the cursor on the first slot's first shown card (-1 when the slot
// is empty). Otherwise it goes on the last slot's top card. Does nothing on a board without slots.
void BoardView::cursor_to_end(const Board& board, int direction) {
    if (board.slots.empty()) return;
    if (direction < 1) {
        const Slot& first = board.slots.front();
        std::int32_t card = first.cards.empty() ? -1 : static_cast<std::int32_t>(slot_fan(first).first_visible(first.cards.size()));
        cursor = KeyboardCursor{0, card, true};
    } else {
        cursor = KeyboardCursor{board.slots.size() - 1, top_card(board.slots.back()), true};
    }
}

// Steps the cursor one card along its slot's shown cards. It returns false and leaves the cursor
// alone on an empty slot, or when the step would leave the range from the first shown card to the
// top card.
bool BoardView::move_within_fan(const Board& board, int direction) {
    if (!cursor || cursor->slot >= board.slots.size()) return false;
    const Slot& slot = board.slots[cursor->slot];
    std::int64_t next = std::int64_t{cursor->card} + direction;
    auto first = static_cast<std::int64_t>(slot_fan(slot).first_visible(slot.cards.size()));
    if (cursor->card < 0 || next < first || next > top_card(slot)) return false;
    cursor->card = static_cast<std::int32_t>(next);
    cursor->visible = true;
    return true;
}

// With fan_step, a downward fan is first walked card by card. Otherwise the cursor goes to the
// nearest slot in slot order, in the given direction, whose fan overlaps this one horizontally.
// Failing that, the search wraps from the far end back towards this slot. With no overlap
// anywhere, the cursor is re-placed on its own slot.
void BoardView::move_vertical(const Board& board, int direction, bool fan_step) {
    const auto& slots = board.slots;
    const std::size_t from = cursor->slot;
    if (fan_step && fans_down(slots[from].expansion) && move_within_fan(board, direction)) return;

    FanLayout here = slot_fan(slots[from]);
    const std::int64_t left = here.x;
    // Overlap includes fans that only touch at an edge.
    const std::int64_t right = left + here.width;
    auto overlaps = [&](std::size_t i) {
        FanLayout fan = slot_fan(slots[i]);
        return fan.x <= right && std::int64_t{fan.x} + fan.width >= left;
    };
    const auto count = static_cast<std::int64_t>(slots.size());
    std::size_t to = from;
    bool found = false;
    for (std::int64_t i = static_cast<std::int64_t>(from) + direction; i >= 0 && i < count; i += direction) {
        if (overlaps(static_cast<std::size_t>(i))) {
            to = static_cast<std::size_t>(i);
            found = true;
            break;
        }
    }
    if (!found) {
        for (std::int64_t i = direction > 0 ? 0 : count - 1; i != static_cast<std::int64_t>(from); i += direction) {
            if (overlaps(static_cast<std::size_t>(i))) {
                to = static_cast<std::size_t>(i);
                break;
            }
        }
    }

    const Slot& target_slot = slots[to];
    std::int32_t card = top_card(target_slot);
    // Moving down into a downward fan lands on its first shown card; every other move lands on the
    // top card.
    if (fans_down(target_slot.expansion) && direction > 0 && !target_slot.cards.empty())
        card = static_cast<std::int32_t>(slot_fan(target_slot).first_visible(target_slot.cards.size()));
    cursor = KeyboardCursor{to, card, true};
}

// Grows or shrinks the selection by one card along the cursor's fan, sideways or downwards to
// match the key, and moves the cursor with it. A new selection starts only from the top card with
// Shift+Left or Shift+Up. An existing selection in this slot moves its first card by the
// direction. Stepping past the top card clears the selection. Stepping below the first shown card,
// or onto a card the game refuses, changes nothing.
bool BoardView::extend_selection(BoardGame& game, int direction, bool sideways) {
    const Board& board = game.board();
    const std::size_t index = cursor->slot;
    const Slot& slot = board.slots[index];
    if (sideways ? !fans_right(slot.expansion) : !fans_down(slot.expansion)) return false;

    const std::int64_t top = top_card(slot);
    std::int64_t first;
    if (selection && selection->slot == index) {
        first = static_cast<std::int64_t>(selection->card) + direction;
        // The new first card must stay within one of the cursor. Example: selection and cursor at
        // 4 with direction -1 give 3.
        if (std::llabs(first - cursor->card) > 1) return false;
    } else if (direction == -1 && cursor->card == top && top >= 0) {
        first = top;
    } else {
        return false;
    }
    if (first < static_cast<std::int64_t>(slot_fan(slot).first_visible(slot.cards.size()))) return false;
    if (first > top) {
        selection.reset();
        return true;
    }
    // The slot index is checked again after the rule answers, since the rule may change the board.
    if (!game.button_pressed(index, static_cast<std::size_t>(first)) || index >= game.board().slots.size())
        return false;
    selection = Selection{index, static_cast<std::size_t>(first), game.board().slots[index].cards.size(), true};
    move_within_fan(game.board(), direction);
    return true;
}

} // namespace brask::engine
