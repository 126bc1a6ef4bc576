#include "window/picture_item.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace brask::window {

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void PictureItem::set_image(const QImage& image) {
    // Pictures reach us from properties that notify only when the pixels change, so a new image is a new
    // picture: comparing the pixels again would scan the whole board once more on every redraw.
    if (image_.cacheKey() == image.cacheKey()) return;
    image_ = image;
    image_dirty_ = true;
    emit imageChanged();
    update();
}

QSGNode* PictureItem::updatePaintNode(QSGNode* old_node, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old_node);
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        image_dirty_ = true;
        return nullptr;
    }
    if (node == nullptr) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        image_dirty_ = true;
    }
    if (image_dirty_) {
        // Without the flag the scene graph would draw the picture's transparent parts opaque.
        const QQuickWindow::CreateTextureOptions options =
            image_.hasAlphaChannel() ? QQuickWindow::TextureHasAlphaChannel : QQuickWindow::CreateTextureOptions();
        node->setTexture(window()->createTextureFromImage(image_, options));
        image_dirty_ = false;
        ++texture_uploads_;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace brask::window
