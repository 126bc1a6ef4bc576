// The Shortcuts window: one or two columns by the window's width, its box, the scroll that reaches every
// line in the smallest window, its ways out; and the table drawn as sections, lines and key caps.
#include "dialog_helpers.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

QQuickItem* show_shortcuts(MainWindow& w) {
    w.set_show_shortcuts(true);
    settle(w);
    return panel_item(w, "shortcutsPanel");
}

// The lines in drawing order, each with its description's text.
QList<QQuickItem*> lines_of(QQuickItem* dialog) {
    QList<QQuickItem*> lines;
    for (QQuickItem* d : find_all(dialog, "description")) lines << d->parentItem();
    return lines;
}

QStringList keys_of(QQuickItem* line) {
    QStringList keys;
    for (QQuickItem* k : find_all(line, "keyText")) keys << k->property("text").toString();
    return keys;
}

QQuickItem* line_with(QQuickItem* dialog, const QString& description) {
    for (QQuickItem* line : lines_of(dialog)) {
        if (find_item(line, "description")->property("text").toString() == description) return line;
    }
    return nullptr;
}

TEST(ShortcutsWindow, TwoColumnsFromAWindow852Wide) {
    struct Case {
        int width;
        bool two;
        double box;
    } cases[] = {{400, false, 368}, {851, false, 819}, {852, true, 820}, {931, true, 899}, {932, true, 900},
                 {1400, true, 900}};
    auto w = show_window({1024, 700});
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        w->set_show_shortcuts(false);
        w->window()->resize(c.width, 700);
        QQuickItem* dialog = show_shortcuts(*w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(find_item(dialog, "twoColumns") != nullptr, c.two) << c.width;
        EXPECT_EQ(find_item(dialog, "oneColumn") != nullptr, !c.two) << c.width;
        const QRectF box = window_rect(box_of(dialog));
        EXPECT_EQ(box.width(), c.box) << c.width;
        EXPECT_DOUBLE_EQ(box.center().x(), c.width / 2.0);
        // The list starts at the box's padding, never left of it, and is no wider than the box allows.
        const QRectF scroll = window_rect(find_item(dialog, "shortcutsScroll"));
        EXPECT_DOUBLE_EQ(scroll.left(), box.left() + 16) << c.width;
        EXPECT_LE(scroll.right(), box.right() - 16) << c.width;
        EXPECT_GE(window_rect(find_item(dialog, "arrangement")).left(), scroll.left()) << c.width;
        EXPECT_EQ(lines_of(dialog).size(), 21);
    }
}

TEST(ShortcutsWindow, ResizingPastTheThresholdSwitchesColumnsWithoutClosing) {
    auto w = show_window({1024, 700});
    ASSERT_TRUE(w);
    QPointer<QQuickItem> dialog = show_shortcuts(*w);
    ASSERT_TRUE(find_item(dialog, "twoColumns"));
    w->window()->resize(851, 700);
    settle(*w);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(find_item(dialog, "twoColumns"));
    EXPECT_TRUE(find_item(dialog, "oneColumn"));
    w->window()->resize(852, 700);
    settle(*w);
    EXPECT_TRUE(find_item(dialog, "twoColumns"));
    EXPECT_FALSE(find_item(dialog, "oneColumn"));
}

