// The menu row and its parts: which parts each kind of entry shows, where they sit, their colours at rest,
// under the pointer and when disabled.
#include "menu_helpers.h"

#include <QAccessible>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace brask::window::testing {
namespace {

// Reads a Rectangle's grouped border property as a QObject and takes its colour.
QColor border_of(QQuickItem* item) {
    return item->property("border").value<QObject*>()->property("color").value<QColor>();
}

// The stroke colour of a drawn tick or arrow.
QColor stroke_of(QQuickItem* shape) { return shape->property("color").value<QColor>(); }

TEST(MenuRow, EachKindShowsItsPartsInTheirPlaces) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    QList<Menu> menus = sample_menus();
    // A plain entry with its checked flag set, and one with an empty title.
    menus[4].entries.append(MenuEntry{{}, "odd", "Checked plain", MenuEntryKind::Plain, true, true});
    // An entry with an empty title still gets a full-height row with its title at the usual place.
    menus[4].entries.append(plain("blank", ""));
    w->set_menus(menus);
    settle(*w);
    const double line = w->menu_text_height();

    struct Case {
        int menu;
        QString title;
        bool box, tick, dot, shortcut, arrow;
    };
    // Columns after the title: box, tick, dot, shortcut, arrow. "Toolbar" is checked so it shows a
    // tick; "Fullscreen" is not, so it has the box only.
    const Case cases[] = {
        {0, "New Game", false, false, false, true, false},
        {0, "Statistics", false, false, false, false, false},
        {0, "Recently Played", false, false, false, false, true},
        {1, "Fullscreen", true, false, false, false, false},
        {1, "Toolbar", true, true, false, false, false},
        {1, "Card Style", false, false, false, false, true},
        {2, "Deal", false, false, false, true, false},
        {4, "Checked plain", false, false, false, false, false},
        {4, "", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // open_title works whether or not the previous case left a menu open.
        open_title(*w, c.menu);
        QQuickItem* row = row_titled(drop_down(*w), c.title);
        ASSERT_TRUE(row);
        const double width = row->width();
        // Every non-separator row is one line plus 8 high, with the title 4 down and 28 in.
        EXPECT_EQ(row->height(), line + 8);
        QQuickItem* title = part(row, "menuRowTitle");
        EXPECT_EQ(title->x(), 28);
        EXPECT_EQ(title->y(), 4);
        EXPECT_EQ(title->height(), line);
        EXPECT_EQ(part(row, "menuRowCheck") != nullptr, c.box);
        EXPECT_EQ(part(row, "menuRowCheckMark") != nullptr, c.tick);
        EXPECT_EQ(part(row, "menuRowRadioDot") != nullptr, c.dot);
        // The spacer exists exactly when the row has a shortcut.
        EXPECT_EQ(part(row, "menuRowSpacer") != nullptr, c.shortcut);
        EXPECT_EQ(part(row, "menuRowSeparator"), nullptr);
        if (QQuickItem* box = part(row, "menuRowCheck")) {
            // The 16×16 box sits 6 from the left, centred vertically: a 17-high line gives a row
            // of 25 and a box top of 4.5.
            EXPECT_EQ(row->mapRectFromItem(box, QRectF(0, 0, 16, 16)), QRectF(6, (row->height() - 16) / 2, 16, 16));
            EXPECT_EQ(box->property("radius").toDouble(), 3);
            EXPECT_EQ(colour_of(box), QColor("#ffffff"));
            EXPECT_EQ(border_of(box), QColor("#8b8e8f"));
        }
        if (QQuickItem* tick = part(row, "menuRowCheckMark")) {
            // The 12×12 tick sits 2 inside the box on both axes: x 6 + 2 = 8.
            EXPECT_EQ(row->mapRectFromItem(tick, QRectF(0, 0, 12, 12)).topLeft(),
                      QPointF(8, (row->height() - 16) / 2 + 2));
            EXPECT_EQ(stroke_of(tick), QColor("#2e3436"));
        }
        QQuickItem* shortcut = part(row, "menuRowShortcut");
        EXPECT_EQ(shortcut != nullptr, c.shortcut);
        // Width taken at the right: padding 6, plus a 36 gap and the shortcut's width, plus 22 for
        // an arrow (16 wide, 6 from the edge). A 50-wide shortcut gives 6 + 36 + 50 = 92.
        double right = 6;
        if (shortcut != nullptr) {
            const QRectF r = row->mapRectFromItem(shortcut, QRectF(0, 0, shortcut->width(), shortcut->height()));
            EXPECT_EQ(r.right(), width - 6);
            EXPECT_EQ(r.width(), shortcut->implicitWidth());
            EXPECT_EQ(r.top(), 4);
            EXPECT_EQ(colour_of(shortcut), QColor("#8b8e8f"));
            // The gap between the title's end and the shortcut is 36.
            EXPECT_EQ(r.left() - (title->x() + title->width()), 36);
            right += 36 + r.width();
        }
        QQuickItem* arrow = part(row, "menuRowSubmenuArrow");
        EXPECT_EQ(arrow != nullptr, c.arrow);
        if (arrow != nullptr) {
            EXPECT_EQ(row->mapRectFromItem(arrow, QRectF(0, 0, 16, 16)), QRectF(width - 22, 4, 16, 16));
            EXPECT_EQ(stroke_of(arrow), QColor("#2e3436"));
            right += 22;
        }
        // The title takes what the other cells leave, up to the right padding or the next cell.
        EXPECT_EQ(title->x() + title->width(), width - right);
        // The row's implicit width is the title's implicit width plus the fixed cells, so the
        // widest row can set the menu's width.
        EXPECT_EQ(row->implicitWidth(), 28 + title->implicitWidth() + right);
        EXPECT_EQ(colour_of(title), QColor("#2e3436"));
    }
}

TEST(MenuRow, RadioAndSeparatorRows) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    // Two radios, a separator and a check in the game's own menu, index 3.
    w->set_menus(sample_menus("Klondike", {radio("option:0", "One card", true), radio("option:1", "Three cards", false),
                                           separator(), check("option:2", "Scoring", false)}));
    settle(*w);
    // Pressing from no open menu opens it directly.
    press_title(*w, 3);
    QQuickItem* menu = drop_down(*w);
    const QList<QQuickItem*> rows = rows_of(menu);
    // Four rows, since rows_of keeps the separator.
    ASSERT_EQ(rows.size(), 4);
    for (int i : {0, 1}) {
        QQuickItem* box = part(rows[i], "menuRowCheck");
        ASSERT_TRUE(box);
        // Radio boxes have radius 8, half their 16 size, so they are round; the check at the end
        // keeps radius 3.
        EXPECT_EQ(box->property("radius").toDouble(), 8);
        EXPECT_EQ(part(rows[i], "menuRowCheckMark"), nullptr);
        QQuickItem* dot = part(rows[i], "menuRowRadioDot");
        EXPECT_EQ(dot != nullptr, i == 0);
        if (dot != nullptr) {
            // The 6×6 dot is centred in the 16 box: (16 − 6) / 2 = 5.
            EXPECT_EQ(box->mapRectFromItem(dot, QRectF(0, 0, dot->width(), dot->height())), QRectF(5, 5, 6, 6));
            EXPECT_EQ(dot->property("radius").toDouble(), 3);
            EXPECT_EQ(colour_of(dot), QColor("#2e3436"));
        }
    }
    QQuickItem* line = part(rows[2], "menuRowSeparator");
    ASSERT_TRUE(line);
    // A separator row is 1 high and its line covers the whole row, 2 narrower than the menu's box.
    EXPECT_EQ(rows[2]->height(), 1);
    EXPECT_EQ(window_rect(line), window_rect(rows[2]));
    EXPECT_EQ(line->width(), box_of(menu)->width() - 2);
    EXPECT_EQ(colour_of(line), QColor("#e6e6e6"));
    EXPECT_FALSE(part(rows[2], "menuRowContent")->isVisible());
    EXPECT_EQ(part(rows[3], "menuRowCheck")->property("radius").toDouble(), 3);

