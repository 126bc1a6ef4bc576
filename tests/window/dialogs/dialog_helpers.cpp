#include "dialog_helpers.h"

#include <QQuickWindow>
#include <QTest>

namespace brask::window::testing {

QQuickItem* dialog_of(MainWindow& window, const char* panel) {
    QQuickItem* loader = find_item(window, panel);
    return loader == nullptr ? nullptr : loader->property("item").value<QQuickItem*>();
}

QQuickItem* box_of(QQuickItem* dialog) { return find_item(dialog, "dialogBox"); }

QPointF centre_of(const QQuickItem* item) { return window_rect(item).center(); }

QColor colour_of(const QQuickItem* item) { return item->property("color").value<QColor>(); }

void press(MainWindow& window, QPointF at) {
    QTest::mousePress(window.window(), Qt::LeftButton, {}, at.toPoint());
}

void release(MainWindow& window, QPointF at) {
    QTest::mouseRelease(window.window(), Qt::LeftButton, {}, at.toPoint());
}

void move_to(MainWindow& window, QPointF at) { QTest::mouseMove(window.window(), at.toPoint()); }

void click(MainWindow& window, QPointF at) {
    QTest::mouseClick(window.window(), Qt::LeftButton, {}, at.toPoint());
}

void double_click(MainWindow& window, QPointF at) {
    QTest::mouseDClick(window.window(), Qt::LeftButton, {}, at.toPoint());
}

static void collect(QQuickItem* item, const char* name, QList<QQuickItem*>& out) {
    if (item == nullptr) return;
    if (item->objectName() == QLatin1String(name)) out.append(item);
    for (QQuickItem* child : item->childItems()) collect(child, name, out);
}

QList<QQuickItem*> find_all(QQuickItem* parent, const char* name) {
    QList<QQuickItem*> out;
    collect(parent, name, out);
    return out;
}

} // namespace brask::window::testing
