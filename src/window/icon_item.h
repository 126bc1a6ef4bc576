// One of our SVG icons (assets/icons) drawn at the item's size in device pixels, so it stays sharp at any
// scale factor. A valid `tint` recolours a symbolic icon; without one the drawing keeps its own colours.
#pragma once

#include "window/picture_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace brask::window {

class IconItem : public PictureItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Icon)
    Q_PROPERTY(QString name READ name WRITE set_name NOTIFY nameChanged)
    Q_PROPERTY(QColor tint READ tint WRITE set_tint NOTIFY tintChanged)

public:
    explicit IconItem(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void set_name(const QString& name);
    QColor tint() const { return tint_; }
    void set_tint(const QColor& tint);

signals:
    void nameChanged();
    void tintChanged();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void render();

    QString name_;
    QColor tint_;
};

} // namespace brask::window
