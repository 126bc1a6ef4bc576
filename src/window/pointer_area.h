// The board's pointer input: reports presses (button 1 primary, 2 middle, 3 any other; touch when a finger
// on a touch screen pressed), releases, moves (hovering, or anywhere while a press holds the pointer) and
// cancelled presses, in its own coordinates; shows the board's cursor.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace brask::window {

class PointerArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // BoardCursor: 0 arrow, 1 open hand, 2 closed hand; anything else the arrow.
    Q_PROPERTY(int boardCursor READ board_cursor WRITE set_board_cursor NOTIFY boardCursorChanged)

public:
    explicit PointerArea(QQuickItem* parent = nullptr);

    int board_cursor() const { return board_cursor_; }
    void set_board_cursor(int value);

signals:
    void boardCursorChanged();
    void pressed(double x, double y, int button, bool touch);
    void released(double x, double y);
    void moved(double x, double y);
    void cancelled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void touchUngrabEvent() override;

private:
    int board_cursor_ = 0;
    bool holding_ = false;
};

// The mouse cursor of a BoardCursor number.
Qt::CursorShape board_cursor_shape(int board_cursor);

} // namespace brask::window
