// The drop-down menu and the backdrop: where the box stands and how big it is, what a click on it does, how
// the backdrop swallows the pointer, and how the box follows a model that changes while it is open.
#include "menu_helpers.h"

#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace brask::window::testing {
namespace {

// For each of the five menus, the box stands at the title's x and at the bar's height. It is the
// widest row plus 2 wide and the sum of the row heights plus 2 high, one pixel of border on each
// side. Rows 150 wide and 200 high in total give a 152 × 202 box.
TEST(DropDownMenu, StandsUnderItsTitleAsWideAsItsWidestRow) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    const double h = bar_height(*w);
    for (int index : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(index);
        press_title(*w, index);
        ASSERT_EQ(w->open_menu(), index);
        QQuickItem* menu = drop_down(*w);
        ASSERT_TRUE(menu);
        QQuickItem* box = box_of(menu);
        const QList<QQuickItem*> rows = rows_of(menu);
        ASSERT_EQ(rows.size(), sample_menus()[index].entries.size());
        double widest = 0, total = 0;
        for (QQuickItem* row : rows) {
            widest = std::max(widest, row->implicitWidth());
            total += row->height();
        }
        EXPECT_EQ(window_rect(box), QRectF(bar_items(*w)[index]->x(), h, widest + 2, total + 2));
        EXPECT_EQ(colour_of(box), QColor("#ffffff"));
        EXPECT_EQ(box->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#cdc7c2"));
        // Rows lie edge to edge inside the border, all as wide as the widest.
        double y = h + 1;
        for (QQuickItem* row : rows) {
            EXPECT_EQ(window_rect(row), QRectF(box->x() + 1, y, widest, row->height()));
            y += row->height();
        }
        QQuickItem* shadow = part(menu, "menuShadow");
        // The shadow covers the same rectangle as the box and is shifted down by 2.
        EXPECT_EQ(window_rect(shadow), window_rect(box));
        EXPECT_EQ(shadow->property("offsetY").toDouble(), 2);
        EXPECT_EQ(shadow->property("blur").toDouble(), 8);
        EXPECT_EQ(shadow->property("color").value<QColor>(), QColor(0, 0, 0, 0x30));
        // Pressing the same title again closes the menu before the next one is opened.
        press_title(*w, index);
    }
}

// In a 400 × 400 window the box is moved left until its right edge is at 400. menu_x still reports
// the title's x, so the shift only affects where the box is placed.
TEST(DropDownMenu, IsPushedInFromTheRightEdgeAndMayStartLeftOfTheWindow) {
    auto w = menu_window({400, 400});
    ASSERT_TRUE(w);
    // A long option name makes the game's menu wider than what is left right of its title.
    w->set_menus(sample_menus("Klondike", {check("option:0", "Three cards at a time from the stock", true)}));
    settle(*w);
    press_title(*w, 3);
    QQuickItem* box = box_of(drop_down(*w));
    ASSERT_GT(bar_items(*w)[3]->x() + box->width(), 400);
    EXPECT_EQ(window_rect(box).right(), 400);
    EXPECT_EQ(w->menu_x(), bar_items(*w)[3]->x());

    // Wider than the window: its right edge still at the window's, its left edge left of the window.
    w->set_menus(sample_menus("Klondike", {check("option:0", QString(60, 'W'), true)}));
    settle(*w);
    ASSERT_GT(box->width(), 400);
    EXPECT_EQ(window_rect(box).right(), 400);
    EXPECT_LT(window_rect(box).left(), 0);
}

// The handler records the menu state at the moment it is called. Every case must show no open
// menu, no submenu and no menu rows left. That proves the menus are closed before the id is sent,
// and that it is sent only once.
TEST(DropDownMenu, ActivationClosesTheMenusThenSendsTheIdOnce) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    struct Sent {
        QString id;
        int open_menu;
        bool submenu_open;
        bool drop_down_shown;
    };
    QList<Sent> sent;
    w->install_action_handler([&](const QString& id) {
        sent.append({id, w->open_menu(), w->submenu_open(), find_item(*w, "menuRow") != nullptr});
    });
    struct Case {
        int menu;
        QString title;
        QString id;
    };
    // The cases take one entry from each of four menus and skip the game's menu, index 3.
    for (const Case& c : {Case{1, "Toolbar", "toggle-toolbar"}, Case{0, "New Game", "new-game"},
                          Case{2, "Sound", "toggle-sound"}, Case{4, "About", "about"}}) {
        SCOPED_TRACE(c.id.toStdString());
        sent.clear();
        press_title(*w, c.menu);
        QQuickItem* row = row_titled(drop_down(*w), c.title);
        ASSERT_TRUE(row);
        click(*w, centre_of(row));
        settle(*w);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].id, c.id);
        EXPECT_EQ(sent[0].open_menu, -1);
        EXPECT_FALSE(sent[0].submenu_open);
        EXPECT_EQ(drop_down(*w), nullptr);
        // After an activation the keyboard focus goes back to keyScope.
        EXPECT_TRUE(find_item(*w, "keyScope")->hasActiveFocus());
    }
}