    // The separator never lights up and reports no hover: an open submenu stays open across it.
    mark_submenu_open(*w);
    // The row's top must be a whole pixel, or the point from on_line would miss the 1-high row.
    ASSERT_EQ(window_rect(rows[2]).top(), std::floor(window_rect(rows[2]).top()));
    move_to(*w, on_line(window_rect(rows[2])));
    settle(*w);
    EXPECT_EQ(colour_of(rows[2]), QColor(Qt::transparent));
    // With the pointer on the separator, the submenu opened above is still open.
    EXPECT_TRUE(w->submenu_open());
}

TEST(MenuRow, HoverLightsUpEnabledRowsOnly) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    QList<Menu> menus = sample_menus();
    // A checked but disabled check, so its tick can be tested in grey.
    menus[1].entries.append(check("disabled-check", "Disabled check", true, false));
    menus[1].entries.append(radio("radio", "Radio", true));
    menus[1].entries.append(plain("shortcut", "With shortcut", "Ctrl+S"));
    menus[1].entries.append(plain("shortcut-off", "Disabled shortcut", "Ctrl+T", false));
    w->set_menus(menus);
    settle(*w);
    press_title(*w, 1);
    QQuickItem* menu = drop_down(*w);

    // At rest, a disabled entry is grey throughout.
    QQuickItem* disabled = row_titled(menu, "Disabled check");
    EXPECT_EQ(colour_of(part(disabled, "menuRowTitle")), QColor("#929595"));
    EXPECT_EQ(border_of(part(disabled, "menuRowCheck")), QColor("#cdc7c2"));
    EXPECT_EQ(stroke_of(part(disabled, "menuRowCheckMark")), QColor("#929595"));
    EXPECT_EQ(colour_of(part(row_titled(menu, "Disabled shortcut"), "menuRowShortcut")), QColor("#cdc7c2"));

    struct Case {
        QString title;
        bool lights;
    };
    // "Card Style" is a submenu entry and lights like any enabled row; the two disabled rows never
    // do.
    for (const Case& c : {Case{"Toolbar", true}, Case{"Radio", true}, Case{"With shortcut", true},
                          Case{"Card Style", true}, Case{"Disabled check", false},
                          Case{"Disabled shortcut", false}}) {
        SCOPED_TRACE(c.title.toStdString());
        QQuickItem* row = row_titled(menu, c.title);
        // Moving from one row to the next; the loop at the end checks that the previous row went
        // back to rest.
        move_to(*w, centre_of(row));
        settle(*w);
        EXPECT_EQ(row->property("highlighted").toBool(), c.lights);
        EXPECT_EQ(colour_of(row), c.lights ? QColor("#3584e4") : QColor(Qt::transparent));
        const QColor text = c.lights ? QColor("#ffffff") : QColor("#929595");
        EXPECT_EQ(colour_of(part(row, "menuRowTitle")), text);
        if (QQuickItem* box = part(row, "menuRowCheck")) {
            // A lit box fills with the highlight blue and its border turns white; an unlit one
            // stays white with the grey border.
            EXPECT_EQ(colour_of(box), c.lights ? QColor("#3584e4") : QColor("#ffffff"));
            EXPECT_EQ(border_of(box), c.lights ? QColor("#ffffff") : QColor("#cdc7c2"));
        }
        if (QQuickItem* tick = part(row, "menuRowCheckMark")) {
            EXPECT_EQ(stroke_of(tick), text);
        }
        if (QQuickItem* dot = part(row, "menuRowRadioDot")) {
            EXPECT_EQ(colour_of(dot), text);
        }
        if (QQuickItem* arrow = part(row, "menuRowSubmenuArrow")) {
            EXPECT_EQ(stroke_of(arrow), text);
        }
        if (QQuickItem* shortcut = part(row, "menuRowShortcut")) {
            // A lit shortcut is white at alpha 0xb0, dimmer than the title.
            EXPECT_EQ(colour_of(shortcut), c.lights ? QColor(255, 255, 255, 0xb0) : QColor("#cdc7c2"));
        }
        // Every other row is at rest.
        for (QQuickItem* other : rows_of(menu)) {
            if (other != row) {
                EXPECT_FALSE(other->property("highlighted").toBool());
            }
        }
    }
}

TEST(MenuRow, TitlesAndShortcutsAreAccessibleTexts) {
    auto w = menu_window();
    ASSERT_TRUE(w);
    press_title(*w, 0);
    QQuickItem* row = row_titled(drop_down(*w), "New Game");
    // Index 3 on the bar is the game's own menu title.
    const QList<QQuickItem*> texts{part(row, "menuRowTitle"), part(row, "menuRowShortcut"),
                                   part(bar_items(*w)[3], "menuBarTitle")};
    for (QQuickItem* text : texts) {
        const std::string name = text->property("text").toString().toStdString();
        QObject* attached = nullptr;
        // The Accessible attached object is a child QObject of the text item, found by class name;
        // the last match wins.
        for (QObject* child : text->children()) {
            if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) attached = child;
        }
        ASSERT_TRUE(attached) << name;
        // Each text reports the static-text role with its shown text as name.
        EXPECT_EQ(attached->property("role").toInt(), QAccessible::StaticText) << name;
        EXPECT_EQ(attached->property("name").toString(), text->property("text").toString()) << name;
    }
}

} // namespace
} // namespace brask::window::testing
