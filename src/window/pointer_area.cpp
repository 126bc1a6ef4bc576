#include "window/pointer_area.h"

#include <QCursor>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointingDevice>

namespace brask::window {

Qt::CursorShape board_cursor_shape(int board_cursor) {
    switch (board_cursor) {
    case 1: return Qt::OpenHandCursor;
    case 2: return Qt::ClosedHandCursor;
    default: return Qt::ArrowCursor;
    }
}

PointerArea::PointerArea(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setCursor(board_cursor_shape(board_cursor_));
}

void PointerArea::set_board_cursor(int value) {
    if (board_cursor_ == value) return;
    board_cursor_ = value;
    setCursor(board_cursor_shape(value));
    emit boardCursorChanged();
}

void PointerArea::mousePressEvent(QMouseEvent* event) {
    int button = 3;
    if (event->button() == Qt::LeftButton) button = 1;
    if (event->button() == Qt::MiddleButton) button = 2;
    // Presses of a finger reach us as mouse events made from the touch, carrying the touch screen.
    const bool touch = event->pointingDevice() != nullptr &&
                       event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    holding_ = true;
    event->accept();
    emit pressed(event->position().x(), event->position().y(), button, touch);
}

void PointerArea::mouseReleaseEvent(QMouseEvent* event) {
    // Other buttons may still hold the press.
    holding_ = event->buttons() != Qt::NoButton;
    event->accept();
    emit released(event->position().x(), event->position().y());
}

void PointerArea::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit moved(event->position().x(), event->position().y());
}

// Coming onto the board is a move to where the pointer came in.
void PointerArea::hoverEnterEvent(QHoverEvent* event) { hoverMoveEvent(event); }

void PointerArea::hoverMoveEvent(QHoverEvent* event) {
    // While a press holds the pointer, its moves come as mouse moves instead.
    if (!holding_) emit moved(event->position().x(), event->position().y());
    event->accept();
}

void PointerArea::mouseUngrabEvent() {
    // Losing the pointer after the release is the normal end of a press, not a cancel.
    if (!holding_) return;
    holding_ = false;
    emit cancelled();
}

void PointerArea::touchUngrabEvent() { mouseUngrabEvent(); }

} // namespace brask::window
