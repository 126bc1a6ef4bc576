// A drop shadow for a rectangular box with rounded corners, drawn by us so that it shows on the software
// renderer too. The item stands where the box stands; the shadow is drawn around and under it, moved by the
// offset, grown by the spread and softened by the blur (a Gaussian of standard deviation blur / 2).
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace brask::window {

class BoxShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)
    Q_PROPERTY(double radius READ radius WRITE set_radius NOTIFY radiusChanged)
    Q_PROPERTY(double blur READ blur WRITE set_blur NOTIFY blurChanged)
    Q_PROPERTY(double spread READ spread WRITE set_spread NOTIFY spreadChanged)
    Q_PROPERTY(double offsetX READ offset_x WRITE set_offset_x NOTIFY offsetXChanged)
    Q_PROPERTY(double offsetY READ offset_y WRITE set_offset_y NOTIFY offsetYChanged)

public:
    explicit BoxShadow(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void set_color(const QColor& value);
    double radius() const { return radius_; }
    void set_radius(double value);
    double blur() const { return blur_; }
    void set_blur(double value);
    double spread() const { return spread_; }
    void set_spread(double value);
    double offset_x() const { return offset_x_; }
    void set_offset_x(double value);
    double offset_y() const { return offset_y_; }
    void set_offset_y(double value);

    // The area the shadow covers, in the item's coordinates.
    QRectF shadow_rect() const;

signals:
    void colorChanged();
    void radiusChanged();
    void blurChanged();
    void spreadChanged();
    void offsetXChanged();
    void offsetYChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void changed();
    // Writes a property and, when its value changes, notifies and redraws.
    template <class T>
    void write(T& field, const T& value, void (BoxShadow::*notify)());
    // The shadow's picture at `scale` device pixels per logical pixel, covering shadow_rect().
    QImage render(double scale) const;

    QColor color_ = QColor(0, 0, 0, 0x30);
    double radius_ = 0;
    double blur_ = 0;
    double spread_ = 0;
    double offset_x_ = 0;
    double offset_y_ = 0;
    bool dirty_ = true;
};

} // namespace brask::window
