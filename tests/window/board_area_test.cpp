// The board area: size reporting, pointer events, the cursor, and the overlays that keep the pointer away.
#include "window_harness.h"

#include "window/pointer_area.h"

#include <QPointingDevice>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

// Records every pointer callback as a line of text.
struct PointerLog {
    // Lines are kept in call order, and tests clear them after their setup moves.
    QStringList lines;

    // Numbers are formatted with QString::arg, so whole coordinates print without decimals and the
    // touch flag prints as 0 or 1.
    explicit PointerLog(MainWindow& w) {
        w.install_pointer_pressed_handler([this](double x, double y, int button, bool touch) {
            lines << QString("pressed %1 %2 %3 %4").arg(x).arg(y).arg(button).arg(touch);
        });
        w.install_pointer_released_handler(
            [this](double x, double y) { lines << QString("released %1 %2").arg(x).arg(y); });
        w.install_pointer_moved_handler([this](double x, double y) { lines << QString("moved %1 %2").arg(x).arg(y); });
        w.install_pointer_cancelled_handler([this] { lines << "cancelled"; });
    }
};

// A point of the window at board coordinates (x, y).
QPoint on_board(MainWindow& w, int x, int y) {
    // Board coordinates are offsets from the board area's top-left corner in window coordinates,
    // so logged positions match the numbers passed here.
    return window_rect(find_item(w, "boardArea")).topLeft().toPoint() + QPoint(x, y);
}

TEST(BoardArea, TheFirstSizeIsReportedOnceTheEventLoopRuns) {
    // create is used without show_window so the first report can be watched before any event is
    // processed.
    brask::window::MainWindowOrError made = MainWindow::create();
    ASSERT_TRUE(made.window);
    int resized = 0;
    made.window->install_board_resized_handler([&] { ++resized; });
    EXPECT_EQ(made.window->board_width(), 1024);
    // The first size is known at once but is not reported inside create.
    EXPECT_EQ(resized, 0);
    QCoreApplication::processEvents();
    // There is one report per dimension, width and height, once the event loop runs.
    EXPECT_EQ(resized, 2);
    made.window->window()->show();
    settle(*made.window);
    EXPECT_EQ(resized, 2);  // shown at the size it was made with
}

TEST(BoardArea, ResizesAreReportedOncePerChangedDimensionAfterTheChange) {
    auto w = show_window();
    ASSERT_TRUE(w);
    int resized = 0;
    w->install_board_resized_handler([&] { ++resized; });

    // Hiding the toolbar changes one dimension, so one report follows the settle.
    w->set_show_toolbar(false);
    EXPECT_EQ(resized, 0);  // never inside the property write
    settle(*w);
    EXPECT_EQ(resized, 1);

    w->window()->resize(900, 640);
    settle(*w);
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(w->board_width(), 900);

    // Both dimensions at once, as on entering full screen from a smaller window.
    w->window()->resize(1000, 700);
    // Width and height change together here, giving two reports, one per dimension.
    w->set_is_fullscreen(true);
    settle(*w);
    EXPECT_EQ(resized, 4);

    // A dimension that changes and changes back before the event loop looks raises nothing.
    w->set_show_statusbar(false);
    w->set_is_fullscreen(false);
    w->set_is_fullscreen(true);
    settle(*w);
    EXPECT_EQ(resized, 4);

    // Two height changes in one pass coalesce into a single report carrying the final size.
    w->window()->resize(1000, 650);
    w->window()->resize(1000, 660);
    settle(*w);
    EXPECT_EQ(resized, 5);
    EXPECT_EQ(w->board_height(), 660 - 42);
}

TEST(BoardArea, PressesReportTheirButtonAndPosition) {
    auto w = show_window();
    ASSERT_TRUE(w);
    PointerLog log(*w);
    QQuickWindow* win = w->window();
    const QPoint p = on_board(*w, 100, 50);
    QTest::mouseMove(win, p);
    // The move onto p is cleared so that only the sequence below is compared.
    log.lines.clear();

    QTest::mousePress(win, Qt::LeftButton, {}, p);
    QTest::mouseMove(win, p + QPoint(5, 7));
    QTest::mouseRelease(win, Qt::LeftButton, {}, p + QPoint(5, 7));
    for (Qt::MouseButton b : {Qt::MiddleButton, Qt::RightButton, Qt::BackButton, Qt::ForwardButton}) {
        QTest::mousePress(win, b, {}, p);
        QTest::mouseRelease(win, b, {}, p);
    }
    // Left maps to 1, middle to 2, and right, back and forward all to 3. The move back to (100,
    // 50) comes from pressing at p after releasing at p plus (5, 7).
    EXPECT_EQ(log.lines, (QStringList{"pressed 100 50 1 0", "moved 105 57", "released 105 57",
                                      "moved 100 50", "pressed 100 50 2 0", "released 100 50", "pressed 100 50 3 0",
                                      "released 100 50", "pressed 100 50 3 0", "released 100 50",
                                      "pressed 100 50 3 0", "released 100 50"}));
}

// Moves are reported without a press. While a press holds the pointer they keep coming from
// outside the board, with y beyond board_height.
TEST(BoardArea, HoverMovesAndMovesOutsideWhileHeldAreReported) {
    auto w = show_window();
    ASSERT_TRUE(w);
    PointerLog log(*w);
    QQuickWindow* win = w->window();
    QTest::mouseMove(win, on_board(*w, 10, 20));
    QTest::mouseMove(win, on_board(*w, 30, 40));
    QTest::mousePress(win, Qt::LeftButton, {}, on_board(*w, 30, 40));
    QTest::mouseMove(win, on_board(*w, 31, 41));
    // Over the status bar, below the board, while the press holds the pointer.
    QTest::mouseMove(win, on_board(*w, 30, int(w->board_height()) + 5));
    EXPECT_EQ(log.lines, (QStringList{"moved 10 20", "moved 30 40", "pressed 30 40 1 0", "moved 31 41",
                                      QString("moved 30 %1").arg(w->board_height() + 5)}));
}

