// A parsed SVG drawing that knows its size and renders itself stretched into a rectangle, and the parser that
// makes one from plain or gzip-compressed bytes.
#pragma once

#include <QRectF>
#include <QStringList>

#include <memory>
#include <optional>
#include <string_view>

class QPainter;
class QSvgRenderer;

namespace brask::engine {

class SvgDrawing {
public:
    // Width and height in user units, from the view box.
    float width() const { return width_; }
    float height() const { return height_; }

    // Draws the whole drawing stretched to fill `target` (the aspect ratio is not kept).
    void render(QPainter& painter, const QRectF& target) const;

private:
    friend std::optional<SvgDrawing> parse_svg(std::string_view bytes, QStringList* messages);
    SvgDrawing(std::shared_ptr<QSvgRenderer> renderer, float width, float height)
        : renderer_(std::move(renderer)), width_(width), height_(height) {}

    std::shared_ptr<QSvgRenderer> renderer_;
    float width_;
    float height_;
};

// Parses an SVG document, gzip-compressed or not. A document that does not parse, or has no positive size,
// gives nothing. The parser's own warnings never reach standard error: they are dropped, or collected into
// `messages` when it is given (the asset checks use that). Needs a QGuiApplication; any thread may parse,
// one parse at a time, once init_font_database() has run on the UI thread.
std::optional<SvgDrawing> parse_svg(std::string_view bytes, QStringList* messages = nullptr);

// Registers the fonts every drawing may name: the embedded Cantarell files first, then the generic family
// names mapped to their usual faces; the system's fonts come from Qt's own search. Runs once; parse_svg
// calls it.
void init_font_database();

} // namespace brask::engine
