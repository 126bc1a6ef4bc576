// Our SVG icons (assets/icons), rendered from the embedded files at any pixel size.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

namespace brask::window {

// The icon `name` (its file name without ".svg") drawn into `size` pixels; a valid, not fully transparent
// `tint` recolours every pixel while keeping its coverage (symbolic icons). A null image for an unknown name.
QImage render_icon(const QString& name, QSize size, const QColor& tint);

// The program's window icon.
QIcon window_icon();

} // namespace brask::window
