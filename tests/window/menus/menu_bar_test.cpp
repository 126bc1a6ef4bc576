// The menu bar: titles packed along it, opening, closing and switching menus by press and hover, and its
// absence in full screen.
#include "menu_helpers.h"

#include <QQuickWindow>
#include <gtest/gtest.h>

namespace brask::window::testing {
namespace {

// Gives the natural width of the title text inside a bar cell, which is what the cell widths are
// built from.
double text_width(QQuickItem* item) { return part(item, "menuBarTitle")->implicitWidth(); }

// Each cell is its text width plus 16, with the text 8 in from the cell's left edge, and the cells
// follow one another from x = 0. A 40-wide text gives a 56-wide cell, and the next cell starts 56
// further right. The bar's implicit width is the sum of all the cells.
TEST(MenuBar, TitlesArePackedFromTheLeftEachItsTextPlus16) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    const double h = bar_height(*w);
    QQuickItem* bar = find_item(*w, "menuBarPanel")->property("item").value<QQuickItem*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->height(), h);
    EXPECT_EQ(bar->width(), 1024);
    QQuickItem* line = part(bar, "menuBarLine");
    // The bar's bottom pixel row is a one-pixel line across the full 1024 width.
    EXPECT_EQ(window_rect(line), QRectF(0, h - 1, 1024, 1));
    EXPECT_EQ(colour_of(line), QColor("#dedddc"));

    struct Case {
        QString game;
    };
    QList<double> short_widths;
    for (const Case& c : {Case{"Klondike"}, Case{"Forty Thieves And A Long Tail"}}) {
        SCOPED_TRACE(c.game.toStdString());
        w->set_menus(sample_menus(c.game));
        settle(*w);
        const QList<QQuickItem*> items = bar_items(*w);
        ASSERT_EQ(items.size(), 5);
        const QStringList expected{"Game", "View", "Control", c.game, "Help"};
        double x = 0;
        QList<double> widths;
        for (int i = 0; i < 5; ++i) {
            QQuickItem* title = part(items[i], "menuBarTitle");
            EXPECT_EQ(title->property("text").toString(), expected[i]);
            EXPECT_GT(text_width(items[i]), 10);
            EXPECT_EQ(window_rect(items[i]), QRectF(x, 0, text_width(items[i]) + 16, h));
            EXPECT_EQ(window_rect(title).left(), x + 8);
            x += text_width(items[i]) + 16;
            widths.append(items[i]->width());
        }
        EXPECT_EQ(bar->implicitWidth(), x);
        if (short_widths.isEmpty()) {
            short_widths = widths;
        } else {
            // Only the game's cell grows; the cells right of it move along.
            for (int i : {0, 1, 2, 4}) EXPECT_EQ(widths[i], short_widths[i]);
            EXPECT_GT(widths[3], short_widths[3]);
        }
    }

    // With no menus there are no cells at all, but the bar keeps its height and its line.
    w->set_menus({});
    settle(*w);
    EXPECT_TRUE(bar_items(*w).isEmpty());
    EXPECT_EQ(bar->height(), h);
    EXPECT_TRUE(part(bar, "menuBarLine")->isVisible());
}

// A primary press on a title opens its menu, and menu_x takes the title's x. Only the open title
// is drawn in the accent colour, with a 3-high underline across its cell. A second press closes
// the menu, clears the submenu flag and gives focus back to keyScope.
TEST(MenuBar, PressOpensTheTitleAndPressingItAgainCloses) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    const QList<QQuickItem*> items = bar_items(*w);
    const double h = bar_height(*w);

    press_title(*w, 1);
    EXPECT_EQ(w->open_menu(), 1);
    EXPECT_EQ(w->menu_x(), items[1]->x());
    EXPECT_GT(w->menu_x(), 0);
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colour_of(part(items[i], "menuBarTitle")), QColor(i == 1 ? "#1b6acb" : "#2e3436"));
        QQuickItem* underline = part(items[i], "menuBarItemHighlight");
        EXPECT_EQ(underline != nullptr, i == 1);
        if (underline != nullptr) {
            EXPECT_EQ(window_rect(underline), QRectF(items[i]->x(), h - 3, items[i]->width(), 3));
            EXPECT_EQ(colour_of(underline), QColor("#3584e4"));
        }
    }

    press_title(*w, 1);
    EXPECT_EQ(w->open_menu(), -1);
    EXPECT_FALSE(w->submenu_open());
    EXPECT_EQ(part(items[1], "menuBarItemHighlight"), nullptr);
    EXPECT_EQ(colour_of(part(items[1], "menuBarTitle")), QColor("#2e3436"));
    EXPECT_TRUE(find_item(*w, "keyScope")->hasActiveFocus());

    // Only the primary button opens a menu.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        click(*w, centre_of(items[0]), button);
        settle(*w);
        EXPECT_EQ(w->open_menu(), -1) << button;
    }
}

