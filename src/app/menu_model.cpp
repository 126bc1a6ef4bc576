/*
 * Builds the plain menu records the window shows, from the app state. Each row is a
 * window::MenuEntry whose fields are, in order, shortcut, id, title, kind, checked and enabled.
 * Rows for a chosen item carry an id prefix ("theme:", "game:", "option:") followed by the item's
 * name or index. build_menus gives the five top menus, and the card-style and recent-game rows are
 * built apart for the window. Nothing is kept between calls.
 */
#include "app/menu_model.h"

#include "engine/display_name.h"

#include "brask_card_themes.h"

#include <charconv>

namespace brask::app {

namespace {

using window::MenuEntry;
using window::MenuEntryKind;

// The conversion uses an explicit length, so a view that is not zero-terminated is read only up to
// its size.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QString display(std::string_view name) { return text(engine::display_name(name)); }

// A separator has no shortcut, id or title and is never enabled.
MenuEntry separator() { return MenuEntry{{}, {}, {}, MenuEntryKind::Separator, false, false}; }

// Check rows are always enabled; only their checked state follows the app state.
MenuEntry check(const char* id, const char* title, const char* shortcut, bool checked) {
    return MenuEntry{text(shortcut), text(id), text(title), MenuEntryKind::Check, checked, true};
}

MenuEntry submenu_row(const char* id, const char* title, bool enabled) {
    return MenuEntry{{}, text(id), text(title), MenuEntryKind::Submenu, false, enabled};
}

// A plain, unchecked row.
MenuEntry menu_entry(const char* id, const QString& title, const char* shortcut, bool enabled) {
    return MenuEntry{text(shortcut), text(id), title, MenuEntryKind::Plain, false, enabled};
}

window::Menu submenu(const QString& title, QList<MenuEntry> entries) { return window::Menu{title, std::move(entries)}; }

} // namespace

QList<MenuEntry> theme_menu_entries(const engine::CardTheme& theme) {
    QList<MenuEntry> entries;
    for (const EmbeddedFile& file : embedded::card_themes().files()) {
        // The id holds the theme's file name, and a row is checked when that name equals the name
        // of the theme in use.
        entries.append(MenuEntry{{}, QStringLiteral("theme:") + text(file.name), display(file.name),
                                 MenuEntryKind::Radio, file.name == theme.name(), true});
    }
    return entries;
}

QList<MenuEntry> recent_menu_entries(const std::vector<std::string>& recent_games) {
    QList<MenuEntry> entries;
    for (const std::string& name : recent_games) {
        entries.append(MenuEntry{{}, QStringLiteral("game:") + text(name), display(name), MenuEntryKind::Plain,
                                 false, true});
    }
    return entries;
}

QList<MenuEntry> option_menu_entries(const std::vector<engine::GameOption>& options) {
    // A game without options still gets one disabled row, so its menu is never empty.
    if (options.empty()) return {menu_entry("", QStringLiteral("No options"), "", false)};
    QList<MenuEntry> entries;
    for (std::size_t i = 0; i < options.size(); ++i) {
        char digits[24];
        // The index is written in decimal, so option 2 gets the id "option:2"; 24 bytes hold the
        // 20 digits of the largest size_t.
        const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
        // Options in a radio group show as radio rows and the others as check boxes; both show the
        // option's current value.
        const MenuEntryKind kind = options[i].radio_group ? MenuEntryKind::Radio : MenuEntryKind::Check;
        entries.append(MenuEntry{{}, QStringLiteral("option:") + QString::fromLatin1(digits, end - digits),
                                 text(options[i].label), kind, options[i].value, true});
    }
    return entries;
}

QList<window::Menu> build_menus(const AppState& state, const std::vector<engine::GameOption>& options) {
    const engine::Game& game = state.game;
    // Restart is enabled once the game has left NotStarted or has a move to undo; sync_ui uses the
    // same test for the restart button.
    const bool started = game.state != engine::GameState::NotStarted || !game.undo_stack.empty();
    // Hint is enabled only in the NotStarted and Running states.
    const bool playing = game.state == engine::GameState::NotStarted || game.state == engine::GameState::Running;
    const QString game_title = text(game.rules.display_name());
    // The fourth menu is titled with the game's display name, and the help row "Help on " is
    // followed by that same title.
    return {
        submenu(QStringLiteral("Game"),
                {menu_entry("new-game", QStringLiteral("New Game"), "Ctrl+N", true),
                 menu_entry("restart", QStringLiteral("Restart"), "", started),
                 menu_entry("statistics", QStringLiteral("Statistics"), "", true),
                 menu_entry("select-game", QStringLiteral("Select Game\u2026"), "Ctrl+O", true),
                 submenu_row("recent", "Recently Played", !state.recent_games.empty()), separator(),
                 menu_entry("close", QStringLiteral("Close"), "Ctrl+W", true)}),
        submenu(QStringLiteral("View"),
                {check("fullscreen", "Fullscreen", "F11", state.fullscreen),
                 check("toggle-toolbar", "Toolbar", "", state.show_toolbar),
                 check("toggle-statusbar", "Statusbar", "", state.show_statusbar), separator(),
                 submenu_row("card-style", "Card Style", true)}),
        submenu(QStringLiteral("Control"),
                {menu_entry("undo", QStringLiteral("Undo Move"), "Ctrl+Z", !game.undo_stack.empty()),
                 menu_entry("redo", QStringLiteral("Redo Move"), "Shift+Ctrl+Z", !game.redo_stack.empty()),
                 menu_entry("deal", QStringLiteral("Deal"), "Ctrl+D", game.dealable),
                 menu_entry("hint", QStringLiteral("Hint"), "Ctrl+H", playing), separator(),
                 check("toggle-click-to-move", "Click to Move", "", state.board_view.click_to_move_mode),
                 check("toggle-sound", "Sound", "", state.sound)}),
        submenu(game_title, option_menu_entries(options)),
        submenu(QStringLiteral("Help"),
                {menu_entry("help", QStringLiteral("Contents"), "F1", true),
                 menu_entry("help-game", QStringLiteral("Help on ") + game_title, "Shift+F1", true),
                 menu_entry("shortcuts", QStringLiteral("Keyboard Shortcuts"), "Ctrl+?", true), separator(),
                 menu_entry("about", QStringLiteral("About"), "", true)}),
    };
}

} // namespace brask::app