TEST(ShortcutsWindow, TheBoxFollowsTheContentUntilTheWindowIsTooLow) {
    auto w = show_window({1024, 2000});
    ASSERT_TRUE(w);
    for (QSize size : {QSize(1024, 2000), QSize(600, 2000)}) {
        w->window()->resize(size);
        QQuickItem* dialog = show_shortcuts(*w);
        QQuickItem* arrangement = find_item(dialog, "arrangement");
        const QRectF box = window_rect(box_of(dialog));
        EXPECT_DOUBLE_EQ(box.height(), arrangement->height() + 124) << size.width();
        EXPECT_DOUBLE_EQ(box.center().y(), size.height() / 2.0);
        // Nothing to scroll: the whole list is in view.
        const QRectF scroll = window_rect(find_item(dialog, "shortcutsScroll"));
        EXPECT_GE(scroll.height(), arrangement->height());
    }
    w->window()->resize(1024, 400);
    settle(*w);
    QQuickItem* dialog = panel_item(*w, "shortcutsPanel");
    const QRectF box = window_rect(box_of(dialog));
    EXPECT_EQ(box.height(), 400 - 32);
    EXPECT_EQ(box.top(), 16);
    const QRectF close = window_rect(find_item(dialog, "closeButton"));
    EXPECT_DOUBLE_EQ(close.bottom(), box.bottom() - 16);
    EXPECT_DOUBLE_EQ(close.right(), box.right() - 16);
}

TEST(ShortcutsWindow, EveryLineCanBeScrolledIntoViewInTheSmallestWindow) {
    auto w = show_window({400, 320});
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_shortcuts(*w);
    ASSERT_TRUE(dialog);
    QQuickItem* scroll = find_item(dialog, "shortcutsScroll");
    const QRectF box = window_rect(box_of(dialog));
    EXPECT_EQ(box, QRectF(16, 16, 368, 288));
    EXPECT_EQ(scroll->property("contentY").toDouble(), 0);

    // Scrolled to its end, the last line is wholly in view.
    const double end = scroll->property("contentHeight").toDouble() - scroll->height();
    ASSERT_GT(end, 0);
    scroll->setProperty("contentY", end);
    settle(*w);
    const QList<QQuickItem*> lines = lines_of(dialog);
    const QRectF last = window_rect(lines.last());
    EXPECT_EQ(find_item(lines.last(), "description")->property("text").toString(),
              "Double-click: send the card to a foundation");
    const QRectF area = window_rect(scroll);
    EXPECT_GE(last.top(), area.top());
    EXPECT_DOUBLE_EQ(last.bottom(), area.bottom());
    // The lines are wider than the box allows: the list scrolls sideways to their right ends.
    EXPECT_EQ(last.left(), area.left());
    scroll->setProperty("contentX", scroll->property("contentWidth").toDouble() - scroll->width());
    settle(*w);
    EXPECT_DOUBLE_EQ(window_rect(lines.last()).right(), area.right());
    // Every line is reachable: the content is as high as its blocks laid out at the width they have.
    EXPECT_DOUBLE_EQ(last.bottom() - window_rect(find_item(dialog, "arrangement")).top(),
                     scroll->property("contentHeight").toDouble());
    // The lines are laid out at their least width: every description 180 wide.
    for (QQuickItem* line : lines) EXPECT_EQ(find_item(line, "description")->width(), 180);

    // A new opening starts at the top again.
    w->set_show_shortcuts(false);
    settle(*w);
    dialog = show_shortcuts(*w);
    EXPECT_EQ(find_item(dialog, "shortcutsScroll")->property("contentY").toDouble(), 0);
}

TEST(ShortcutsWindow, CloseAndAClickOutsideCloseItAndNothingElseDoes) {
    auto w = show_window({1024, 640});
    ASSERT_TRUE(w);
    int closed = 0;
    QStringList others;
    w->install_shortcuts_closed_handler([&] { ++closed; });
    w->install_action_handler([&](const QString& id) { others << id; });
    w->install_pointer_pressed_handler([&](double, double, int, bool) { others << "pressed"; });
    QQuickItem* dialog = show_shortcuts(*w);
    ASSERT_TRUE(dialog);
    const QRectF box = window_rect(box_of(dialog));

    // The title, the list, an empty part of the box and a right click outside do nothing.
    click(*w, centre_of(find_item(dialog, "shortcutsScroll")));
    click(*w, box.topLeft() + QPointF(8, 8));
    click(*w, box.bottomLeft() + QPointF(20, -20));
    QTest::mouseClick(w->window(), Qt::RightButton, {}, QPoint(5, 300));
    EXPECT_FALSE(w->key_pressed(Qt::Key_N, Qt::ControlModifier));
    EXPECT_EQ(closed, 0);

    click(*w, find_item(*w, "boardArea")->mapToScene(QPointF(4, 4)));
    EXPECT_EQ(closed, 1);
    click(*w, centre_of(find_item(dialog, "closeButton")));
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(w->key_pressed(Qt::Key_Escape, 0));
    EXPECT_TRUE(w->key_pressed(Qt::Key_Return, 0));
    EXPECT_EQ(closed, 4);
    EXPECT_TRUE(others.isEmpty()) << others.join(", ").toStdString();
}

