/*
 * Finds the embedded SVG file for an icon name, renders it with QSvgRenderer into a transparent
 * premultiplied image, and can replace its colour with a tint.
 */
#include "window/icons.h"

#include "brask_icon_files.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace brask::window {

QImage render_icon(const QString& name, QSize size, const QColor& tint) {
    const EmbeddedFile* file = embedded::icon_files().find((name + QStringLiteral(".svg")).toStdString());
    if (file == nullptr) return {};
    // fromRawData does not copy, so the renderer reads the embedded bytes in place.
    QSvgRenderer renderer(QByteArray::fromRawData(file->bytes.data(), static_cast<qsizetype>(file->bytes.size())));
    if (!renderer.isValid()) return {};
    // A size that is invalid or empty falls back to the drawing's own default size.
    if (!size.isValid() || size.isEmpty()) size = renderer.defaultSize();

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
        if (tint.isValid() && tint.alpha() > 0) {
            // Keep the drawing's coverage and opacity, take the tint's colour.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), tint);
        }
    }
    return image;
}

QIcon window_icon() {
    // An invalid QColor means no tint, so the window icon keeps its own colours at 256 × 256
    // pixels.
    return QIcon(QPixmap::fromImage(render_icon(QStringLiteral("brask-solitaire"), QSize(256, 256), QColor())));
}

} // namespace brask::window