// Checks that clicks which activate nothing leave menu 0 open and reach neither the action handler
// nor the board's press handler. These are clicks on a disabled entry, a submenu entry, the
// separator, the border, or an entry with a button other than the primary one.
TEST(DropDownMenu, ClicksThatActivateNothingLeaveTheMenuOpen) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    QStringList actions;
    w->install_action_handler([&](const QString& id) { actions.append(id); });
    QList<int> presses;
    w->install_pointer_pressed_handler([&](double, double, int button, bool) { presses.append(button); });
    press_title(*w, 0);
    QQuickItem* menu = drop_down(*w);
    const QRectF box = window_rect(box_of(menu));
    const QRectF separator = window_rect(rows_of(menu)[5]);
    // The separator must be one pixel high and the box's bottom a whole number. Then the one-pixel
    // strips built below fall on the separator and on the last row of the border.
    ASSERT_EQ(separator.height(), 1);
    ASSERT_EQ(box.bottom(), std::floor(box.bottom()));
    struct Case {
        const char* what;
        QPointF at;
        Qt::MouseButton button;
    };
    const Case cases[] = {
        {"a disabled entry", centre_of(row_titled(menu, "Restart")), Qt::LeftButton},
        {"a submenu entry", centre_of(row_titled(menu, "Recently Played")), Qt::LeftButton},
        {"the separator", on_line(separator), Qt::LeftButton},
        {"the left border", on_line(QRectF(box.left(), std::floor(box.center().y()), 1, 1)), Qt::LeftButton},
        {"the bottom border", on_line(QRectF(box.left(), box.bottom() - 1, box.width(), 1)), Qt::LeftButton},
        {"an entry, right button", centre_of(row_titled(menu, "New Game")), Qt::RightButton},
        {"an entry, middle button", centre_of(row_titled(menu, "Close")), Qt::MiddleButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(*w, c.at, c.button);
        settle(*w);
        EXPECT_EQ(w->open_menu(), 0);
        EXPECT_TRUE(drop_down(*w));
    }
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(presses.isEmpty());
}

// The backdrop covers the window below the menu bar and swallows hover, the non-primary buttons,
// the wheel and a drag that ends elsewhere, none of which close the menu. A primary click on it
// closes the menu and removes the backdrop, and that click does not reach the board.
TEST(MenuBackdrop, SwallowsEveryButtonAndHoverAndClosesOnAPrimaryClick) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    QStringList events;
    w->install_action_handler([&](const QString& id) { events.append("action " + id); });
    w->install_pointer_pressed_handler([&](double, double, int, bool) { events.append("pressed"); });
    w->install_pointer_released_handler([&](double, double) { events.append("released"); });
    w->install_pointer_moved_handler([&](double, double) { events.append("moved"); });
    w->install_pointer_cancelled_handler([&] { events.append("cancelled"); });
    w->set_board_cursor(BoardCursor::Grab);
    const QPointF board = centre_of(find_item(*w, "boardArea"));
    // The pointer rests on the board first, so the board's grab cursor is shown before the menu
    // opens.
    move_to(*w, board);
    settle(*w);
    ASSERT_EQ(w->window()->cursor().shape(), Qt::OpenHandCursor);
    events.clear();

    press_title(*w, 2);
    QQuickItem* backdrop = find_item(*w, "menuBackdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(window_rect(backdrop), QRectF(0, bar_height(*w), 1024, 640 - bar_height(*w)));
    // Moving off and back makes the pointer hover over the backdrop, which must show the arrow
    // cursor instead of the board's.
    move_to(*w, board + QPointF(10, 10));
    move_to(*w, board);
    settle(*w);
    EXPECT_EQ(w->window()->cursor().shape(), Qt::ArrowCursor);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
        click(*w, board, button);
        settle(*w);
        EXPECT_EQ(w->open_menu(), 2) << button;
    }
    wheel(*w, board, -1);
    // A press released outside the backdrop is no click.
    press(*w, board);
    // The press starts on the backdrop but the release lands on the first bar title, so neither
    // counts as a click.
    release(*w, centre_of(bar_items(*w)[0]));
    settle(*w);
    EXPECT_EQ(w->open_menu(), 2);
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();

    click(*w, board);
    settle(*w);
    EXPECT_EQ(w->open_menu(), -1);
    EXPECT_EQ(find_item(*w, "menuBackdrop"), nullptr);
    // Once the backdrop is gone the board lies under the resting pointer, and Qt may tell it so with a hover
    // move; the closing click itself must not reach it.
    events.removeAll("moved");
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
}

