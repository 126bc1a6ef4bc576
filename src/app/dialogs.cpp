/*
 * Opens the window's dialogs and acts on their responses. Each show function records the dialog in
 * state.open_dialog, which makes board input and actions ignored. Without a live window, a show
 * function does nothing and leaves open_dialog as it was. hide_dialogs resets open_dialog to None
 * and hides the message, select-game, statistics and shortcuts dialogs. The response handlers call
 * it before acting, so the action they dispatch is not ignored.
 */
#include "app/dialogs.h"

#include "app/actions.h"
#include "app/app_context.h"
#include "app/help/help_page.h"
#include "app/statistics.h"
#include "app/statistics_figures.h"
#include "engine/display_name.h"
#include "window/main_window.h"

#include <QCoreApplication>

#include <algorithm>

namespace brask::app {

void show_message(AppContext& context, OpenDialog kind, const std::string& text,
                  std::initializer_list<ButtonText> buttons) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    // Set only once a window is known to exist. The borrow ends with this statement, before the
    // window calls.
    context.state.borrow_mut()->open_dialog = kind;
    QList<window::MessageButton> models;
    for (const ButtonText& button : buttons) {
        models.push_back(window::MessageButton{QString::fromUtf8(button.id), QString::fromUtf8(button.label)});
    }
    window->set_message_text(QString::fromStdString(text));
    window->set_message_buttons(models);
    window->set_show_message(true);
}

void hide_dialogs(AppContext& context) {
    // Reset even without a window, so input is never left blocked by a dialog that cannot be
    // shown.
    context.state.borrow_mut()->open_dialog = OpenDialog::None;
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    window->set_show_message(false);
    window->set_show_select_game(false);
    window->set_show_statistics(false);
    window->set_show_shortcuts(false);
}

void on_message_response(AppContext& context, std::string_view id) {
    context.input_log.dialog_response(id);
    // Read before hide_dialogs resets it, because the meaning of "close", "default" and "dismiss"
    // depends on it.
    const OpenDialog kind = context.state.borrow()->open_dialog;
    hide_dialogs(context);
    const bool game_end = kind == OpenDialog::GameEnd;
    // After a game end, "close" quits and "default" or "dismiss" deal a new game. After any other
    // dialog they only close it, as does any unknown id.
    if (id == "quit" || (id == "close" && game_end)) {
        QCoreApplication::quit();
    } else if (id == "new-game" || ((id == "default" || id == "dismiss") && game_end)) {
        dispatch_action(context, "new-game");
    } else if (id == "undo" || id == "restart") {
        // Passed through unchanged as the action id.
        dispatch_action(context, id);
    } else if (id == "credits") {
        open_help(context, "credits");
    }
}

void show_select_game(AppContext& context) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    std::string current;
    {
        auto state = context.state.borrow_mut();
        state->open_dialog = OpenDialog::SelectGame;
        // Copied so the borrow can end before the window is touched.
        current = state->game.rules.name();
    }
    QStringList names;
    for (const std::string& game : context.games) names.append(QString::fromStdString(engine::display_name(game)));
    const auto found = std::find(context.games.begin(), context.games.end(), current);
    window->set_game_names(names);
    // A current game missing from the list preselects the first entry.
    window->set_game_index(found == context.games.end() ? 0 : static_cast<int>(found - context.games.begin()));
    window->set_show_select_game(true);
}

void on_select_game_response(AppContext& context, bool accepted, int index) {
    hide_dialogs(context);
    // A rejected dialog, or an index outside the list such as -1, only closes the dialog.
    if (!accepted || index < 0 || static_cast<std::size_t>(index) >= context.games.size()) return;
    // A copy: the list outlives the switch, but the name must not alias anything the switch changes.
    const std::string name = context.games[static_cast<std::size_t>(index)];
    switch_game(context, name);
}

void show_statistics(AppContext& context) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    // The borrow is held to the end, because name refers into the state and is used until the last
    // window call.
    auto state = context.state.borrow_mut();
    state->open_dialog = OpenDialog::Statistics;
    const std::string& name = state->game.rules.name();
    const Statistics statistics = load_statistics(state->settings, name);
    const auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    window->set_statistics_game(text(engine::display_name(name)));
    window->set_statistics_wins(text(count_text(statistics.won)));
    window->set_statistics_total(text(count_text(statistics.played)));
    window->set_statistics_percentage(text(win_rate_text(statistics.won, statistics.played)));
    window->set_statistics_best(text(game_time_text(statistics.best_time)));
    window->set_statistics_worst(text(game_time_text(statistics.worst_time)));
    window->set_show_statistics(true);
}

// A reset stores default statistics and then reopens the dialog, which reloads and shows them. The
// dialog stays open.
void on_statistics_response(AppContext& context, bool reset) {
    if (!reset) {
        hide_dialogs(context);
        return;
    }
    {
        // This borrow must end before show_statistics takes its own mutable borrow, or the cell
        // aborts.
        auto state = context.state.borrow_mut();
        save_statistics(state->settings, state->game.rules.name(), Statistics{});
    }
    show_statistics(context);
}

void on_shortcuts_closed(AppContext& context) { hide_dialogs(context); }

void open_help(AppContext& context, std::string_view topic) {
    // The view is passed by pointer and size, since it need not end in a terminator.
    const std::optional<QString> failure =
        write_help_page(QString::fromUtf8(topic.data(), static_cast<qsizetype>(topic.size())));
    if (failure) {
        // The error dialog has only a Close button, and "close" outside a game end just hides the
        // dialog.
        show_message(context, OpenDialog::Error, "The help could not be opened.\n\n" + failure->toStdString(),
                     {{"close", "Close"}});
    }
}

} // namespace brask::app
