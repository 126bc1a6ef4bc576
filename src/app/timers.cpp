/*
 * Runs the work of each shell timer tick against the app context: the status clock, the script's
 * delayed calls, touch long presses and resize redraws, plus a coalesced redraw request. Each tick
 * borrows the shared state only inside a scope and lets it go before refreshing or redrawing.
 */
#include "app/timers.h"

#include "app/app_context.h"
#include "app/refresh.h"
#include "engine/view/game_binding.h"
#include "window/main_window.h"

namespace brask::app {

void clock_tick(AppContext& context) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    const std::string time = game_clock_text(context.state.borrow()->game);
    update_clock(*window, time);
}

void delayed_call_tick(AppContext& context) {
    bool pending = false;
    {
        auto state = context.state.borrow_mut();
        state->game.on_timeout();
        pending = state->game.delayed_call_pending();
    }
    refresh_after_move(context, pending);
}

void long_press_tick(AppContext& context) {
    bool changed = false;
    {
        auto state = context.state.borrow_mut();
        engine::GameBinding game(state->game);
        changed = state->board_view.long_press(game);
    }
    // Only a press that the board view turned into a selection is logged and redrawn.
    if (!changed) return;
    context.input_log.long_press();
    redraw_board(context, false);
}

void resize_tick(AppContext& context) { redraw_board(context, true); }

void schedule_redraw(AppContext& context) {
    // redraw_pending stays true until the queued lambda runs, so further calls before then add
    // nothing.
    if (context.redraw_pending) return;
    context.redraw_pending = true;
    const std::weak_ptr<AppContext> weak = context.weak_from_this();
    // Tied to one of the context's timers, so a redraw still queued when the context goes is dropped.
    QTimer::singleShot(0, &context.resize_timer, [weak] {
        const std::shared_ptr<AppContext> live = weak.lock();
        if (!live) return;
        live->redraw_pending = false;
        redraw_board(*live, false);
    });
}

} // namespace brask::app
