// The Select Game dialog: its box, the scroll it opens with, clicks, double clicks, its buttons and the keys
// that reach it through the window, with the scroll that keeps the highlighted row in view.
#include "dialog_helpers.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

QStringList names(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QString("Game %1").arg(i);
    return out;
}

struct Answer {
    bool accepted;
    int index;
    friend bool operator==(const Answer&, const Answer&) = default;
};

struct Opened {
    std::unique_ptr<MainWindow> window;
    QQuickItem* dialog = nullptr;
    QQuickItem* list = nullptr;
    QList<Answer> answers;
};

// Opens the dialog afresh in `o`'s window, resized to `size`, on `count` games at `current`.
void reopen(Opened& o, QSize size, int count, int current) {
    MainWindow& w = *o.window;
    w.set_show_select_game(false);
    w.window()->resize(size);
    settle(w);
    w.set_game_names(names(count));
    w.set_game_index(current);
    w.set_show_select_game(true);
    settle(w);
    o.dialog = panel_item(w, "selectGamePanel");
    o.list = o.dialog ? find_item(o.dialog, "gameList") : nullptr;
}

// A window of `size` with the Select Game dialog open on `count` games at `current`.
std::unique_ptr<Opened> open(QSize size, int count, int current) {
    auto o = std::make_unique<Opened>();
    o->window = show_window(size);
    if (!o->window) return nullptr;
    o->window->install_select_game_response_handler(
        [answers = &o->answers](bool a, int i) { answers->append({a, i}); });
    reopen(*o, size, count, current);
    return o;
}

// Row i's centre in the window, as the list is scrolled now.
QPointF row_centre(const Opened& o, int i) {
    return o.list->mapToScene(QPointF(153, 23 * i + 11.5 - o.list->property("contentY").toDouble()));
}

TEST(SelectGameDialog, BoxAndListFollowTheWindowHeight) {
    struct Case {
        int height;
        double box;
    } cases[] = {{320, 280}, {469, 429}, {470, 430}, {640, 430}, {1000, 430}};
    auto o = open({1024, 640}, 91, 0);
    ASSERT_TRUE(o);
    for (const Case& c : cases) {
        reopen(*o, {1024, c.height}, 91, 0);
        ASSERT_TRUE(o->list);
        const QRectF box = window_rect(box_of(o->dialog));
        EXPECT_EQ(box.size(), QSizeF(340, c.box)) << c.height;
        const QRectF frame = window_rect(find_item(o->dialog, "listFrame"));
        const QRectF list = window_rect(o->list);
        EXPECT_EQ(frame.width(), 308);
        EXPECT_EQ(list, frame.adjusted(1, 1, -1, -1));
        // The buttons end 16 above the box's bottom, 14 below the list.
        const QRectF select = window_rect(find_item(o->dialog, "selectButton"));
        EXPECT_DOUBLE_EQ(select.bottom(), box.bottom() - 16);
        EXPECT_DOUBLE_EQ(select.right(), box.right() - 16);
        EXPECT_DOUBLE_EQ(frame.bottom() + 14, select.top());
        const QRectF cancel = window_rect(find_item(o->dialog, "cancelButton"));
        EXPECT_DOUBLE_EQ(cancel.right() + 8, select.left());
        EXPECT_EQ(o->list->property("contentHeight").toDouble(), 23 * 91);
    }
}

TEST(SelectGameDialog, OpensWithTheCurrentRowInView) {
    struct Case {
        QSize window;
        int count, current;
        const char* expect;  // "top", "middle" or "end"
    } cases[] = {
        {{1024, 640}, 91, 0, "top"},    {{1024, 640}, 91, 3, "top"},   {{1024, 640}, 91, 45, "middle"},
        {{1024, 640}, 91, 88, "end"},   {{1024, 640}, 91, 90, "end"},  {{400, 320}, 91, 45, "middle"},
        {{400, 320}, 91, 90, "end"},    {{1024, 640}, 5, 4, "top"},    {{1024, 640}, 91, 91, "end"},
    };
    auto o = open({1024, 640}, 91, 0);
    ASSERT_TRUE(o);
    for (const Case& c : cases) {
        reopen(*o, c.window, c.count, c.current);
        ASSERT_TRUE(o->list);
        const double visible = o->list->height();
        const double y = o->list->property("contentY").toDouble();
        if (QLatin1String(c.expect) == "top") {
            EXPECT_EQ(y, 0) << c.current;
        } else if (QLatin1String(c.expect) == "middle") {
            EXPECT_DOUBLE_EQ(23 * c.current - y, visible / 2) << c.current;
        } else {
            EXPECT_DOUBLE_EQ(y, 23 * c.count - visible) << c.current;  // the last row touches the bottom
        }
        if (c.current < c.count) {
            const QRectF row = QRectF(row_centre(*o, c.current) - QPointF(153, 11.5), QSizeF(306, 23));
            EXPECT_TRUE(window_rect(o->list).contains(row)) << c.current;
        }
    }
}

TEST(SelectGameDialog, TheCurrentRowIsWhiteOnBlue) {
    auto o = open({1024, 640}, 10, 2);
    ASSERT_TRUE(o && o->list);
    const QImage image = grab(*o->window);
    const QPointF current = row_centre(*o, 2);
    const QPointF other = row_centre(*o, 3);
    EXPECT_EQ(QColor(image.pixel(current.toPoint() + QPoint(140, 0))), QColor("#3584e4"));
    EXPECT_EQ(QColor(image.pixel(other.toPoint() + QPoint(140, 0))), QColor("#ffffff"));
}

