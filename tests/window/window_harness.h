// Shows the main window offscreen for the tests and the preview program: made, sized, shown and rendered,
// with helpers to find its items and to grab what it draws.
#pragma once

#include "window/main_window.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <memory>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace brask::window::testing {

// A shown window of `size` with `board` as its board picture. Fails the calling test when it cannot be made.
std::unique_ptr<MainWindow> show_window(QSize size = {1024, 640}, const QImage& board = {});

// Lets queued calls and a frame happen.
void settle(MainWindow& window);

// The window's item with this objectName, or null.
QQuickItem* find_item(MainWindow& window, const char* name);
// The same below `parent`.
QQuickItem* find_item(QQuickItem* parent, const char* name);

// A board picture: felt with a few card-like rectangles, `size` device pixels.
QImage sample_board(QSize size);

// What the window shows now, in logical pixels (scale factor 1 offscreen).
QImage grab(MainWindow& window);

// The item's rectangle in window coordinates.
QRectF window_rect(const QQuickItem* item);
// The centre of an item, in window coordinates.
QPointF centre_of(const QQuickItem* item);
// An item's colour property ("color" of a Rectangle, a Text).
QColor colour_of(const QQuickItem* item);
// The item a panel (a Loader such as "messagePanel" or "dropDownMenuPanel") shows, or null.
QQuickItem* panel_item(MainWindow& window, const char* panel);

// Pointer input in window coordinates.
void press(MainWindow& window, QPointF at, Qt::MouseButton button = Qt::LeftButton);
void release(MainWindow& window, QPointF at, Qt::MouseButton button = Qt::LeftButton);
void click(MainWindow& window, QPointF at, Qt::MouseButton button = Qt::LeftButton);
void double_click(MainWindow& window, QPointF at);
void move_to(MainWindow& window, QPointF at);

} // namespace brask::window::testing
