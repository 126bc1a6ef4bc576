// Our SVG icons (assets/icons), rendered sharp at the size QML asks for, which the window sets to the icon
// box times the device's scale factor. "image://icons/undo" gives the drawing in its own colours,
// "image://icons/undo/929595" the same shape in one colour (symbolic icons).
#pragma once

#include <QIcon>
#include <QImage>
#include <QQuickImageProvider>

namespace brask::window {

class IconProvider : public QQuickImageProvider {
public:
    IconProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;
};

// The icon `name` (file name without ".svg") at `size`, tinted with `tint` when it is valid; a null image for
// an unknown name.
QImage render_icon(const QString& name, QSize size, const QColor& tint);

// The program's window icon.
QIcon window_icon();

} // namespace brask::window