// Real key events are sent to the window while the pointer rests on a row of a menu opened by
// clicking. Left reaches neither the board nor the menu. Control+Z runs "undo" and keeps menu 1
// open. Escape closes the menu and raises nothing more.
TEST(DropDownMenu, KeysStillReachTheWindowWhileAMenuOpenedByThePointerIsOpen) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    QStringList events;
    w->install_action_handler([&](const QString& id) { events.append("action " + id); });
    w->install_board_key_handler([&](const QString& word, bool, bool) {
        events.append("board " + word);
        return true;
    });
    open_title(*w, 1);
    move_to(*w, centre_of(row_titled(drop_down(*w), "Toolbar")));
    settle(*w);

    // Board keys go nowhere; a Control shortcut runs and leaves the menu open.
    QTest::keyClick(w->window(), Qt::Key_Left);
    QTest::keyClick(w->window(), Qt::Key_Z, Qt::ControlModifier);
    settle(*w);
    EXPECT_EQ(events, QStringList({"action undo"}));
    EXPECT_EQ(w->open_menu(), 1);

    QTest::keyClick(w->window(), Qt::Key_Escape);
    settle(*w);
    EXPECT_EQ(w->open_menu(), -1);
    EXPECT_EQ(drop_down(*w), nullptr);
    EXPECT_EQ(events, QStringList({"action undo"}));
}

// The open menu's item is kept across model changes, so the same object must show the new entries.
// Undo's title turns from the disabled grey to the normal colour, Sound loses its check mark, and
// a longer eighth row widens the box. Every row takes the box width minus 2.
TEST(DropDownMenu, FollowsAModelThatChangesWhileOpen) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    press_title(*w, 2);
    QQuickItem* menu = drop_down(*w);
    EXPECT_EQ(colour_of(part(row_titled(menu, "Undo Move"), "menuRowTitle")), QColor("#929595"));
    const double narrow = box_of(menu)->width();

    // The shell's refresh: Undo becomes enabled, Sound unchecked, a longer entry appears.
    QList<Menu> menus = sample_menus();
    menus[2].entries[0].enabled = true;
    menus[2].entries[6].checked = false;
    menus[2].entries.append(plain("extra", "An entry much longer than the others", "Ctrl+E"));
    w->set_menus(menus);
    settle(*w);
    EXPECT_EQ(w->open_menu(), 2);
    ASSERT_EQ(rows_of(menu).size(), 8);
    EXPECT_EQ(colour_of(part(row_titled(menu, "Undo Move"), "menuRowTitle")), QColor("#2e3436"));
    EXPECT_EQ(part(row_titled(menu, "Sound"), "menuRowCheckMark"), nullptr);
    EXPECT_GT(box_of(menu)->width(), narrow);
    for (QQuickItem* row : rows_of(menu)) EXPECT_EQ(row->width(), box_of(menu)->width() - 2);

    // An open index past the end of the model: an empty box, 2 × 2.
    menus.resize(2);
    w->set_menus(menus);
    settle(*w);
    EXPECT_EQ(w->open_menu(), 2);
    EXPECT_TRUE(rows_of(menu).isEmpty());
    EXPECT_EQ(window_rect(box_of(menu)), QRectF(std::min(w->menu_x(), 1022.0), bar_height(*w), 2, 2));
}

} // namespace
} // namespace brask::window::testing