TEST(BoardArea, AFingerPressIsATouch) {
    auto w = show_window();
    ASSERT_TRUE(w);
    PointerLog log(*w);
    // The touch device is owned here so it outlives both touch events.
    std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    const QPoint p = on_board(*w, 200, 100);
    QTest::touchEvent(w->window(), screen.get()).press(0, p);
    QTest::touchEvent(w->window(), screen.get()).release(0, p);
    // Moves generated by the touch are dropped; the press reports button 1 with the touch flag set
    // to 1.
    log.lines.removeIf([](const QString& line) { return line.startsWith("moved"); });
    EXPECT_EQ(log.lines, (QStringList{"pressed 200 100 1 1", "released 200 100"}));
}

TEST(BoardArea, ALostPressIsCancelledAndAFinishedOneIsNot) {
    auto w = show_window();
    ASSERT_TRUE(w);
    PointerLog log(*w);
    QQuickItem* area = find_item(*w, "boardPointerArea");
    ASSERT_TRUE(area);
    QTest::mouseMove(w->window(), on_board(*w, 5, 5));
    log.lines.clear();
    QTest::mousePress(w->window(), Qt::LeftButton, {}, on_board(*w, 5, 5));
    // Losing the grab mid-press reports cancelled, and the later release is then not reported. The
    // following click gives a full press and release.
    area->ungrabMouse();  // the toolkit gives up the press
    QTest::mouseRelease(w->window(), Qt::LeftButton, {}, on_board(*w, 5, 5));
    QTest::mouseClick(w->window(), Qt::LeftButton, {}, on_board(*w, 5, 5));
    EXPECT_EQ(log.lines, (QStringList{"pressed 5 5 1 0", "cancelled", "pressed 5 5 1 0", "released 5 5"}));
}

// A press on the board puts key focus back on keyScope, after which Ctrl+Z and F11 reach the
// action handler as "undo" and "fullscreen".
TEST(BoardArea, APressGivesTheKeysBackToTheWindow) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* scope = find_item(*w, "keyScope");
    scope->setFocus(false);
    w->window()->contentItem()->forceActiveFocus();
    ASSERT_FALSE(scope->hasActiveFocus());
    QTest::mouseClick(w->window(), Qt::LeftButton, {}, on_board(*w, 50, 50));
    EXPECT_TRUE(scope->hasActiveFocus());

    QStringList actions;
    w->install_action_handler([&](const QString& id) { actions << id; });
    QTest::keyClick(w->window(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w->window(), Qt::Key_F11);
    EXPECT_EQ(actions, (QStringList{"undo", "fullscreen"}));
}

TEST(BoardArea, TheCursorFollowsTheShell) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* area = find_item(*w, "boardPointerArea");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->cursor().shape(), Qt::ArrowCursor);
    w->set_board_cursor(brask::window::BoardCursor::Grabbing);
    EXPECT_EQ(area->cursor().shape(), Qt::ClosedHandCursor);
    w->set_board_cursor(brask::window::BoardCursor::Grab);
    EXPECT_EQ(area->cursor().shape(), Qt::OpenHandCursor);
    w->set_board_cursor(brask::window::BoardCursor::Default);
    EXPECT_EQ(area->cursor().shape(), Qt::ArrowCursor);
    // An integer outside BoardCursor's values falls back to the arrow.
    EXPECT_EQ(brask::window::board_cursor_shape(7), Qt::ArrowCursor);
}

TEST(BoardArea, OverlaysKeepThePointerFromTheBoard) {
    auto w = show_window();
    ASSERT_TRUE(w);
    PointerLog log(*w);
    const QPoint p = on_board(*w, 300, 200);
    // Member function pointers let one loop show and hide each overlay in turn.
    auto setters = {&MainWindow::set_show_select_game, &MainWindow::set_show_message,
                    &MainWindow::set_show_statistics, &MainWindow::set_show_shortcuts};
    for (auto set : setters) {
        (w.get()->*set)(true);
        settle(*w);
        log.lines.clear();
        QTest::mouseMove(w->window(), p);
        QTest::mouseClick(w->window(), Qt::LeftButton, {}, p);
        QTest::mouseMove(w->window(), p + QPoint(3, 3));
        settle(*w);
        // While an overlay is shown, no move, press or release reaches the board.
        EXPECT_EQ(log.lines, QStringList{});
        (w.get()->*set)(false);
        settle(*w);
    }
    // Opening a menu puts a backdrop under it that takes the click.
    w->setProperty("openMenu", 1);
    settle(*w);
    log.lines.clear();
    QTest::mouseClick(w->window(), Qt::LeftButton, {}, p);
    EXPECT_EQ(w->open_menu(), -1);  // the backdrop's click closed the menu
    // Once the backdrop has gone the pointer is over the board again, which may report a move.
    log.lines.removeIf([](const QString& line) { return line.startsWith("moved"); });
    EXPECT_EQ(log.lines, QStringList{});

    // Without overlays the same press reaches the board, over the drag picture too.
    w->set_drag_visible(true);
    w->set_drag_width(100);
    w->set_drag_height(100);
    w->set_drag_x(250);
    w->set_drag_y(150);
    settle(*w);
    log.lines.clear();
    QTest::mouseClick(w->window(), Qt::LeftButton, {}, p);
    EXPECT_EQ(log.lines, (QStringList{"pressed 300 200 1 0", "released 300 200"}));
}

} // namespace
