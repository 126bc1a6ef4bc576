/*
 * Shows an icon by rendering it into an image at the item's size in device pixels and handing the
 * image to PictureItem through set_image. A change of name, tint, size, device pixel ratio or
 * scene each renders again at once; nothing is deferred to the paint pass.
 */
#include "window/icon_item.h"

#include "window/icons.h"

#include <QQuickWindow>
#include <cmath>

namespace brask::window {

IconItem::IconItem(QQuickItem* parent) : PictureItem(parent) {}

void IconItem::set_name(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    emit nameChanged();
    render();
}

void IconItem::set_tint(const QColor& tint) {
    if (tint_ == tint) return;
    tint_ = tint;
    emit tintChanged();
    render();
}

void IconItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    PictureItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) render();
}

void IconItem::itemChange(ItemChange change, const ItemChangeData& value) {
    PictureItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) render();
}

void IconItem::render() {
    // Before the item has a window it renders at scale 1; the ItemSceneChange that comes once it
    // is placed renders it again at the real ratio.
    const qreal scale = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)));
    // An empty name or zero size clears the picture instead of rendering.
    if (name_.isEmpty() || pixels.isEmpty()) {
        set_image({});
        return;
    }
    QImage image = render_icon(name_, pixels, tint_);
    // With the ratio set, the image's logical size matches the item's.
    image.setDevicePixelRatio(scale);
    // Drawn again for a size or scene change that leaves the pixels as they were: keep the texture.
    if (image != this->image()) set_image(image);
}

} // namespace brask::window