TEST(ShortcutTable, SectionsLinesAndKeyCaps) {
    auto w = show_window({1024, 700});
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_shortcuts(*w);
    ASSERT_TRUE(dialog);
    struct Case {
        const char* description;
        QStringList keys;
    } cases[] = {
        {"Start a new game", {"Ctrl", "N"}},
        {"Redo", {"Shift", "Ctrl", "Z"}},
        {"Fullscreen", {"F11"}},
        {"Show Keyboard Shortcuts", {"Ctrl", "?", "/", "Ctrl", "F1"}},
        {"Move to the next card or pile", {"\u2190", "\u2192", "\u2191", "\u2193"}},
        {"Move to the next pile, past this pile's cards", {"Ctrl", "\u2190", "/", "Page Up"}},
        {"Unselect", {"Shift", "Ctrl", "A"}},
        {"Double-click: send the card to a foundation", {"Ctrl", "Return"}},
    };
    for (const Case& c : cases) {
        QQuickItem* line = line_with(dialog, c.description);
        ASSERT_TRUE(line) << c.description;
        EXPECT_EQ(keys_of(line), c.keys) << c.description;
    }

    // Caps are their text and 12 wide, at least 24; "/" is a bare grey slash in a 24-wide slot, 4 from each
    // neighbour.
    QQuickItem* line = line_with(dialog, "Show Keyboard Shortcuts");
    const QList<QQuickItem*> texts = find_all(line, "keyText");
    double x = window_rect(line).left();
    for (QQuickItem* text : texts) {
        QQuickItem* cap = text->parentItem();
        const QString key = text->property("text").toString();
        const QRectF r = window_rect(cap);
        EXPECT_DOUBLE_EQ(r.left(), x) << key.toStdString();
        EXPECT_EQ(r.height(), 24);
        EXPECT_DOUBLE_EQ(r.width(), std::max(text->implicitWidth() + 12, 24.0)) << key.toStdString();
        EXPECT_DOUBLE_EQ(window_rect(text).center().x(), r.center().x());
        QQuickItem* body = find_item(cap, "capBody");
        QQuickItem* shadow = find_item(cap, "capShadow");
        if (key == "/" || key == "?") {
            EXPECT_EQ(r.width(), 24) << key.toStdString();
        }
        if (key == "/") {
            EXPECT_EQ(colour_of(text), QColor("#929595"));
            EXPECT_EQ(colour_of(body).alpha(), 0);
            EXPECT_EQ(body->property("border").value<QObject*>()->property("width").toInt(), 0);
            EXPECT_FALSE(shadow->isVisible());
        } else {
            EXPECT_EQ(colour_of(text), QColor("#2e3436"));
            EXPECT_EQ(colour_of(body), QColor("#ffffff"));
            EXPECT_EQ(body->property("radius").toDouble(), 5);
            EXPECT_TRUE(shadow->isVisible());
            EXPECT_EQ(window_rect(shadow), r.translated(0, 1));
        }
        x = r.right() + 4;
    }
    EXPECT_GT(find_item(texts[0]->parentItem(), "keyText")->implicitWidth() + 12, 24);  // "Ctrl"

    // A one-line description makes a 24-high line; its text starts 224 from the line.
    QQuickItem* deal = line_with(dialog, "Deal");
    EXPECT_EQ(deal->height(), 24);
    EXPECT_DOUBLE_EQ(window_rect(find_item(deal, "description")).left(), window_rect(deal).left() + 224);
}

