// The submenu: opened by moving onto a submenu entry, placed beside it, switched and closed by moving onto
// other entries, kept inside the window, scrolled when taller than the window, and activated.
#include "menu_helpers.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace brask::window::testing {
namespace {

QStringList titles_of(QQuickItem* menu) {
    QStringList out;
    for (QQuickItem* row : rows_of(menu)) out.append(part(row, "menuRowTitle")->property("text").toString());
    return out;
}

TEST(SubMenu, OpensBesideItsEntryOverlappingTheDropDownBy4) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    // Few enough styles to stand beside the entry; all 26 would not fit below it.
    w->set_card_styles(card_style_entries().mid(0, 5));
    press_title(*w, 1);
    QQuickItem* menu = drop_down(*w);
    const QRectF box = window_rect(box_of(menu));
    QQuickItem* entry = row_titled(menu, "Card Style");
    move_to(*w, centre_of(entry));
    settle(*w);
    ASSERT_TRUE(w->submenu_open());
    EXPECT_EQ(w->submenu_id(), "card-style");
    EXPECT_EQ(w->submenu_x(), box.width());
    EXPECT_EQ(w->submenu_y(), window_rect(entry).top());

    QQuickItem* sub = sub_menu(*w);
    ASSERT_TRUE(sub);
    const QRectF sub_box = window_rect(box_of(sub));
    EXPECT_EQ(sub_box.left(), box.right() - 4);
    EXPECT_EQ(sub_box.top(), window_rect(entry).top() - 1);
    // Its first row lines up with the entry that opened it.
    const QList<QQuickItem*> rows = rows_of(sub);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(window_rect(rows[0]).top(), window_rect(entry).top());
    EXPECT_TRUE(part(rows[0], "menuRowRadioDot"));
    EXPECT_EQ(part(rows[1], "menuRowRadioDot"), nullptr);
    EXPECT_EQ(part(rows[1], "menuRowCheck")->property("radius").toDouble(), 8);
    EXPECT_EQ(part(sub, "menuShadow")->property("offsetY").toDouble(), 2);
}

TEST(SubMenu, SwitchesAndClosesAsThePointerMovesOverTheDropDown) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    QStringList actions;
    w->install_action_handler([&](const QString& id) { actions.append(id); });
    press_title(*w, 0);
    QQuickItem* menu = drop_down(*w);

    move_to(*w, centre_of(row_titled(menu, "Recently Played")));
    settle(*w);
    ASSERT_TRUE(sub_menu(*w));
    EXPECT_EQ(titles_of(sub_menu(*w)), QStringList({"Klondike", "Spider", "Freecell"}));

    // Leaving the entry for the submenu, out of both boxes, and across the separator keeps it open.
    move_to(*w, centre_of(rows_of(sub_menu(*w))[1]));
    settle(*w);
    EXPECT_TRUE(rows_of(sub_menu(*w))[1]->property("highlighted").toBool());
    move_to(*w, QPointF(900, 500));
    move_to(*w, on_line(window_rect(rows_of(menu)[5])));
    settle(*w);
    EXPECT_TRUE(w->submenu_open());
    EXPECT_EQ(w->open_menu(), 0);

    // Another entry of the drop-down menu closes it.
    move_to(*w, centre_of(row_titled(menu, "Close")));
    settle(*w);
    EXPECT_FALSE(w->submenu_open());
    EXPECT_EQ(sub_menu(*w), nullptr);

    // The rows follow the submenu's id; a disabled submenu entry closes instead of opening.
    move_to(*w, centre_of(row_titled(menu, "Recently Played")));
    settle(*w);
    ASSERT_TRUE(sub_menu(*w));
    ASSERT_TRUE(w->setProperty("submenuId", "card-style"));
    settle(*w);
    EXPECT_EQ(rows_of(sub_menu(*w)).size(), 26);
    w->set_recent_games({});
    QList<Menu> menus = sample_menus();
    menus[0].entries[4].enabled = false;
    w->set_menus(menus);
    settle(*w);
    move_to(*w, centre_of(row_titled(menu, "Statistics")));
    mark_submenu_open(*w);
    move_to(*w, centre_of(row_titled(menu, "Recently Played")));
    settle(*w);
    EXPECT_FALSE(w->submenu_open());

    // Another title closes it.
    open_title(*w, 1);
    move_to(*w, centre_of(row_titled(drop_down(*w), "Card Style")));
    settle(*w);
    ASSERT_TRUE(w->submenu_open());
    move_to(*w, centre_of(bar_items(*w)[2]));
    settle(*w);
    EXPECT_EQ(w->open_menu(), 2);
    EXPECT_FALSE(w->submenu_open());
    EXPECT_EQ(sub_menu(*w), nullptr);
    EXPECT_TRUE(actions.isEmpty());
}

