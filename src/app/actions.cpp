/*
 * Turns action ids, such as "undo", "theme:NAME" or "option:3", into changes of the shared
 * application state. Each action borrows the state mutably only inside a block, cancels a drag in
 * progress (and most of them a pending delayed call) before touching the game, and lets the borrow
 * end before the window is redrawn or synced. New deals and game switches record the result of a
 * started game before replacing it.
 */
#include "app/actions.h"

#include "app/about_text.h"
#include "app/action_argument.h"
#include "app/app_context.h"
#include "app/board_input.h"
#include "app/dialogs.h"
#include "app/game_loading.h"
#include "app/option_flags.h"
#include "app/refresh.h"
#include "engine/display_name.h"
#include "engine/view/game_binding.h"
#include "window/main_window.h"

#include <QCoreApplication>

#include <string>

namespace brask::app {

namespace {

// Puts the cards of a drag in progress back and drops the selection, before anything else changes the game.
void cancel_drag(AppState& state) {
    // The binding wraps the game so that the view can hand the dragged cards back to it.
    engine::GameBinding binding(state.game);
    state.board_view.cancel_drag(binding);
}

void undo(AppContext& context) {
    // The delayed call is cancelled first so that its timer cannot act on the board after the
    // undo.
    cancel_delayed_call(context);
    {
        auto state = context.state.borrow_mut();
        cancel_drag(*state);
        state->game.undo();
        state->game_end_shown = false;  // winning again after an undo shows the message again
    }
    // false: an undo leaves no delayed call to schedule, unlike a deal.
    refresh_after_move(context, false);
}

void redo(AppContext& context) {
    cancel_delayed_call(context);
    {
        auto state = context.state.borrow_mut();
        cancel_drag(*state);
        state->game.redo();
    }
    refresh_after_move(context, false);
}

void toggle_fullscreen(AppContext& context) {
    bool on = false;
    {
        auto state = context.state.borrow_mut();
        state->fullscreen = !state->fullscreen;
        on = state->fullscreen;
    }
    // The window may be absent; the flag in the state is flipped either way.
    if (window::MainWindow* window = context.window()) window->set_fullscreen(on);
    sync_ui(context);
}

// Flips one of the stored view flags and saves it under its settings key.
void toggle_setting(AppContext& context, bool AppState::*flag, std::string_view key) {
    {
        auto state = context.state.borrow_mut();
        // The pointer to member lets one function flip any bool field of AppState; the setting is
        // saved at once.
        const bool on = !(*state.*flag);
        *state.*flag = on;
        state->settings.set_bool(key, on);
        state->settings.save();
    }
    sync_ui(context);
}

void toggle_click_to_move(AppContext& context) {
    bool view_changed = false;
    {
        auto state = context.state.borrow_mut();
        const ViewState before = view_state(state->board_view);
        cancel_drag(*state);
        state->board_view.click_to_move_mode = !state->board_view.click_to_move_mode;
        state->settings.set_bool("click-to-move", state->board_view.click_to_move_mode);
        state->settings.save();
        // Comparing the view state before and after tells whether cancelling the drag or switching
        // modes changed anything that is drawn.
        view_changed = view_state(state->board_view) != before;
    }
    // A selection dropped by the switch must leave the picture too.
    if (view_changed) redraw_board(context, false);
    sync_ui(context);
}

void deal(AppContext& context) {
    bool pending = false;
    {
        auto state = context.state.borrow_mut();
        // Returns before the drag is cancelled, so an action that cannot deal changes nothing.
        if (!state->game.dealable) return;
        cancel_drag(*state);
        state->game.deal();
        // Read while the borrow is held, then passed on so that the refresh can schedule the
        // delayed call.
        pending = state->game.delayed_call_pending();
    }
    refresh_after_move(context, pending);
}

void hint(AppContext& context) {
    std::string text;
    {
        auto state = context.state.borrow_mut();
        state->game.start_clock();  // a hint starts a game not yet started
        // Only a running game gives a hint; a game that has already ended returns here.
        if (state->game.state != engine::GameState::Running) return;
        text = state->game.hint();
    }
    // Synced even when no hint is shown, since start_clock may have started the game.
    sync_ui(context);
    show_message(context, OpenDialog::Hint, text, {{"ok", "OK"}});
}

void show_shortcuts(AppContext& context) {
    // Opening a dialog makes dispatch_action drop every later action until the dialog is closed.
    context.state.borrow_mut()->open_dialog = OpenDialog::Shortcuts;
    if (window::MainWindow* window = context.window()) window->set_show_shortcuts(true);
}

void change_theme(AppContext& context, std::string_view file_name) {
    // If the theme fails to load, the old theme and its rendered cards stay, but the board is
    // still redrawn.
    if (std::optional<engine::CardTheme> theme = engine::CardTheme::load(file_name)) {
        auto state = context.state.borrow_mut();
        state->theme = std::move(*theme);
        // Dropping the rendered cards makes the next redraw render them from the new theme.
        state->rendered.reset();
        state->settings.set("card-theme", file_name);
        state->settings.save();
    }
    redraw_board(context, true);
    sync_ui(context);
}

void choose_option(AppContext& context, std::string_view argument) {
    const std::optional<std::uint64_t> index = parse_option_index(argument);
    if (!index) return;
    {
        auto state = context.state.borrow_mut();
        const std::vector<engine::GameOption> options = state->game.get_options();
        if (*index >= options.size()) return;
        const engine::GameOption& option = options[*index];
        // For example, "option:2" on a radio entry that is already checked returns; an unchecked
        // radio entry is set true, and a check box flips.
        if (option.radio_group && option.value) return;  // the checked radio entry changes nothing
        const bool value = option.radio_group ? true : !option.value;
        state->game.set_option(static_cast<std::size_t>(*index), value);
        save_options(*state);
    }
    // A changed option takes effect with a new deal on a new seed, not with a restart.
    start_deal(context, false);
}

} // namespace

void dispatch_action(AppContext& context, std::string_view id) {
    // Every id is logged, including ids that are ignored below.
    context.input_log.action(id);
    // While any dialog is open, every action is dropped.
    if (context.state.borrow()->open_dialog != OpenDialog::None) return;
    if (id == "new-game") {
        start_deal(context, false);
    } else if (id == "restart") {
        start_deal(context, true);
    } else if (id == "select-game") {
        show_select_game(context);
    } else if (id == "statistics") {
        show_statistics(context);
    } else if (id == "close") {
        QCoreApplication::quit();
    } else if (id == "fullscreen") {
        toggle_fullscreen(context);
    } else if (id == "toggle-toolbar") {
        toggle_setting(context, &AppState::show_toolbar, "show-toolbar");
    } else if (id == "toggle-statusbar") {
        toggle_setting(context, &AppState::show_statusbar, "show-statusbar");
    } else if (id == "toggle-sound") {
        toggle_setting(context, &AppState::sound, "sound");
    } else if (id == "toggle-click-to-move") {
        toggle_click_to_move(context);
    } else if (id == "undo") {
        undo(context);
    } else if (id == "redo") {
        redo(context);
    } else if (id == "deal") {
        deal(context);
    } else if (id == "hint") {
        hint(context);
    } else if (id == "help") {
        open_help(context, "index");
    } else if (id == "help-game") {
        // The name is copied out, so the borrow ends before the help opens.
        const std::string name = context.state.borrow()->game.rules.name();
        open_help(context, name);
    } else if (id == "shortcuts") {
        show_shortcuts(context);
    } else if (id == "about") {
        show_message(context, OpenDialog::About, about_text(), {{"credits", "Credits"}, {"close", "Close"}});
    } else if (id.starts_with("theme:")) {
        change_theme(context, id.substr(6));
    } else if (id.starts_with("game:")) {
        const std::string_view name = id.substr(5);
        // Choosing the game already being played neither reloads nor deals.
        if (name != context.state.borrow()->game.rules.name()) switch_game(context, name);
    } else if (id.starts_with("option:")) {
        // An id that matches none of these is ignored.
        choose_option(context, id.substr(7));
    }
}

void cancel_delayed_call(AppContext& context) {
    // The timer is stopped and the game's pending call is cleared, so neither side runs it later.
    context.delayed_call_timer.stop();
    context.state.borrow_mut()->game.cancel_delayed_call();
}

void start_deal(AppContext& context, bool restart) {
    cancel_delayed_call(context);
    scheme::Result<void> dealt;
    {
        auto state = context.state.borrow_mut();
        cancel_drag(*state);
        state->board_view.cursor.reset();
        state->game_end_shown = false;
        // A restart deals the same seed again; a new game first records the result of a started
        // game, then takes a seed from the clock.
        std::uint64_t seed = state->game.seed;
        if (!restart) {
            if (state->game.state != engine::GameState::NotStarted) record_game_result(*state);
            seed = clock_seed();
        }
        dealt = state->game.new_deal(seed);
    }
    hide_dialogs(context);
    // The dialogs are hidden before the error is shown; the board is redrawn even when the deal
    // failed.
    if (!dealt) {
        show_message(context, OpenDialog::Error, "This game could not be dealt.\n\n" + dealt.error().message,
                     {{"close", "Close"}});
    }
    redraw_board(context, true);
    sync_ui(context);
}

void switch_game(AppContext& context, std::string_view name) {
    cancel_delayed_call(context);
    // Loading happens before the mutable borrow. On failure the current game stays and the error
    // is shown.
    scheme::Result<engine::Game> loaded = load_game(context.state.borrow()->settings, name);
    if (!loaded) {
        show_message(context, OpenDialog::Error,
                     engine::display_name(name) + " could not be loaded.\n\n" + loaded.error().message,
                     {{"close", "Close"}});
    } else {
        auto state = context.state.borrow_mut();
        cancel_drag(*state);
        state->board_view.cursor.reset();
        // The result of the old game is recorded before it is replaced; remember_game then stores
        // the new choice.
        if (state->game.state != engine::GameState::NotStarted) record_game_result(*state);
        state->game = std::move(*loaded);
        state->game_end_shown = false;
        remember_game(*state);
    }
    redraw_board(context, true);
    sync_ui(context);
}

} // namespace brask::app
