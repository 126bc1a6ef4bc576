// The menu bar's five menus and the two submenus' rows, built from the state on every window update.
#pragma once

#include "app/app_state.h"
#include "window/records.h"

#include <string>
#include <vector>

namespace brask::app {

// One radio row per embedded card theme, in table order; the theme in use is checked.
QList<window::MenuEntry> theme_menu_entries(const engine::CardTheme& theme);

// One row per recently played game, newest first.
QList<window::MenuEntry> recent_menu_entries(const std::vector<std::string>& recent_games);

// One row per game option ("option:{index}"), or the single disabled "No options".
QList<window::MenuEntry> option_menu_entries(const std::vector<engine::GameOption>& options);

// "Game", "View", "Control", the game's options titled with its display name, and "Help".
QList<window::Menu> build_menus(const AppState& state, const std::vector<engine::GameOption>& options);

} // namespace brask::app