TEST(SubMenu, ActivationClosesEverythingThenSendsTheIdOnce) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    struct Case {
        int menu;
        QString entry, row, id;
    };
    for (const Case& c : {Case{0, "Recently Played", "Spider", "game:spider"},
                          Case{1, "Card Style", "Gothic", "theme:gothic.svgz"}}) {
        SCOPED_TRACE(c.id.toStdString());
        QStringList sent;
        w->install_action_handler([&](const QString& id) {
            EXPECT_EQ(w->open_menu(), -1);
            EXPECT_FALSE(w->submenu_open());
            sent.append(id);
        });
        press_title(*w, c.menu);
        move_to(*w, centre_of(row_titled(drop_down(*w), c.entry)));
        settle(*w);
        QQuickItem* row = row_titled(sub_menu(*w), c.row);
        ASSERT_TRUE(row);
        move_to(*w, centre_of(row));
        click(*w, centre_of(row));
        settle(*w);
        EXPECT_EQ(sent, QStringList({c.id}));
        EXPECT_EQ(sub_menu(*w), nullptr);
        EXPECT_EQ(drop_down(*w), nullptr);
    }
}

TEST(SubMenu, StaysInsideTheWindowAndScrollsWhenTallerThanIt) {
    auto w = menu_window({400, 320});
    ASSERT_TRUE(w);
    press_title(*w, 1);
    QQuickItem* entry = row_titled(drop_down(*w), "Card Style");
    move_to(*w, centre_of(entry));
    settle(*w);
    QQuickItem* sub = sub_menu(*w);
    ASSERT_TRUE(sub);
    const QRectF box = window_rect(box_of(sub));
    EXPECT_EQ(box.height(), 320);
    EXPECT_EQ(box.top(), 0);
    EXPECT_EQ(box.left(), std::min(w->menu_x() + w->submenu_x() - 4, 400 - box.width()));

    QQuickItem* scroller = part(sub, "menuScroller");
    EXPECT_EQ(scroller->property("contentY").toDouble(), 0);
    wheel(*w, box.center(), -3);
    // The wheel flicks the list; the flick runs for a while.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->property("contentY").toDouble() > 0; }, 2000));

    // A short list next to an entry near the bottom is pushed up to end at the window's bottom edge.
    w->set_card_styles(card_style_entries().mid(0, 3));
    ASSERT_TRUE(w->setProperty("submenuY", 310.0));
    settle(*w);
    EXPECT_EQ(window_rect(box_of(sub)).bottom(), 320);

    // A drop-down menu taller than the window is cut off at the bottom, not scrolled.
    QList<Menu> menus = sample_menus();
    for (int i = 0; i < 20; ++i) menus[4].entries.append(plain("about", "About " + QString::number(i)));
    w->set_menus(menus);
    open_title(*w, 4);
    QQuickItem* tall = box_of(drop_down(*w));
    EXPECT_GT(window_rect(tall).bottom(), 320);
    EXPECT_EQ(tall->height(), part(drop_down(*w), "menuColumn")->height() + 2);
}

} // namespace
} // namespace brask::window::testing
