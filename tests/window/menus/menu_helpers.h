// What the menu tests share: menu models shaped like the shell's, the open boxes and their rows, and the
// pointer moves that open menus.
#pragma once

#include "window_harness.h"

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace brask::window::testing {

MenuEntry plain(const QString& id, const QString& title, const QString& shortcut = {}, bool enabled = true);
MenuEntry check(const QString& id, const QString& title, bool checked, bool enabled = true);
MenuEntry radio(const QString& id, const QString& title, bool checked);
MenuEntry separator();
MenuEntry submenu_entry(const QString& id, const QString& title, bool enabled = true);

// The five menus of a game named `game` ("Game", "View", "Control", the game, "Help"), with the game's
// options or the single disabled "No options".
QList<Menu> sample_menus(const QString& game = QStringLiteral("Klondike"), const QList<MenuEntry>& options = {});
// One row per name, "game:" + name, as the recent games.
QList<MenuEntry> recent_entries(const QStringList& names);
// The 26 card styles, the first one checked.
QList<MenuEntry> card_style_entries();

// A shown window of `size` with the sample menus, three recent games and the card styles.
std::unique_ptr<MainWindow> menu_window(QSize size = {1024, 640});

// The menu bar's height: one line of text plus 8.
double bar_height(MainWindow& window);
// The menu bar's titles, left to right.
QList<QQuickItem*> bar_items(MainWindow& window);
// The drop-down menu and the submenu (their whole-window bodies), or null while not shown.
QQuickItem* drop_down(MainWindow& window);
QQuickItem* sub_menu(MainWindow& window);
// The white box of a drop-down menu or submenu.
QQuickItem* box_of(QQuickItem* menu);
// The rows of a drop-down menu or submenu, top to bottom.
QList<QQuickItem*> rows_of(QQuickItem* menu);
// The row of that title, or null; separators have none.
QQuickItem* row_titled(QQuickItem* menu, const QString& title);
// A named part inside a row (or any item), or null.
QQuickItem* part(QQuickItem* item, const char* name);

// A point on a line 1 high at whole-pixel `line.top()`, where the pointer's whole-pixel position hits it.
QPointF on_line(const QRectF& line);

// One turn of the wheel at `at`, `steps` notches (negative: towards the user, scrolling down).
void wheel(MainWindow& window, QPointF at, int steps);
// Presses and releases the primary button on the title at `index` of the bar. With a menu open, the pointer
// reaching the title switches to its menu first, so the press then closes it.
void press_title(MainWindow& window, int index);
// Opens the menu of the title at `index`, whether or not another menu is open.
void open_title(MainWindow& window, int index);
// Marks the submenu open with the card styles, far from the bar and from the drop-down menu's first rows.
void mark_submenu_open(MainWindow& window);

} // namespace brask::window::testing
