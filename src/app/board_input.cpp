/*
 * Turns the window's pointer, key and resize callbacks into BoardView calls. Presses, releases and
 * keys go through run_board_input. It snapshots the card hash, the visible view state and the game
 * state under one mutable borrow, feeds the input, and compares afterwards. Sound and refresh run
 * only after that borrow ends. Each handler logs its input before the open-dialog check, so input
 * made while a dialog is open is still logged. A touch press with button 1 starts the long-press
 * timer; a release or a cancel stops it.
 */
#include "app/board_input.h"

#include "app/app_context.h"
#include "app/board_hash.h"
#include "app/refresh.h"
#include "engine/saturating.h"
#include "app/sounds.h"
#include "app/timers.h"
#include "engine/view/game_binding.h"
#include "window/main_window.h"

#include <array>
#include <variant>

namespace brask::app {

namespace {

struct Press {
    double x, y;
    int button;
    bool touch;
};
struct Release {
    double x, y;
};
struct Key {
    engine::BoardKey key;
    bool shift, control;
};
using BoardInput = std::variant<Press, Release, Key>;

// Logical pixels times the scale give board pixels. For example, 10.5 at scale 2 is 21.
std::int32_t board_pixel(double logical, float scale) {
    return engine::saturating_truncate<std::int32_t>(logical * static_cast<double>(scale));
}

// Takes a read borrow, so it must not run while a mutable borrow of the state is held, or the cell
// aborts.
bool dialog_open(AppContext& context) { return context.state.borrow()->open_dialog != OpenDialog::None; }

// The common course of a press, a release and a key: hand it to the BoardView, then refresh when the
// cards, the view, the game state or a pending delayed call say something changed.
void run_board_input(AppContext& context, const BoardInput& input) {
    // Logged by the caller, but otherwise ignored while any dialog is open.
    if (dialog_open(context)) return;
    const float scale = context.scale_factor();
    engine::InputResult result;
    bool changed = false;
    bool sound_on = false;
    {
        // The block ends the mutable borrow before play_sound and refresh_after_move run, so they
        // can borrow the state again.
        auto state = context.state.borrow_mut();
        engine::Game& game = state->game;
        engine::BoardView& view = state->board_view;
        // The hash covers only the cards. View and game-state changes are caught by the two
        // snapshots that follow.
        const std::uint64_t hash_before = board_hash(game.board.slots);
        const ViewState view_before = view_state(view);
        const engine::GameState game_before = game.state;
        engine::GameBinding binding(game);
        if (const auto* press = std::get_if<Press>(&input)) {
            result = view.press(binding, board_pixel(press->x, scale), board_pixel(press->y, scale), press->button,
                                press->touch);
        } else if (const auto* release = std::get_if<Release>(&input)) {
            result = view.release(binding, board_pixel(release->x, scale), board_pixel(release->y, scale));
        } else {
            const Key& key = std::get<Key>(input);
            result = view.key(binding, key.key, key.shift, key.control);
        }
        // A pending delayed call counts as a change even when nothing moved yet, so the refresh is
        // told about it.
        changed = board_hash(game.board.slots) != hash_before || view_state(view) != view_before ||
                  game.state != game_before || result.delayed_call_pending;
        // Copied out while borrowed, so the sound decision needs no second borrow.
        sound_on = state->sound;
    }
    if (result.sound && sound_on) {
        // A sound with no static name plays nothing.
        if (const auto name = static_sound_name(*result.sound)) play_sound(context, *name);
    }
    if (changed) refresh_after_move(context, result.delayed_call_pending);
}

} // namespace

// A selection or cursor that exists but is not shown compares equal to none, so changes to it
// alone cause no redraw.
ViewState view_state(const engine::BoardView& view) {
    const engine::ObservableState s = view.observable_state();
    ViewState v;
    if (s.droppable) v.drop_target = s.target;
    if (s.peek_active) v.peek.emplace(s.peek_slot, s.peek_card);
    if (s.selection_present && s.selection_highlighted) v.selection.emplace(s.selection_slot, s.selection_card);
    if (s.drag_present) v.drag.emplace(s.drag_cards, s.drag_source);
    if (s.cursor_present && s.cursor_visible) v.cursor.emplace(s.cursor_slot, s.cursor_card);
    return v;
}

void on_pointer_pressed(AppContext& context, double x, double y, int button, bool touch) {
    context.input_log.press(static_cast<float>(x), static_cast<float>(y), button, touch);
    run_board_input(context, Press{x, y, button, touch});
    // Started after the press was handled, so a long press is timed from a press the view has
    // already seen.
    if (touch && button == 1) context.long_press_timer.start();
}

void on_pointer_released(AppContext& context, double x, double y) {
    context.input_log.release(static_cast<float>(x), static_cast<float>(y));
    // Stopped before the release is handled, so the long press cannot fire once the finger is up.
    context.long_press_timer.stop();
    run_board_input(context, Release{x, y});
}

void on_pointer_moved(AppContext& context, double x, double y) {
    context.input_log.move(static_cast<float>(x), static_cast<float>(y));
    // Moves are logged even while a dialog is open, but are not fed to the view.
    if (dialog_open(context)) return;
    const float scale = context.scale_factor();
    bool view_changed = false;
    int pointer_shape = 0;
    {
        auto state = context.state.borrow_mut();
        engine::BoardView& view = state->board_view;
        const ViewState before = view_state(view);
        engine::GameBinding binding(state->game);
        view.motion(binding, board_pixel(x, scale), board_pixel(y, scale));
        view_changed = view_state(view) != before;
        pointer_shape = static_cast<int>(view.pointer_shape);
    }
    // Without a visible view change, a running drag still follows the pointer through
    // update_drag_position.
    if (view_changed) {
        schedule_redraw(context);
    } else {
        update_drag_position(context);
    }
    // The pointer shape is applied on every move, after the borrow is closed.
    if (window::MainWindow* window = context.window()) window->set_board_cursor(static_cast<window::BoardCursor>(pointer_shape));
}

void on_pointer_cancelled(AppContext& context) {
    context.input_log.cancel();
    context.long_press_timer.stop();
    {
        // Cancelling is not gated by an open dialog, and it always redraws and syncs the UI.
        auto state = context.state.borrow_mut();
        engine::GameBinding binding(state->game);
        state->board_view.cancel_pointer(binding);
    }
    redraw_board(context, false);
    sync_ui(context);
}

void on_board_resized(AppContext& context) {
    // Every other change draws its own picture, so one already drawn at this size and scale is up to date
    // (the window reports each dimension apart: at start-up, the second report finds the board drawn).
    if (board_picture_fits(context)) return;
    // The cards are rendered at their new size only once the resize has settled.
    if (!redraw_board(context, false)) context.resize_timer.start();
}

bool on_board_key(AppContext& context, std::string_view word, bool shift, bool control) {
    const std::optional<engine::BoardKey> key = engine::board_key_from_word(word);
    // An unknown word is neither logged nor used, so the window can handle it elsewhere.
    if (!key) return false;
    context.input_log.key(word, shift, control);
    run_board_input(context, Key{*key, shift, control});
    return true;
}

} // namespace brask::app
