/*
 * Copies the app state into the main window: the board picture, the dragged cards' picture and
 * position, the title, status, buttons, menus and clock. Each function borrows the state only
 * inside an inner block, gathers plain values there and calls the window after the borrow ends.
 * refresh_after_move is the usual entry after a move: it reports a game's end once, then redraws
 * and syncs. The functions return early when there is no window or the board area has no pixels.
 */
#include "app/refresh.h"

#include "app/app_context.h"
#include "app/app_info.h"
#include "app/clock_text.h"
#include "app/dialogs.h"
#include "app/menu_model.h"
#include "engine/saturating.h"
#include "app/sounds.h"
#include "window/main_window.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <string_view>
#include <utility>

namespace brask::app {

namespace {

const char* const won_text = "Congratulations, you have won!";
const char* const no_more_moves_text = "There are no more moves";

// What sync_ui copies into the window, gathered under the borrow and written after it.
struct WindowTexts {
    QString title;
    QString status_message;
    QString score;
    bool score_visible = true;
    bool undo_enabled = false;
    bool redo_enabled = false;
    bool deal_enabled = false;
    bool restart_enabled = false;
    bool show_toolbar = true;
    bool show_statusbar = true;
    bool fullscreen = false;
    // Held as an int and cast back to window::BoardCursor when it is written.
    int board_cursor = 0;
    QList<window::Menu> menus;
    QList<window::MenuEntry> card_styles;
    QList<window::MenuEntry> recent_games;
    std::string time;
};

// The pictures redraw_board hands to the window once the borrow is released.
struct Pictures {
    QImage board;
    // drag is present only when the view produces a drag picture; dragging is set when the view
    // has a drag in progress, and drag_x and drag_y are then in logical pixels.
    std::optional<QImage> drag;
    bool dragging = false;
    float drag_x = 0.0f;
    float drag_y = 0.0f;
};

// The board area's size in device pixels.
QSize board_pixels(const window::MainWindow& window, float scale) {
    // The logical size is multiplied by the scale factor and rounded with saturation, so a huge
    // size cannot overflow int32; for example, 800 x 600 at scale 1.5 gives 1200 x 900.
    return {engine::saturating_round<std::int32_t>(static_cast<double>(window.board_width()) * scale),
            engine::saturating_round<std::int32_t>(static_cast<double>(window.board_height()) * scale)};
}

// Lays the board out in an area of `pixels` device pixels; gives the card size there.
std::pair<std::uint32_t, std::uint32_t> lay_out(AppState& state, QSize pixels, float scale) {
    // The scale is stored before the layout so the view measures with it; board_picture_fits later
    // compares against this stored value.
    state.board_view.scale = scale;
    const engine::PixelSize card = state.board_view.layout(state.game.board, pixels.width(), pixels.height(),
                                                           state.theme);
    return {static_cast<std::uint32_t>(card.first), static_cast<std::uint32_t>(card.second)};
}

} // namespace

std::string game_clock_text(const engine::Game& game) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(game.play_time()).count();
    // A negative play time is shown as zero.
    return clock_text(seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds));
}

void update_clock(window::MainWindow& window, const std::string& time) {
    const QString value = QString::fromStdString(time);
    // The time is set only when its text changed, so calls that give the same text leave the
    // window untouched.
    if (window.time() != value) window.set_time(value);
}

void refresh_after_move(AppContext& context, bool delayed) {
    // When delayed is set, the timer is started and no end-of-game message or sound is given on
    // this call.
    if (delayed) context.delayed_call_timer.start();
    const char* message = nullptr;
    std::optional<std::string_view> sound;
    {
        auto state = context.state.borrow_mut();
        const engine::GameState game_state = state->game.state;
        const bool ended = game_state == engine::GameState::Won || game_state == engine::GameState::NoMoreMoves;
        // game_end_shown makes the message and sound come once per ended game, however many
        // refreshes follow.
        if (ended && !delayed && !state->game_end_shown) {
            state->game_end_shown = true;
            const bool won = game_state == engine::GameState::Won;
            message = won ? won_text : no_more_moves_text;
            if (state->sound) sound = won ? sound_victory : sound_splat;
        }
    }
    if (sound) play_sound(context, *sound);
    // The pointer is compared with the two constants themselves to choose the buttons; a game with
    // no more moves also offers Undo Move and Restart.
    if (message == won_text) {
        show_message(context, OpenDialog::GameEnd, message, {{"close", "Close"}, {"new-game", "New Game"}});
    } else if (message == no_more_moves_text) {
        show_message(context, OpenDialog::GameEnd, message,
                     {{"undo", "Undo Move"}, {"close", "Close"}, {"restart", "Restart"}, {"new-game", "New Game"}});
    }
    redraw_board(context, false);
    sync_ui(context);
}

void render_cards_ahead(AppContext& context) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    const float scale = context.scale_factor();
    const QSize pixels = board_pixels(*window, scale);
    if (pixels.width() < 1 || pixels.height() < 1) return;
    auto state = context.state.borrow_mut();
    // Cards are rendered ahead only when no rendered set exists yet; redraw_board takes the
    // worker's result later.
    if (state->rendered) return;
    const auto [card_width, card_height] = lay_out(*state, pixels, scale);
    context.cards_ahead.start(state->theme, card_width, card_height);
}

bool board_picture_fits(AppContext& context) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return false;
    const float scale = context.scale_factor();
    // The picture fits when its size matches the current board pixels and the layout was made at
    // the current scale.
    return window->board_image().size() == board_pixels(*window, scale) &&
           context.state.borrow()->board_view.scale == scale;
}

