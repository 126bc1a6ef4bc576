// The mutable application state that every window callback and timer works on, behind AppContext::state.
#pragma once

#include "app/settings.h"
#include "engine/game.h"
#include "engine/theme/card_theme.h"
#include "engine/view/board_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brask::app {

// Which dialog of the window is open; at most one. While one is, actions and board input are ignored.
enum class OpenDialog : std::uint8_t {
    None = 255,
    Hint = 0,
    GameEnd = 1,
    About = 2,
    Error = 3,
    SelectGame = 4,
    Statistics = 5,
    Shortcuts = 6,
};

struct AppState {
    engine::BoardView board_view;
    engine::Game game;
    engine::CardTheme theme;
    std::vector<std::string> recent_games;  // newest first, at most five
    std::optional<engine::RenderedCards> rendered;  // card images at the current card size
    Settings settings;
    bool show_toolbar = true;
    bool show_statusbar = true;
    bool sound = true;
    bool fullscreen = false;
    bool game_end_shown = false;  // the won / no-more-moves message was shown for this deal
    OpenDialog open_dialog = OpenDialog::None;
};

} // namespace brask::app
