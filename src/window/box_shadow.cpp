/*
 * Draws a rounded-rectangle drop shadow in software and gives it to the scene graph as one
 * texture. Each property setter, a size change and a device-pixel-ratio change mark the item dirty
 * and schedule an update. updatePaintNode renders again only when the item is dirty or has no node
 * yet. It fills the grown shape into an 8-bit alpha mask the size of shadow_rect() in device
 * pixels, blurs the mask with three box passes each way, and turns the mask and colour into a
 * premultiplied RGBA image placed at shadow_rect().
 */
#include "window/box_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <algorithm>
#include <cmath>
#include <vector>

namespace brask::window {

namespace {

// One pass of a box blur of `radius` pixels along a line of `count` values `stride` apart.
void box_blur_line(uchar* line, int count, int stride, int radius, std::vector<int>& scratch) {
    // The line is copied first because the output overwrites values that the sliding sum still
    // needs.
    scratch.assign(count, 0);
    for (int i = 0; i < count; ++i) scratch[i] = line[i * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    // Primes the sum for the window centred on element 0; positions outside the line count as
    // zero, so edges fade out. With radius 1 and values 9, 0, 0 the sum starts at 0 + 9 + 0 = 9.
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? scratch[i] : 0;
    for (int i = 0; i < count; ++i) {
        // Adding half the window before dividing rounds to nearest: a sum of 9 over a window of 3
        // gives (9 + 1) / 3 = 3.
        line[i * stride] = static_cast<uchar>((sum + window / 2) / window);
        // Slides the window one place right: the element at i - radius drops out and the one at i
        // + radius + 1 comes in.
        const int leaving = i - radius, entering = i + radius + 1;
        if (leaving >= 0) sum -= scratch[leaving];
        if (entering < count) sum += scratch[entering];
    }
}

// Three box blurs in each direction come close to a Gaussian of standard deviation `sigma`.
void blur_alpha(QImage& alpha, double sigma) {
    if (sigma <= 0) return;
    // Three passes of a box of width w = 2r + 1 have variance (w² - 1) / 4; setting that to sigma²
    // gives this r, rounded and at least 1. For sigma = 2: √17 ≈ 4.12, so r = round(1.56) = 2.
    const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < alpha.height(); ++y) box_blur_line(alpha.scanLine(y), alpha.width(), 1, radius, scratch);
        for (int x = 0; x < alpha.width(); ++x) {
            // A column starts at byte x of the first row and steps by bytesPerLine, which includes
            // any row padding.
            box_blur_line(alpha.bits() + x, alpha.height(), static_cast<int>(alpha.bytesPerLine()), radius, scratch);
        }
    }
}

} // namespace

// Without ItemHasContents the scene graph never calls updatePaintNode.
BoxShadow::BoxShadow(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void BoxShadow::changed() {
    // dirty_ makes the next updatePaintNode render a new image instead of keeping the old texture.
    dirty_ = true;
    update();
}

template <class T>
void BoxShadow::write(T& field, const T& value, void (BoxShadow::*notify)()) {
    // An unchanged value returns here, so it neither signals nor redraws.
    if (field == value) return;
    field = value;
    (this->*notify)();
    changed();
}

void BoxShadow::set_color(const QColor& v) { write(color_, v, &BoxShadow::colorChanged); }
void BoxShadow::set_radius(double v) { write(radius_, v, &BoxShadow::radiusChanged); }
void BoxShadow::set_blur(double v) { write(blur_, v, &BoxShadow::blurChanged); }
void BoxShadow::set_spread(double v) { write(spread_, v, &BoxShadow::spreadChanged); }
void BoxShadow::set_offset_x(double v) { write(offset_x_, v, &BoxShadow::offsetXChanged); }
void BoxShadow::set_offset_y(double v) { write(offset_y_, v, &BoxShadow::offsetYChanged); }

void BoxShadow::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // shadow_rect() is in item coordinates, so a move alone leaves the picture valid; only a new
    // size needs a new render.
    if (new_geometry.size() != old_geometry.size()) changed();
}

