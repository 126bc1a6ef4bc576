#include "app/actions.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/game_loading.h"
#include "app/refresh.h"
#include "engine/view/game_binding.h"

#include <QCoreApplication>

#include <string>

namespace brask::app {

namespace {

void undo(AppContext& context) {
    cancel_delayed_call(context);
    {
        auto state = context.state.borrow_mut();
        engine::GameBinding binding(state->game);
        state->board_view.cancel_drag(binding);
        state->game.undo();
        state->game_end_shown = false;  // winning again after an undo shows the message again
    }
    refresh_after_move(context, false);
}

void redo(AppContext& context) {
    cancel_delayed_call(context);
    {
        auto state = context.state.borrow_mut();
        engine::GameBinding binding(state->game);
        state->board_view.cancel_drag(binding);
        state->game.redo();
    }
    refresh_after_move(context, false);
}

} // namespace

void dispatch_action(AppContext& context, std::string_view id) {
    context.input_log.action(id);
    if (context.state.borrow()->open_dialog != OpenDialog::None) return;
    if (id == "new-game") {
        start_deal(context, false);
    } else if (id == "restart") {
        start_deal(context, true);
    } else if (id == "undo") {
        undo(context);
    } else if (id == "redo") {
        redo(context);
    } else if (id == "close") {
        QCoreApplication::quit();
    }
}

void cancel_delayed_call(AppContext& context) {
    context.delayed_call_timer.stop();
    context.state.borrow_mut()->game.cancel_delayed_call();
}

void start_deal(AppContext& context, bool restart) {
    cancel_delayed_call(context);
    scheme::Result<void> dealt;
    {
        auto state = context.state.borrow_mut();
        engine::GameBinding binding(state->game);
        state->board_view.cancel_drag(binding);
        state->board_view.cursor.reset();
        state->game_end_shown = false;
        std::uint64_t seed = state->game.seed;
        if (!restart) {
            if (state->game.state != engine::GameState::NotStarted) record_game_result(*state);
            seed = clock_seed();
        }
        dealt = state->game.new_deal(seed);
    }
    hide_dialogs(context);
    if (!dealt) {
        show_message(context, OpenDialog::Error, "This game could not be dealt.\n\n" + dealt.error().message,
                     {{"close", "Close"}});
    }
    redraw_board(context, true);
    sync_ui(context);
}

} // namespace brask::app
