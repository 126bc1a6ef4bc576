/*
 * Builds the menu models the menu tests give the window, opens a shown window loaded with them,
 * and finds the bar's titles, the open drop-down and submenu panels and their rows by object name,
 * sorted by on-screen position. The entry builders fill MenuEntry in its field order (shortcut,
 * id, title, kind, checked, enabled), sample_menus, recent_entries and card_style_entries compose
 * them, and menu_window hands all three lists to the window before settling it. The pointer
 * helpers drive the window with its own mouse and wheel events and settle afterwards, so the QML
 * state has caught up before a test reads it.
 */
#include "menu_helpers.h"

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace brask::window::testing {

// Of these builders only plain takes a shortcut, and a plain entry is always built unchecked.
MenuEntry plain(const QString& id, const QString& title, const QString& shortcut, bool enabled) {
    return {shortcut, id, title, MenuEntryKind::Plain, false, enabled};
}

MenuEntry check(const QString& id, const QString& title, bool checked, bool enabled) {
    return {{}, id, title, MenuEntryKind::Check, checked, enabled};
}

// A radio entry from here is always enabled.
MenuEntry radio(const QString& id, const QString& title, bool checked) {
    return {{}, id, title, MenuEntryKind::Radio, checked, true};
}

// A separator has empty id and title and is disabled; row_titled skips it by its isSeparator flag,
// not by title.
MenuEntry separator() { return {{}, {}, {}, MenuEntryKind::Separator, false, false}; }

MenuEntry submenu_entry(const QString& id, const QString& title, bool enabled) {
    return {{}, id, title, MenuEntryKind::Submenu, false, enabled};
}

// Tests reach the menus by index: 0 Game, 1 View, 2 Control, 3 the game, 4 Help. The game name is
// both the fourth menu's title and part of a Help entry, e.g. "Help on Klondike".
QList<Menu> sample_menus(const QString& game, const QList<MenuEntry>& options) {
    // An empty options list becomes one disabled entry with an empty id, so the game's menu never
    // opens empty.
    const QList<MenuEntry> game_options =
        options.isEmpty() ? QList<MenuEntry>{plain({}, QStringLiteral("No options"), {}, false)} : options;
    return {
        {"Game",
         {plain("new-game", "New Game", "Ctrl+N"), plain("restart", "Restart", {}, false),
          plain("statistics", "Statistics"), plain("select-game", QStringLiteral("Select Game\u2026"), "Ctrl+O"),
          submenu_entry("recent", "Recently Played"), separator(), plain("close", "Close", "Ctrl+W")}},
        {"View",
         {check("fullscreen", "Fullscreen", false), check("toggle-toolbar", "Toolbar", true),
          check("toggle-statusbar", "Statusbar", true), separator(), submenu_entry("card-style", "Card Style")}},
        {"Control",
         {plain("undo", "Undo Move", "Ctrl+Z", false), plain("redo", "Redo Move", "Shift+Ctrl+Z", false),
          plain("deal", "Deal", "Ctrl+D"), plain("hint", "Hint", "Ctrl+H"), separator(),
          check("toggle-click-to-move", "Click to Move", false), check("toggle-sound", "Sound", true)}},
        {game, game_options},
        {"Help",
         {plain("help", "Contents", "F1"), plain("help-game", "Help on " + game, "Shift+F1"),
          plain("shortcuts", "Keyboard Shortcuts", "Ctrl+?"), separator(), plain("about", "About")}},
    };
}

QList<MenuEntry> recent_entries(const QStringList& names) {
    QList<MenuEntry> out;
    // Only the first letter is raised for the title: "klondike" gives id "game:klondike" and title
    // "Klondike". Each name needs at least one character, since at(0) reads it.
    for (const QString& name : names) out.append(plain("game:" + name, name.at(0).toUpper() + name.mid(1)));
    return out;
}

QList<MenuEntry> card_style_entries() {
    // Array order is the submenu's row order; 26 names, matching the 26 rows the submenu tests
    // expect.
    static const char* const names[] = {
        "Anglo",     "Art Deco",   "Blueprint", "Botanical", "Bold",      "Classic",    "Dondorf",
        "Flat",      "Gothic",     "High Contrast", "Jumbo", "Large Print", "Minimal", "Neon",
        "Nouveau",   "Ornamental", "Paper",     "Pixel",     "Plastic",   "Retro",      "Rococo",
        "Simple",    "Swiss Xvii", "Tarot",     "Victorian", "Woodcut"};
    QList<MenuEntry> out;
    for (const char* name : names) {
        const QString title = QString::fromLatin1(name);
        // The id comes from the lowered title with spaces made hyphens, e.g. "High Contrast" gives
        // "theme:high-contrast.svgz"; out is empty only on the first pass, so only "Anglo" is
        // checked.
        out.append(radio("theme:" + title.toLower().replace(' ', '-') + ".svgz", title, out.isEmpty()));
    }
    return out;
}

std::unique_ptr<MainWindow> menu_window(QSize size) {
    std::unique_ptr<MainWindow> w = show_window(size);
    // A window that could not be shown comes back as null, so the callers' ASSERT_TRUE(w) stops
    // the test.
    if (!w) return nullptr;
    w->set_menus(sample_menus());
    w->set_recent_games(recent_entries({"klondike", "spider", "freecell"}));
    w->set_card_styles(card_style_entries());
    // One settle after all three setters, so the bar and any submenu see the full model.
    settle(*w);
    return w;
}

// The same line + 8 that the row tests expect of each menu row.
double bar_height(MainWindow& window) { return window.menu_text_height() + 8; }

QList<QQuickItem*> bar_items(MainWindow& window) {
    QList<QQuickItem*> items;
    if (QQuickItem* titles = find_item(window, "menuBarTitles")) {
        for (QQuickItem* child : titles->childItems()) {
            if (child->objectName() == QLatin1String("menuBarItem")) items.append(child);
        }
    }
    // Sorting by x makes index 0 the leftmost title whatever the child order, which press_title
    // and open_title rely on.
    std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    return items;
}

QQuickItem* drop_down(MainWindow& window) { return panel_item(window, "dropDownMenuPanel"); }
QQuickItem* sub_menu(MainWindow& window) { return panel_item(window, "subMenuPanel"); }
QQuickItem* box_of(QQuickItem* menu) { return find_item(menu, "menuBox"); }

QList<QQuickItem*> rows_of(QQuickItem* menu) {
    QList<QQuickItem*> rows;
    if (QQuickItem* column = find_item(menu, "menuColumn")) {
        for (QQuickItem* child : column->childItems()) {
            if (child->objectName() == QLatin1String("menuRow")) rows.append(child);
        }
    }
    // Sorted by y so rows[i] is the i-th row on screen, separators included.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

QQuickItem* row_titled(QQuickItem* menu, const QString& title) {
    for (QQuickItem* row : rows_of(menu)) {
        // Separators are skipped before the title is read, so a plain entry with an empty title
        // can still be found by "" while no separator ever matches.
        if (row->property("isSeparator").toBool()) continue;
        if (part(row, "menuRowTitle")->property("text").toString() == title) return row;
    }
    return nullptr;
}

QQuickItem* part(QQuickItem* item, const char* name) { return find_item(item, name); }

// The x is floored to a whole pixel and y is the line's top, e.g. a line from x 10 to 121 gives
// the point (65, top) instead of (65.5, top).
QPointF on_line(const QRectF& line) { return {std::floor(line.center().x()), line.top()}; }

void wheel(MainWindow& window, QPointF at, int steps) {
    // Each notch is 120 of vertical angle delta, so steps -3 sends -360; the pixel delta is left
    // empty. Sending straight to the QQuickWindow delivers it synchronously through the scene.
    QWheelEvent event(at, window.window()->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.window(), &event);
}

void press_title(MainWindow& window, int index) {
    const QList<QQuickItem*> items = bar_items(window);
    // ADD_FAILURE records a non-fatal failure and returns, so the test goes on and its later
    // checks report what is missing.
    if (index < 0 || index >= items.size()) {
        ADD_FAILURE() << "no title " << index;
        return;
    }
    const QPointF at = centre_of(items[index]);
    press(window, at);
    // A full press and release at one point, then a settle so the open or closed menu is in place
    // before the caller looks.
    release(window, at);
    settle(window);
}

void open_title(MainWindow& window, int index) {
    const QList<QQuickItem*> items = bar_items(window);
    if (index < 0 || index >= items.size()) {
        ADD_FAILURE() << "no title " << index;
        return;
    }
    // Hovering first: with another menu open the move alone switches to this title, and a press
    // after it would close the menu again.
    move_to(window, centre_of(items[index]));
    settle(window);
    // Nothing was open, so hovering did not open it; a press does.
    if (window.open_menu() != index) press_title(window, index);
    EXPECT_EQ(window.open_menu(), index);
}

// Sets the window's properties directly instead of moving through an entry, placing the card-style
// submenu at (600, 300); submenuOpen is set last, once id and position are in place.
void mark_submenu_open(MainWindow& window) {
    window.setProperty("submenuId", QStringLiteral("card-style"));
    window.setProperty("submenuX", 600.0);
    window.setProperty("submenuY", 300.0);
    window.setProperty("submenuOpen", true);
    settle(window);
}

} // namespace brask::window::testing
