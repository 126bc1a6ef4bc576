/*
 * Makes the main window visible offscreen for the tests and the preview program, and gives them
 * ways to reach into it. show_window creates, sizes and fills the window, shows it, then calls
 * settle. settle is the step every caller repeats after changing state, so the next lookup or grab
 * sees the result. find_item walks the items by objectName, the geometry helpers map item
 * rectangles into window coordinates, and the input helpers forward mouse events to the
 * QQuickWindow through QTest.
 */
#include "window_harness.h"

#include <QCoreApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

namespace brask::window::testing {

std::unique_ptr<MainWindow> show_window(QSize size, const QImage& board) {
    MainWindowOrError made = MainWindow::create();
    if (!made.window) {
        ADD_FAILURE() << "the window could not be made: " << made.error.toStdString();
        // Also printed to stderr, because the preview program calls this outside any running test.
        std::fprintf(stderr, "the window could not be made: %s\n", qPrintable(made.error));
        return nullptr;
    }
    QQuickWindow* w = made.window->window();
    w->resize(size);
    made.window->set_board_image(board);
    w->show();
    // EXPECT rather than ASSERT, so the window is still returned if exposure times out.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    settle(*made.window);
    return std::move(made.window);
}

void settle(MainWindow& window) {
    QCoreApplication::processEvents();
    // A second pass handles events that were posted while the first pass ran.
    QCoreApplication::processEvents();
    // Panels that were switched off are deleted later; let that happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.window()->grabWindow();  // renders a frame, so the items have drawn what they hold
    QCoreApplication::processEvents();
}

QQuickItem* find_item(QQuickItem* parent, const char* name) {
    if (parent == nullptr) return nullptr;
    // Depth-first over visual children, checking the item itself before them; the first match
    // wins, so with duplicate names the earliest in that order is returned.
    if (parent->objectName() == QLatin1String(name)) return parent;
    for (QQuickItem* child : parent->childItems()) {
        if (QQuickItem* found = find_item(child, name)) return found;
    }
    return nullptr;
}

QQuickItem* find_item(MainWindow& window, const char* name) {
    return find_item(window.window()->contentItem(), name);
}

QImage sample_board(QSize size) {
    QImage image(size, QImage::Format_RGBA8888);
    image.fill(QColor("#0b6623"));
    QPainter p(&image);
    p.setPen(QColor("#333331"));
    p.setBrush(QColor("#ffffff"));
    for (int i = 0; i < 7; ++i) {
        p.drawRoundedRect(QRectF(20 + i * 100, 20 + i * 10, 80, 110), 6, 6);
    }
    p.setBrush(QColor("#cc0000"));
    p.drawEllipse(QPointF(60, 75), 12, 12);
    return image;
}

QImage grab(MainWindow& window) {
    // RGB32 makes every pixel read opaque, so alpha does not disturb the colour comparisons.
    return window.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
}

QRectF window_rect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QPointF centre_of(const QQuickItem* item) { return window_rect(item).center(); }

QColor colour_of(const QQuickItem* item) { return item->property("color").value<QColor>(); }

QQuickItem* panel_item(MainWindow& window, const char* panel) {
    QQuickItem* loader = find_item(window, panel);
    // A missing loader, or one that has loaded nothing, gives null.
    return loader == nullptr ? nullptr : loader->property("item").value<QQuickItem*>();
}

void press(MainWindow& window, QPointF at, Qt::MouseButton button) {
    QTest::mousePress(window.window(), button, {}, at.toPoint());
}

void release(MainWindow& window, QPointF at, Qt::MouseButton button) {
    QTest::mouseRelease(window.window(), button, {}, at.toPoint());
}

void click(MainWindow& window, QPointF at, Qt::MouseButton button) {
    QTest::mouseClick(window.window(), button, {}, at.toPoint());
}

void double_click(MainWindow& window, QPointF at) {
    QTest::mouseDClick(window.window(), Qt::LeftButton, {}, at.toPoint());
}

void move_to(MainWindow& window, QPointF at) { QTest::mouseMove(window.window(), at.toPoint()); }

} // namespace brask::window::testing