TEST(SelectGameDialog, AClickMovesTheHighlightAndADoubleClickChooses) {
    auto o = open({1024, 640}, 91, 0);
    ASSERT_TRUE(o && o->list);
    MainWindow& w = *o->window;

    click(w, row_centre(*o, 4));
    settle(w);
    EXPECT_EQ(w.game_index(), 4);
    EXPECT_EQ(o->dialog->property("currentIndex").toInt(), 4);
    EXPECT_TRUE(o->answers.isEmpty());
    EXPECT_TRUE(panel_item(w, "selectGamePanel"));
    // The click took no keyboard focus: a real key press still reaches the window's key handler.
    QTest::keyClick(w.window(), Qt::Key_Down);
    EXPECT_EQ(w.game_index(), 5);
    QTest::keyClick(w.window(), Qt::Key_Up);
    EXPECT_EQ(w.game_index(), 4);

    // A press on one row released on another is no click.
    press(w, row_centre(*o, 6));
    move_to(w, row_centre(*o, 7));
    release(w, row_centre(*o, 7));
    EXPECT_EQ(w.game_index(), 4);

    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    double_click(w, row_centre(*o, 9));
    EXPECT_EQ(w.game_index(), 9);
    EXPECT_EQ(o->answers, (QList<Answer>{{true, 9}}));
}

TEST(SelectGameDialog, TheButtonsAnswerWithTheCurrentIndex) {
    auto o = open({1024, 640}, 91, 30);
    ASSERT_TRUE(o && o->list);
    MainWindow& w = *o->window;
    click(w, centre_of(find_item(o->dialog, "selectButton")));
    click(w, row_centre(*o, 31));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    click(w, centre_of(find_item(o->dialog, "cancelButton")));
    EXPECT_EQ(o->answers, (QList<Answer>{{true, 30}, {false, 31}}));
}

TEST(SelectGameDialog, KeysKeepTheHighlightInViewScrollingTheLeast) {
    auto o = open({1024, 640}, 91, 0);
    ASSERT_TRUE(o && o->list);
    MainWindow& w = *o->window;
    const double visible = o->list->height();
    const int visible_rows = int(visible / 23);
    ASSERT_LT(visible_rows, 40);
    auto content_y = [&] { return o->list->property("contentY").toDouble(); };
    auto row_in_view = [&](int i) {
        const QRectF row = QRectF(row_centre(*o, i) - QPointF(153, 11.5), QSizeF(306, 23));
        return window_rect(o->list).contains(row);
    };

    EXPECT_TRUE(w.key_pressed(Qt::Key_Up, 0));
    EXPECT_EQ(w.game_index(), 0);
    // Down: the list stays put while the row is in view, then the row's bottom follows the list's bottom.
    for (int i = 1; i <= visible_rows + 3; ++i) {
        EXPECT_TRUE(w.key_pressed(Qt::Key_Down, 0));
        settle(w);
        EXPECT_EQ(o->dialog->property("currentIndex").toInt(), i);
        EXPECT_TRUE(row_in_view(i)) << i;
        EXPECT_DOUBLE_EQ(content_y(), std::max(0.0, 23.0 * (i + 1) - visible)) << i;
    }
    // Up: the list stays put until the row reaches the top, then the row's top follows the list's top.
    const double lowest = content_y();
    for (int i = visible_rows + 2; i >= 0; --i) {
        EXPECT_TRUE(w.key_pressed(Qt::Key_Up, 0));
        settle(w);
        EXPECT_TRUE(row_in_view(i)) << i;
        EXPECT_DOUBLE_EQ(content_y(), std::min(lowest, 23.0 * i)) << i;
    }

    // A click on the row cut off at the bottom highlights it and leaves the list where it is.
    const int cut = visible_rows;
    ASSERT_GT(visible - 23 * cut, 3) << "a row is cut off at the bottom";
    click(w, QPointF(row_centre(*o, cut).x(), window_rect(o->list).bottom() - 2));
    settle(w);
    EXPECT_EQ(w.game_index(), cut);
    EXPECT_EQ(content_y(), 0);

    EXPECT_FALSE(w.key_pressed(Qt::Key_N, Qt::ControlModifier));
    EXPECT_TRUE(w.key_pressed(Qt::Key_Return, 0));
    EXPECT_TRUE(w.key_pressed(Qt::Key_Escape, 0));
    EXPECT_EQ(o->answers, (QList<Answer>{{true, cut}, {false, cut}}));

    w.set_game_index(90);
    EXPECT_TRUE(w.key_pressed(Qt::Key_Down, 0));
    EXPECT_EQ(w.game_index(), 90);
}

TEST(SelectGameDialog, EachOpeningStartsAfresh) {
    auto o = open({1024, 640}, 91, 0);
    ASSERT_TRUE(o && o->list);
    MainWindow& w = *o->window;
    o->list->setProperty("contentY", 500);
    QPointer<QQuickItem> first = o->dialog;
    w.set_show_select_game(false);
    settle(w);
    EXPECT_FALSE(first);
    w.set_show_select_game(true);
    settle(w);
    EXPECT_EQ(find_item(panel_item(w, "selectGamePanel"), "gameList")->property("contentY").toDouble(), 0);

    // The rows follow the names while the dialog is open.
    w.set_game_names(names(3));
    settle(w);
    EXPECT_EQ(find_item(panel_item(w, "selectGamePanel"), "gameList")->property("contentHeight").toDouble(), 69);
}

} // namespace
