// What the dialog tests share: the shown dialog of a panel, its box, and pointer input in window coordinates.
#pragma once

#include "window_harness.h"

#include <QColor>
#include <QPointF>
#include <QQuickItem>

namespace brask::window::testing {

// The dialog a panel ("messagePanel", "selectGamePanel", "statisticsPanel", "shortcutsPanel") shows, or null.
QQuickItem* dialog_of(MainWindow& window, const char* panel);
// The dialog's rounded box.
QQuickItem* box_of(QQuickItem* dialog);
// The centre of an item, in window coordinates.
QPointF centre_of(const QQuickItem* item);
// An item's colour property ("color" of a Rectangle, a Text).
QColor colour_of(const QQuickItem* item);

void press(MainWindow& window, QPointF at);
void release(MainWindow& window, QPointF at);
void move_to(MainWindow& window, QPointF at);
void click(MainWindow& window, QPointF at);
void double_click(MainWindow& window, QPointF at);

// Every item under `parent` with this objectName, in tree order.
QList<QQuickItem*> find_all(QQuickItem* parent, const char* name);

} // namespace brask::window::testing
