// Pointer input on the board: press, motion, release, long press and cancel, for mouse and touch; drags,
// double clicks, peeks at covered cards and click-to-move.
#include <array>
#include <cstdlib>

#include "engine/view/board_view.h"

namespace brask::engine {

namespace {

using std::chrono::milliseconds;

// Touch gets a longer double-click window and a larger drag threshold than the mouse; motion
// scales the thresholds by scale.
constexpr milliseconds mouse_double_click{400};
constexpr milliseconds touch_double_click{500};
constexpr float mouse_drag_threshold = 8.0f;
constexpr float touch_drag_threshold = 12.0f;

bool is_face_up(const std::vector<Slot>& slots, std::size_t slot, std::size_t card) {
    // Both indices are bounds-checked, so a stale hit reads as not face up rather than reading
    // past the end.
    return slot < slots.size() && card < slots[slot].cards.size() && slots[slot].cards[card].face_up;
}

// A face-up card with others on top of it: the only kind a peek shows.
bool covered_face_up(const std::vector<Slot>& slots, std::size_t slot, std::size_t card) {
    return is_face_up(slots, slot, card) && card + 1 < slots[slot].cards.size();
}

// Whether two presses fell on the same slot and card, or both on no slot.
bool same_place(const HitResult& a, const HitResult& b) {
    return a.found == b.found && (!a.found || a.slot == b.slot) && a.has_card == b.has_card &&
           (!a.has_card || a.card == b.card);
}

// Takes the cards from `first` to the top out of the slot.
std::vector<Card> take_cards(Slot& slot, std::size_t first) {
    // A first index at or past the end takes nothing and leaves the slot as it was.
    if (first >= slot.cards.size()) return {};
    std::vector<Card> taken(slot.cards.begin() + static_cast<std::ptrdiff_t>(first), slot.cards.end());
    slot.cards.resize(first);
    return taken;
}

} // namespace

BoardView::BoardView(ViewClock clock)
    : clock_(clock ? std::move(clock) : ViewClock(&std::chrono::steady_clock::now)) {
    // The first press compares against this time, so it needs a real instant.
    last_press.time = clock_();
}

void BoardView::end_peek() {
    // The press state is only reset when a peek was active, so ending no peek leaves a drag or
    // press alone.
    if (!peek) return;
    peek.reset();
    press_state = PressState::Idle;
}

void BoardView::validate(const Board& board) {
    const auto& slots = board.slots;
    // A change in the slot's card count is what marks a selection as stale.
    if (selection && (selection->slot >= slots.size() || slots[selection->slot].cards.size() != selection->card_count))
        selection.reset();
    if (cursor) {
        if (cursor->slot >= slots.size()) {
            cursor.reset();
        } else {
            auto n = static_cast<std::int64_t>(slots[cursor->slot].cards.size());
            // A card out of range moves to the top card; in an empty slot that is -1, which
            // draw_cursor treats as the whole slot.
            if (cursor->card < 0 || cursor->card > n - 1) cursor->card = clamp_i32(n - 1);
        }
    }
    // A peek whose card went away (a delayed call, an undo, a new deal) is dropped, never drawn past the end.
    if (peek && (peek->slot >= slots.size() || peek->card >= slots[peek->slot].cards.size())) peek.reset();
}

ObservableState BoardView::observable_state() const {
    ObservableState s;
    s.droppable = droppable;
    s.target = target;
    if (peek) {
        s.peek_active = true;
        s.peek_slot = peek->slot;
        s.peek_card = peek->card;
    }
    if (selection) {
        s.selection_present = true;
        s.selection_highlighted = selection->highlighted;
        s.selection_slot = selection->slot;
        s.selection_card = selection->card;
    }
    if (drag) {
        s.drag_present = true;
        s.drag_cards = drag->cards.size();
        s.drag_source = drag->source;
    }
    if (cursor) {
        s.cursor_present = true;
        s.cursor_visible = cursor->visible;
        s.cursor_slot = cursor->slot;
        s.cursor_card = cursor->card;
    }
    return s;
}

void BoardView::set_peek(const std::vector<Slot>& slots, const HitResult& hit) {
    if (peek) {
        // A new hit on the slot already peeked keeps the current peek, even on another card.
        if (hit.found && hit.slot == peek->slot) return;
        end_peek();
    }
    if (hit.found && hit.has_card && covered_face_up(slots, hit.slot, hit.card)) {
        peek = Peek{hit.slot, hit.card};
        press_state = PressState::Peek;
    }
}

InputResult BoardView::press(BoardGame& game, std::int32_t x, std::int32_t y, int button, bool touch) {
    InputResult result;
    // Before a layout has given a card size, presses do nothing.
    if (card_width < 1 || card_height < 1) return result;
    // A second mouse press during a press is ignored, while a touch press first cancels the
    // current one, returning any dragged cards.
    if (press_state != PressState::Idle) {
        if (!touch) return result;
        cancel_drag(game);
    }
    game.start_clock();
    // Validating before the hit test drops a selection, cursor or peek left stale by a board
    // change.
    validate(game.board());
    HitResult hit = hit_test(game.board().slots, x, y);
    Instant now = clock_();
    milliseconds window = touch ? touch_double_click : mouse_double_click;

    // Button 2 acts on the slot as a double click does, and is recorded with primary false so it
    // can never pair with a later press into a double click.
    if (button == 2) {
        last_press = {hit, now, x, y, false, touch};
        if (hit.found) {
            pointer_shape = PointerShape::Grabbing;
            end_peek();
            press_state = PressState::Idle;
            game.double_click(hit.slot);
            result.delayed_call_pending = game.delayed_call_pending();
            pointer_shape = PointerShape::Grab;
        } else {
            selection.reset();
            press_state = PressState::Idle;
        }
        return result;
    }

    // A double click needs the earlier press to be a button 1 press on the same slot and card
    // within the window; last_press is overwritten right after.
    bool double_click = last_press.primary && now - last_press.time <= window && same_place(last_press.hit, hit);
    last_press = {hit, now, x, y, button == 1, touch};
    if (!hit.found) {
        selection.reset();
        press_state = PressState::Idle;
        return result;
    }
    pointer_shape = PointerShape::Grabbing;

    // Buttons other than 1 and 2 only peek at the card under the pointer.
    if (button != 1) {
        set_peek(game.board().slots, hit);
        return result;
    }

    end_peek();
    if (double_click) {
        press_state = PressState::Idle;
        // Clearing primary keeps a third quick press from counting as another double click.
        last_press.primary = false;
        game.double_click(hit.slot);
        result.delayed_call_pending = game.delayed_call_pending();
        pointer_shape = PointerShape::Grab;
        return result;
    }

    // With a selection in click-to-move mode, a press on another slot, or on the card just under
    // the selected one, tries the move; a refused move falls through to the normal press.
    if (click_to_move_mode && selection) {
        bool other_slot = hit.slot != selection->slot;
        bool just_below = !other_slot && hit.has_card && hit.card + 1 == selection->card;
        if ((other_slot || just_below) && click_to_move(game, hit.slot, result)) return result;
    }
    // Pressing the selected card again drops the selection and peeks at that card instead.
    if (click_to_move_mode && selection && hit.slot == selection->slot && hit.has_card &&
        hit.card == selection->card) {
        selection.reset();
        set_peek(game.board().slots, hit);
        return result;
    }

    // The game decides whether the card can be picked up. The card count is stored for the stale
    // check; in click-to-move mode the selection is highlighted and waits for a second press,
    // otherwise PickUp waits for motion past the threshold.
    if (hit.has_card && game.button_pressed(hit.slot, hit.card) && hit.slot < game.board().slots.size()) {
        selection = Selection{hit.slot, hit.card, game.board().slots[hit.slot].cards.size(), click_to_move_mode};
        press_state = click_to_move_mode ? PressState::Pressed : PressState::PickUp;
    } else {
        selection.reset();
        press_state = PressState::Pressed;
    }

    const auto& slots = game.board().slots;
    std::int64_t n = hit.slot < slots.size() ? static_cast<std::int64_t>(slots[hit.slot].cards.size()) : 0;
    // The cursor card is clamped to the slot's top card, and a press on an empty slot gives -1.
    std::int32_t card = hit.has_card ? clamp_i32(std::min<std::int64_t>(static_cast<std::int64_t>(hit.card), n - 1)) : -1;
    // The cursor stays hidden unless it was already shown or the press lands on the place it
    // already marks.
    bool visible = cursor && (cursor->visible || (cursor->slot == hit.slot && cursor->card == card));
    cursor = KeyboardCursor{hit.slot, card, visible};

    if (click_to_move_mode) set_peek(slots, hit);
    return result;
}

bool BoardView::start_drag(BoardGame& game) {
    // The selection is used up whether or not a drag starts.
    std::optional<Selection> picked = std::exchange(selection, std::nullopt);
    Board& board = game.board();
    // The board may have changed since the press (a delayed call): a stale selection starts no drag.
    if (!picked || picked->slot >= board.slots.size() || board.slots[picked->slot].cards.size() != picked->card_count ||
        picked->card >= picked->card_count) {
        press_state = PressState::Idle;
        return false;
    }
    press_state = PressState::Dragging;
    // The pending state is set before any card leaves the slot; commit, return_cards or
    // drop_pending later end it.
    game.set_pending(board);

    Slot& slot = game.board().slots[picked->slot];
    FanLayout fan = slot_fan(slot);
    std::size_t first_visible = fan.first_visible(slot.cards.size());
    // A picked card below the shown ones starts from the first shown card's corner.
    std::int64_t position = picked->card >= first_visible ? static_cast<std::int64_t>(picked->card - first_visible) : 0;
    auto [corner_x, corner_y] = fan.card_corner(position);

    Drag dragged;
    dragged.x_expansion = slot.x_expansion;
    dragged.y_expansion = slot.y_expansion;
    dragged.expansion = slot.expansion;
    dragged.partial_count = slot.partial_count;
    dragged.cards = take_cards(slot, picked->card);
    dragged.source = picked->slot;
    dragged.x = corner_x;
    dragged.y = corner_y;
    // The grab offset keeps the point pressed under the pointer as the cards move.
    dragged.grab_x = clamp_i32(std::int64_t{last_press.x} - corner_x);
    dragged.grab_y = clamp_i32(std::int64_t{last_press.y} - corner_y);
    drag = std::move(dragged);
    pointer_shape = PointerShape::Grabbing;
    return true;
}

void BoardView::update_hover_shape(const Board& board, std::int32_t x, std::int32_t y) {
    HitResult hit = hit_test(board.slots, x, y);
    if (hit.found && hit.has_card && is_face_up(board.slots, hit.slot, hit.card))
        pointer_shape = press_state != PressState::Idle ? PointerShape::Grabbing : PointerShape::Grab;
    else
        pointer_shape = PointerShape::Default;
}

void BoardView::motion(BoardGame& game, std::int32_t x, std::int32_t y) {
    if (press_state == PressState::Dragging && drag) {
        // The dragged cards' corner follows the pointer minus the grab offset.
        drag->x = clamp_i32(std::int64_t{x} - drag->grab_x);
        drag->y = clamp_i32(std::int64_t{y} - drag->grab_y);
        std::optional<std::size_t> found = drop_target(game, drag->x, drag->y);
        // With the droppable feature a target is only ever found through an accepting "droppable" answer,
        // and without it the rule answers no: asking the script a second time could only repeat that.
        if (found) {
            droppable = game.droppable_feature();
            target = *found;
        } else {
            droppable = false;
        }
        pointer_shape = PointerShape::Grabbing;
        return;
    }
    if (press_state == PressState::PickUp) {
        float base = last_press.touch ? touch_drag_threshold : mouse_drag_threshold;
        // Example: a touch threshold of 12 at scale 2 is 24 px; motion must exceed it on one axis
        // to start a drag.
        std::int64_t threshold = round_i32(base * scale);
        if (std::llabs(std::int64_t{x} - last_press.x) > threshold ||
            std::llabs(std::int64_t{y} - last_press.y) > threshold) {
            start_drag(game);
            return;
        }
    }
    update_hover_shape(game.board(), x, y);
}

std::optional<std::size_t> BoardView::drop_target(BoardGame& game, std::int32_t x, std::int32_t y) {
    const std::int64_t cw = card_width;
    const std::int64_t ch = card_height;
    // The centre and the corners mostly lie on one or two slots, and this runs at every pointer move
    // of a drag: the script is asked once per slot.
    std::array<std::pair<std::size_t, bool>, 5> answers;
    std::size_t answered = 0;
    auto accepts = [&](std::size_t slot) {
        if (!drag) return false;
        for (std::size_t i = 0; i < answered; ++i)
            if (answers[i].first == slot) return answers[i].second;
        bool answer = game.droppable(drag->source, slot, drag->cards);
        answers[answered++] = {slot, answer};
        return answer;
    };
    HitResult centre = hit_test(game.board().slots, x + cw / 2, y + ch / 2);
    // An accepting slot under the card's centre wins outright, before any corner is tried.
    if (centre.found && accepts(centre.slot)) return centre.slot;

    const std::int64_t corners[4][2] = {{x, y}, {x, y + ch}, {x + cw, y}, {x + cw, y + ch}};
    // Without the droppable feature a corner's slot counts without asking the script.
    bool feature = game.droppable_feature();
    std::optional<std::size_t> best;
    std::int64_t best_distance = 0;
    for (const auto& corner : corners) {
        HitResult hit = hit_test(game.board().slots, corner[0], corner[1]);
        if (!hit.found) continue;
        if (feature && !accepts(hit.slot)) continue;
        const auto& slots = game.board().slots;
        if (hit.slot >= slots.size()) continue;
        FanLayout fan = slot_fan(slots[hit.slot]);
        // An empty slot never steps, so its -2 index adds nothing and the distance is to its
        // origin.
        std::int64_t index = hit.has_card ? static_cast<std::int64_t>(hit.card) : -2;
        std::int64_t dx = fan.x + index * fan.step_x - x;
        std::int64_t dy = fan.y + index * fan.step_y - y;
        // Distance is squared from the hit card's corner to the dragged card's corner; with <= a
        // later corner wins a tie, and corners run top-left, bottom-left, top-right, bottom-right.
        std::int64_t distance = dx * dx + dy * dy;
        if (!best || distance <= best_distance) {
            best = hit.slot;
            best_distance = distance;
        }
    }
    return best;
}

void BoardView::return_drag(BoardGame& game, Drag dragged) {
    // A source slot that vanished while the cards were away (a delayed call replaced the board) cannot
    // take them back; the board that replaced it is complete without them.
    if (dragged.source < game.board().slots.size())
        game.return_cards(dragged.source, dragged.cards);
    else
        game.drop_pending();
}

InputResult BoardView::release(BoardGame& game, std::int32_t x, std::int32_t y) {
    InputResult result;
    switch (press_state) {
    case PressState::Idle:
        break;
    case PressState::Peek:
        // Releasing ends a peek.
        peek.reset();
        break;
    case PressState::Dragging: {
        droppable = false;
        if (!drag) break;
        // The drop point is worked out as in motion, from the release point minus the grab offset.
        std::optional<std::size_t> found =
            drop_target(game, clamp_i32(std::int64_t{x} - drag->grab_x), clamp_i32(std::int64_t{y} - drag->grab_y));
        Drag dragged = std::move(*drag);
        drag.reset();
        // The game may still refuse a drop on a found target, and then the cards go back with the
        // slide sound.
        if (found && game.button_released(dragged.source, *found, dragged.cards)) {
            game.commit();
            game.after_move();
            result.sound = sound_click;
            result.delayed_call_pending = game.delayed_call_pending();
        } else {
            return_drag(game, std::move(dragged));
            result.sound = sound_slide;
        }
        break;
    }
    case PressState::PickUp:
    case PressState::Pressed: {
        HitResult hit = hit_test(game.board().slots, x, y);
        // A click is only reported when the release lands on the slot the press hit.
        if (hit.found && last_press.hit.found && hit.slot == last_press.hit.slot) {
            if (game.click(hit.slot)) result.sound = sound_click;
            result.delayed_call_pending = game.delayed_call_pending();
        }
        break;
    }
    }
    // Every release, whatever its state, ends the press and sets the pointer shape afresh.
    press_state = PressState::Idle;
    update_hover_shape(game.board(), x, y);
    return result;
}

bool BoardView::long_press(BoardGame& game) {
    // Only a touch that is still pressing or picking up turns into a long press.
    if ((press_state != PressState::PickUp && press_state != PressState::Pressed) || !last_press.touch) return false;
    selection.reset();
    set_peek(game.board().slots, last_press.hit);
    // The state becomes Peek even when no card could be peeked, so the release that follows never
    // clicks.
    press_state = PressState::Peek;
    return true;
}

bool BoardView::click_to_move(BoardGame& game, std::size_t destination, InputResult& result) {
    if (!selection) return false;
    Selection picked = *selection;
    selection.reset();
    press_state = PressState::Idle;
    auto stale = [&] {
        const auto& slots = game.board().slots;
        return picked.slot >= slots.size() || picked.card >= slots[picked.slot].cards.size();
    };
    // The selection is checked before and again after record_snapshot, and a stale second check
    // discards the pending state.
    if (stale()) return false;
    game.record_snapshot();
    if (stale()) {
        game.drop_pending();
        return false;
    }
    std::vector<Card> cards = take_cards(game.board().slots[picked.slot], picked.card);
    // Refused cards go back to their slot, or are dropped with the pending state when that slot is
    // gone.
    if (game.button_released(picked.slot, destination, cards)) {
        game.commit();
        result.sound = sound_click;
        game.after_move();
        result.delayed_call_pending = game.delayed_call_pending();
        return true;
    }
    if (picked.slot < game.board().slots.size())
        game.return_cards(picked.slot, cards);
    else
        game.drop_pending();
    return false;
}

void BoardView::cancel_drag(BoardGame& game) {
    if (drag) {
        Drag dragged = std::move(*drag);
        drag.reset();
        return_drag(game, std::move(dragged));
    }
    // Cancelling clears every part of a press: selection, drop highlight, peek and state.
    selection.reset();
    droppable = false;
    peek.reset();
    press_state = PressState::Idle;
}

void BoardView::cancel_pointer(BoardGame& game) {
    cancel_drag(game);
    // The pointer leaving or being cancelled also resets its shape.
    pointer_shape = PointerShape::Default;
}

} // namespace brask::engine
