// Shows one picture (the board, or the dragged cards) stretched to the item's size. The picture becomes a
// texture only when another image is set, so moving or resizing the item uploads nothing. Draws on the
// OpenGL and on the software scene graph alike.
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace brask::window {

class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE set_image NOTIFY imageChanged)

public:
    explicit PictureItem(QQuickItem* parent = nullptr);

    QImage image() const { return image_; }
    void set_image(const QImage& image);

    // How many times the picture went to the scene graph as a new texture.
    int texture_uploads() const { return texture_uploads_; }

signals:
    void imageChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData*) override;

private:
    QImage image_;
    bool image_dirty_ = true;
    int texture_uploads_ = 0;
};

} // namespace brask::window