bool redraw_board(AppContext& context, bool rerender) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return true;
    const float scale = context.scale_factor();
    const QSize pixels = board_pixels(*window, scale);
    const std::int32_t width = pixels.width();
    const std::int32_t height = pixels.height();
    if (width < 1 || height < 1) return true;

    Pictures pictures;
    {
        auto state = context.state.borrow_mut();
        const auto [card_width, card_height] = lay_out(*state, pixels, scale);
        engine::BoardView& view = state->board_view;
        // New cards are needed when none exist yet or when the layout changed the card size, for
        // example after a window resize.
        if (!state->rendered || state->rendered->width != card_width || state->rendered->height != card_height) {
            if (state->rendered && !rerender) return false;  // keep the previous picture until the resize settles
            // Taken first in any case: the worker must be done before the theme renders here.
            std::optional<engine::RenderedCards> ahead =
                context.cards_ahead.take(state->theme.name(), card_width, card_height);
            // The worker's cards are used when they match the theme name and the size; otherwise
            // the theme renders here, on this thread.
            state->rendered = ahead ? std::move(*ahead) : state->theme.render(card_width, card_height);
        }
        // Not cleared first: the view paints every pixel, the table included.
        pictures.board = QImage(width, height, QImage::Format_RGBA8888_Premultiplied);
        // The view writes straight into the QImage's pixel buffer, and the buffer's byte size is
        // passed along with it.
        view.render(state->game.board, *state->rendered, pictures.board.bits(),
                    static_cast<std::size_t>(pictures.board.sizeInBytes()));
        if (std::optional<engine::PixelImage> drag = view.render_drag_image(*state->rendered)) {
            // Each pixel takes four bytes, so a row is 4 x width bytes long.
            const QImage wrapped(drag->pixels.data(), drag->width, drag->height, 4 * drag->width,
                                 QImage::Format_RGBA8888_Premultiplied);
            pictures.drag = wrapped.copy();  // the wrapper only borrows the pixels
        }
        if (view.drag) {
            pictures.dragging = true;
            // The view's drag coordinates are in device pixels; dividing by the view's scale gives
            // logical pixels, so 300 at scale 1.5 becomes 200.
            pictures.drag_x = static_cast<float>(view.drag->x) / view.scale;
            pictures.drag_y = static_cast<float>(view.drag->y) / view.scale;
        }
    }

    window->set_board_image(pictures.board);
    // Without a drag picture the drag layer is hidden and its last position is left as it was.
    if (!pictures.drag) {
        window->set_drag_visible(false);
        return true;
    }
    // The drag picture's size is given to the window in logical pixels.
    window->set_drag_width(static_cast<float>(pictures.drag->width()) / scale);
    window->set_drag_height(static_cast<float>(pictures.drag->height()) / scale);
    window->set_drag_image(*pictures.drag);
    window->set_drag_visible(true);
    // The position is set only during an actual drag; a drag picture without one keeps its earlier
    // position.
    if (pictures.dragging) {
        window->set_drag_x(pictures.drag_x);
        window->set_drag_y(pictures.drag_y);
    }
    return true;
}

void update_drag_position(AppContext& context) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    std::optional<std::pair<float, float>> position;
    {
        const auto state = context.state.borrow();
        const engine::BoardView& view = state->board_view;
        if (view.drag) {
            position.emplace(static_cast<float>(view.drag->x) / view.scale,
                             static_cast<float>(view.drag->y) / view.scale);
        }
    }
    if (!position) return;
    window->set_drag_x(position->first);
    window->set_drag_y(position->second);
}

void sync_ui(AppContext& context) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    WindowTexts texts;
    {
        auto state = context.state.borrow_mut();
        engine::Game& game = state->game;
        texts.title = QString::fromUtf8(program_name) + QStringLiteral(" \u2014 ") + QString::fromStdString(game.rules.display_name());
        texts.status_message = QString::fromStdString(game.board.status);
        texts.score = QString::fromStdString(game.board.score);
        texts.score_visible = !game.scores_disabled();
        texts.undo_enabled = !game.undo_stack.empty();
        texts.redo_enabled = !game.redo_stack.empty();
        texts.deal_enabled = game.dealable;
        // This is the same test build_menus uses for Restart, so the button and the menu row stay
        // in step.
        texts.restart_enabled = game.state != engine::GameState::NotStarted || !game.undo_stack.empty();
        texts.show_toolbar = state->show_toolbar;
        texts.show_statusbar = state->show_statusbar;
        texts.fullscreen = state->fullscreen;
        texts.board_cursor = static_cast<int>(state->board_view.pointer_shape);
        // The menus and the submenu rows are rebuilt from the state on every sync.
        texts.menus = build_menus(*state, state->game.get_options());
        texts.card_styles = theme_menu_entries(state->theme);
        texts.recent_games = recent_menu_entries(state->recent_games);
        texts.time = game_clock_text(game);
    }
    window->set_title(texts.title);
    window->set_status_message(texts.status_message);
    window->set_score(texts.score);
    window->set_score_visible(texts.score_visible);
    window->set_undo_enabled(texts.undo_enabled);
    window->set_redo_enabled(texts.redo_enabled);
    window->set_deal_enabled(texts.deal_enabled);
    window->set_restart_enabled(texts.restart_enabled);
    window->set_show_toolbar(texts.show_toolbar);
    window->set_show_statusbar(texts.show_statusbar);
    window->set_is_fullscreen(texts.fullscreen);
    window->set_board_cursor(static_cast<window::BoardCursor>(texts.board_cursor));
    window->set_menus(texts.menus);
    window->set_card_styles(texts.card_styles);
    window->set_recent_games(texts.recent_games);
    // The clock goes through update_clock, so an unchanged time is not written to the window.
    update_clock(*window, texts.time);
}

} // namespace brask::app
