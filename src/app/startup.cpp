/*
 * Brings the program up in two stages and books the game at the end. begin_start_up reads the
 * settings, hands the card theme to a worker thread and meanwhile loads the saved game on the
 * calling thread. start_app then waits for the theme, builds the shared AppContext from the
 * restored state, wires the window's callbacks to it and fills the window. finish_app records the
 * current game's result once the event loop is over.
 */
#include "app/startup.h"

#include "app/actions.h"
#include "app/app_context.h"
#include "app/board_input.h"
#include "app/game_loading.h"
#include "app/refresh.h"
#include "app/dialogs.h"
#include "app/paths.h"
#include "engine/catalog.h"
#include "engine/theme/svg_drawing.h"
#include "engine/view/board_view.h"
#include "window/main_window.h"

#include <cstdio>
#include <cstdlib>

namespace brask::app {

namespace {

// Used for conditions the program treats as impossible, such as the built-in defaults failing to
// load; it aborts rather than carrying on.
[[noreturn]] void fatal(const std::string& message) {
    std::fprintf(stderr, "internal error: %s\n", message.c_str());
    std::abort();
}

engine::Game load_saved_game(const Settings& settings) {
    const std::string* game_name = settings.get("game");
    scheme::Result<engine::Game> game =
        load_game(settings, game_name != nullptr ? std::string_view(*game_name) : default_game);
    // A saved game that fails to load falls back to default_game; if the default fails too, the
    // run stops.
    if (!game) game = load_game(settings, default_game);
    if (!game) fatal("Klondike always loads: Error { message: \"" + game.error().message + "\" }");
    return std::move(*game);
}

AppState restore_state(Settings settings, engine::Game game, std::optional<engine::CardTheme> theme) {
    // The worker in begin_start_up already fell back to the default theme, so nothing here can
    // recover from a missing one.
    if (!theme) fatal("default card theme is embedded");

    engine::BoardView view;
    view.click_to_move_mode = settings.get_bool("click-to-move", false);

    // An absent recent-games entry parses as the empty string.
    const std::string* recent = settings.get("recent-games");
    std::vector<std::string> recent_games = parse_recent_games(recent != nullptr ? *recent : std::string());

    const bool show_toolbar = settings.get_bool("show-toolbar", true);
    const bool show_statusbar = settings.get_bool("show-statusbar", true);
    // Toolbar, status bar and sound are on when the settings hold no value for them.
    const bool sound = settings.get_bool("sound", true);
    return AppState{std::move(view), std::move(game), std::move(*theme), std::move(recent_games),
                    std::nullopt, std::move(settings), show_toolbar, show_statusbar, sound,
                    false, false, OpenDialog::None};
}

// The handlers hold the context strongly, except the board-resized one: the window owns its handlers and
// the context holds the window only weakly, so neither keeps the other alive.
void install_handlers(window::MainWindow& window, const std::shared_ptr<AppContext>& context) {
    // Each handler converts Qt strings to std::string before calling into the app code.
    window.install_action_handler([context](const QString& id) { dispatch_action(*context, id.toStdString()); });
    window.install_message_response_handler(
        [context](const QString& id) { on_message_response(*context, id.toStdString()); });
    window.install_select_game_response_handler(
        [context](bool accepted, int index) { on_select_game_response(*context, accepted, index); });
    window.install_statistics_response_handler([context](bool reset) { on_statistics_response(*context, reset); });
    window.install_shortcuts_closed_handler([context] { on_shortcuts_closed(*context); });
    window.install_board_key_handler([context](const QString& word, bool shift, bool control) {
        return on_board_key(*context, word.toStdString(), shift, control);
    });
    const std::weak_ptr<AppContext> weak = context;
    window.install_board_resized_handler([weak] {
        if (const std::shared_ptr<AppContext> live = weak.lock()) on_board_resized(*live);
    });
    window.install_pointer_pressed_handler([context](double x, double y, int button, bool touch) {
        on_pointer_pressed(*context, x, y, button, touch);
    });
    window.install_pointer_cancelled_handler([context] { on_pointer_cancelled(*context); });
    window.install_pointer_released_handler([context](double x, double y) { on_pointer_released(*context, x, y); });
    window.install_pointer_moved_handler([context](double x, double y) { on_pointer_moved(*context, x, y); });
}

} // namespace

EarlyStart begin_start_up() {
    Settings settings = Settings::load();
    const std::string* saved = settings.get("card-theme");
    std::string theme_name(saved != nullptr ? std::string_view(*saved) : default_theme);
    // The worker parses only after the fonts a drawing may name are registered here, on the UI thread.
    engine::init_font_database();
    // The name is moved into the worker, which owns its copy; if the saved theme fails to load the
    // default is tried, and the result may still be empty, which restore_state treats as fatal.
    auto theme = std::async(std::launch::async, [name = std::move(theme_name)] {
        std::optional<engine::CardTheme> loaded = engine::CardTheme::load(name);
        if (!loaded) loaded = engine::CardTheme::load(default_theme);
        // The first board's table texture, while the worker is at it.
        engine::BoardView::prepare_table_tile();
        return loaded;
    });
    // Meanwhile the game loads here: its interpreter belongs to this thread.
    engine::Game game = load_saved_game(settings);
    return EarlyStart{std::move(settings), std::move(theme), std::move(game)};
}

std::shared_ptr<AppContext> start_app(window::MainWindow& window, const QStringList& arguments, SoundSink sound) {
    // Runs both stages back to back, so the theme is parsed in parallel only with loading the
    // game.
    return start_app(window, begin_start_up(), arguments, std::move(sound));
}

std::shared_ptr<AppContext> start_app(window::MainWindow& window, EarlyStart early, const QStringList& arguments,
                                      SoundSink sound) {
    // get() blocks until the theme worker has finished, so this is where the two threads meet.
    AppState state = restore_state(std::move(early.settings), std::move(early.game), early.theme.get());
    std::shared_ptr<AppContext> context = AppContext::create(window, std::move(state), engine::sorted_game_list());
    // The cards render while the rest starts and the window is shown; the first redraw then takes them.
    render_cards_ahead(*context);
    remember_game(*context->state.borrow_mut());
    context->sound = std::move(sound);
    context->input_log.open_if_requested(arguments, config_file_path(QStringLiteral("input-log.txt")),
                                         context->scale_factor());
    // Handlers are installed after the context, its sound sink and input log are set up, so a
    // callback never sees a half-built context.
    install_handlers(window, context);
    sync_ui(*context);
    return context;
}

void finish_app(AppContext& context) {
    auto state = context.state.borrow_mut();
    // A game that never started is not counted, so quitting on a fresh deal leaves the statistics
    // untouched.
    if (state->game.state != engine::GameState::NotStarted) record_game_result(*state);
}

} // namespace brask::app