// Hovering over titles does nothing while no menu is open. Once one is open, hovering over another
// title switches to it, sets menu_x and closes any submenu. Coming back to the title that is
// already open changes nothing, and the submenu stays open.
TEST(MenuBar, HoverSwitchesOnlyWhileAMenuIsOpenAndClosesTheSubmenu) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    const QList<QQuickItem*> items = bar_items(*w);
    QStringList actions;
    w->install_action_handler([&](const QString& id) { actions.append(id); });

    for (QQuickItem* item : items) move_to(*w, centre_of(item));
    settle(*w);
    EXPECT_EQ(w->open_menu(), -1);

    press_title(*w, 0);
    ASSERT_EQ(w->open_menu(), 0);
    // Moving onto the open title again (leaving and coming back) changes nothing.
    move_to(*w, centre_of(items[0]) + QPointF(0, 100));
    mark_submenu_open(*w);
    move_to(*w, centre_of(items[0]));
    settle(*w);
    EXPECT_EQ(w->open_menu(), 0);
    EXPECT_TRUE(w->submenu_open());

    // The sequence ends by moving back to 2, so switching works to the left as well as to the
    // right. Each step marks the submenu open again, so the next switch has to close it.
    for (int i : {1, 2, 3, 4, 2}) {
        move_to(*w, centre_of(items[i]));
        settle(*w);
        EXPECT_EQ(w->open_menu(), i);
        EXPECT_EQ(w->menu_x(), items[i]->x());
        EXPECT_FALSE(w->submenu_open());
        mark_submenu_open(*w);
    }

    // A click on another title: the pointer reaching it switches to its menu, the press then closes it.
    press_title(*w, 4);
    EXPECT_EQ(w->open_menu(), -1);
    EXPECT_TRUE(actions.isEmpty());
}

// In full screen the bar has no cells and its panel has no item. The open menu stays open but
// moves up to the top, and the backdrop covers the whole window. Leaving full screen brings back
// all five cells, and the backdrop starts below the bar again.
TEST(MenuBar, FullScreenHasNoBarAndTheMenusStartAtTheTop) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    press_title(*w, 0);
    ASSERT_EQ(w->open_menu(), 0);
    EXPECT_EQ(window_rect(box_of(drop_down(*w))).top(), bar_height(*w));

    w->set_is_fullscreen(true);
    settle(*w);
    EXPECT_TRUE(bar_items(*w).isEmpty());
    EXPECT_EQ(find_item(*w, "menuBarPanel")->property("item").value<QQuickItem*>(), nullptr);
    // The open menu stays open and moves up; the backdrop covers the whole window.
    EXPECT_EQ(w->open_menu(), 0);
    EXPECT_EQ(window_rect(box_of(drop_down(*w))).top(), 0);
    EXPECT_EQ(window_rect(find_item(*w, "menuBackdrop")), QRectF(0, 0, 1024, 640));

    w->set_is_fullscreen(false);
    settle(*w);
    EXPECT_EQ(bar_items(*w).size(), 5);
    EXPECT_EQ(window_rect(find_item(*w, "menuBackdrop")), QRectF(0, bar_height(*w), 1024, 640 - bar_height(*w)));
}

} // namespace
} // namespace brask::window::testing