void BoxShadow::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The picture's pixel count depends on the ratio, so it must be drawn again.
    if (change == ItemDevicePixelRatioHasChanged) changed();
}

QRectF BoxShadow::shadow_rect() const {
    // The blur reaches about three standard deviations past the shape.
    const double reach = std::ceil(1.5 * std::max(0.0, blur_)) + 1;
    // blur_ is twice sigma, so 1.5 × blur is three sigma, plus one pixel. With blur 4 and spread 2
    // the rect grows by 2 + ceil(6) + 1 = 9 on each side.
    return QRectF(offset_x_, offset_y_, width(), height()).adjusted(-spread_ - reach, -spread_ - reach,
                                                                    spread_ + reach, spread_ + reach);
}

QImage BoxShadow::render(double scale) const {
    const QRectF area = shadow_rect();
    const QSize pixels(static_cast<int>(std::ceil(area.width() * scale)),
                       static_cast<int>(std::ceil(area.height() * scale)));
    // A negative spread can shrink the shape to nothing, e.g. width 10 with spread -6 gives 10 -
    // 12 < 0; then there is no picture.
    if (pixels.isEmpty() || width() + 2 * spread_ <= 0 || height() + 2 * spread_ <= 0) return {};

    QImage alpha(pixels, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        // Maps item coordinates so that shadow_rect()'s top-left corner lands on pixel (0, 0).
        painter.translate(-area.topLeft());
        const QRectF shape = QRectF(offset_x_, offset_y_, width(), height()).adjusted(-spread_, -spread_, spread_,
                                                                                     spread_);
        // The corner radius grows and shrinks with the spread so the outline stays parallel to the
        // box, and cannot go below zero.
        const double r = std::max(0.0, radius_ + spread_);
        QPainterPath path;
        path.addRoundedRect(shape, r, r);
        painter.fillPath(path, Qt::black);
    }
    // Sigma is blur / 2 in logical pixels, scaled here into device pixels.
    blur_alpha(alpha, std::max(0.0, blur_) / 2 * scale);

    QImage image(pixels, QImage::Format_RGBA8888_Premultiplied);
    const QRgb colour = color_.rgba();
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar* in = alpha.constScanLine(y);
        uchar* out = image.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            // The colour's alpha is scaled by the mask's coverage, then each channel by that
            // alpha, as the premultiplied R, G, B, A byte order needs. Colour alpha 0x30 (48) at
            // coverage 128 gives 48 × 128 / 255 = 24.
            const int a = qAlpha(colour) * in[x] / 255;
            out[4 * x + 0] = static_cast<uchar>(qRed(colour) * a / 255);
            out[4 * x + 1] = static_cast<uchar>(qGreen(colour) * a / 255);
            out[4 * x + 2] = static_cast<uchar>(qBlue(colour) * a / 255);
            out[4 * x + 3] = static_cast<uchar>(a);
        }
    }
    return image;
}

QSGNode* BoxShadow::updatePaintNode(QSGNode* old_node, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old_node);
    // A null node means the first frame or a node that was removed, so it must be rendered even
    // when clean.
    if (dirty_ || node == nullptr) {
        dirty_ = false;
        const QImage image = render(window()->effectiveDevicePixelRatio());
        if (image.isNull()) {
            // Returning no node takes the shadow out of the scene; the next call gets a null node
            // and renders again.
            delete node;
            return nullptr;
        }
        if (node == nullptr) {
            node = window()->createImageNode();
            // The node owns its texture, so the texture goes when the node does.
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        node->setTexture(window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel));
        // The texture has shadow_rect()'s size times the scale in pixels, rounded up, so
        // stretching it over this rect maps device pixels back onto logical ones.
        node->setRect(shadow_rect());
    }
    return node;
}

} // namespace brask::window