TEST(ShortcutTable, WrappedLinesGrowAndSectionsKeepTheirSpacing) {
    auto w = show_window({400, 320});
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_shortcuts(*w);
    ASSERT_TRUE(dialog);
    // In a 404-wide column "Move the selected cards here, or click the pile" wraps in its 180 px.
    QQuickItem* line = line_with(dialog, "Move the selected cards here, or click the pile");
    QQuickItem* description = find_item(line, "description");
    EXPECT_GT(description->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(line->height(), description->implicitHeight());
    EXPECT_GT(line->height(), 24);
    // The caps stay at the top; the text is centred in the line.
    EXPECT_DOUBLE_EQ(window_rect(find_all(line, "keyText")[0]->parentItem()).top(), window_rect(line).top());
    EXPECT_EQ(description->property("verticalAlignment").toInt(), int(Qt::AlignVCenter));
    EXPECT_DOUBLE_EQ(description->height(), line->height());

    // "Moving cards" comes 22 below the last line of "Help", its first line 8 below its title.
    QQuickItem* last_help = line_with(dialog, "Show Keyboard Shortcuts");
    QQuickItem* first_moving = line_with(dialog, "Move to the next card or pile");
    QQuickItem* moving_block = first_moving->parentItem();
    QQuickItem* moving_title = moving_block->childItems().first();
    EXPECT_EQ(moving_title->property("text").toString(), "Moving cards");
    EXPECT_DOUBLE_EQ(window_rect(moving_title).top(), window_rect(last_help).bottom() + 22);
    EXPECT_DOUBLE_EQ(window_rect(first_moving).top(), window_rect(moving_title).bottom() + 8);
}

TEST(Dialogs, StackOverTheMenusAndTheBoardInTheirOrder) {
    auto w = show_window({1024, 640});
    ASSERT_TRUE(w);
    QStringList seen;
    w->install_select_game_response_handler([&](bool a, int) { seen << QString("select %1").arg(a); });
    w->install_statistics_response_handler([&](bool r) { seen << QString("statistics %1").arg(r); });
    w->install_message_response_handler([&](const QString& id) { seen << "message " + id; });
    w->install_shortcuts_closed_handler([&] { seen << "shortcuts"; });
    w->setProperty("openMenu", 0);
    w->set_game_names({"Aces Up", "Klondike"});
    w->set_message_text("Hint");
    w->set_message_buttons({{"ok", "OK"}});
    w->set_show_select_game(true);
    w->set_show_message(true);
    settle(*w);

    // The message lies over Select Game, which lies over the menus: its cell takes the click.
    QQuickItem* message = panel_item(*w, "messagePanel");
    click(*w, centre_of(find_all(message, "cellTouch")[0]));
    EXPECT_EQ(seen, QStringList{"message ok"});
    // The Statistics dialog lies over both, the Shortcuts window over everything.
    w->set_statistics_game("Klondike");
    w->set_show_statistics(true);
    settle(*w);
    click(*w, centre_of(find_item(panel_item(*w, "statisticsPanel"), "closeButton")));
    w->set_show_shortcuts(true);
    settle(*w);
    click(*w, QPointF(5, 320));
    EXPECT_EQ(seen, (QStringList{"message ok", "statistics 0", "shortcuts"}));
    EXPECT_EQ(w->open_menu(), 0);

    // On screen: at the Shortcuts box's middle only its colour shows.
    const QImage image = grab(*w);
    const QRectF box = window_rect(box_of(panel_item(*w, "shortcutsPanel")));
    EXPECT_EQ(QColor(image.pixel(QPoint(int(box.left()) + 6, int(box.center().y())))), QColor("#f6f5f4"));
}

} // namespace
