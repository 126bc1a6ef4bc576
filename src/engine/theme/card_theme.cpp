/*
 * Loads a theme's card sheet and the slot picture from embedded SVG files and rasterizes them into
 * one image per card. render paints the whole sheet once into a buffer of 13 by 5 card cells and
 * cuts out each cell. card_sheet_index maps a card to its cell, and card_image picks that cell,
 * making highlighted copies on first use in the mutable vector. fit_card_size computes a card size
 * in pixels from a theme and a cell. Buffer sizes or indices out of range go to fatal_error.
 */
#include "engine/theme/card_theme.h"

#include "brask_card_themes.h"
#include "brask_slot_picture.h"
#include "engine/saturating.h"
#include "engine/theme/fatal_error.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brask::engine {

namespace {

constexpr std::string_view slot_picture_name = "slot.svg";

// A transparent image to paint into, or a null image when no buffer can hold that size. Painting goes into
// Qt's native ARGB32 layout: its raster engine is several times faster there than on RGBA bytes.
QImage paint_buffer(std::uint64_t width, std::uint64_t height) {
    constexpr std::uint64_t max_side = std::numeric_limits<int>::max();
    // Qt addresses a row's bytes with int.
    if (width == 0 || height == 0 || width > max_side / 4 || height > max_side) return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    // Creating the image can fail and leave it null, which the caller reads as no buffer.
    if (!image.isNull()) image.fill(Qt::transparent);
    return image;
}

QImage render_drawing(QImage buffer, const SvgDrawing& drawing) {
    {
        QPainter painter(&buffer);
        // The painter lives in its own block so painting is finished before the image is
        // converted.
        drawing.render(painter, QRectF(0, 0, buffer.width(), buffer.height()));
    }
    // The converted image has the premultiplied RGBA format that RenderedCards promises.
    return std::move(buffer).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

} // namespace

std::optional<CardTheme> CardTheme::load(std::string_view name) {
    const EmbeddedFile* file = embedded::card_themes().find(name);
    if (file == nullptr) return std::nullopt;
    std::optional<SvgDrawing> sheet = parse_svg(file->bytes);
    if (!sheet) return std::nullopt;
    const EmbeddedFile* slot_file = embedded::slot_picture().find(slot_picture_name);
    if (slot_file == nullptr) return std::nullopt;
    std::optional<SvgDrawing> slot = parse_svg(slot_file->bytes);
    if (!slot) return std::nullopt;
    return CardTheme(std::string(name), std::move(*sheet), std::move(*slot));
}

RenderedCards CardTheme::render(std::uint32_t width, std::uint32_t height) const {
    // Multiplying in 64 bits keeps the 13 and 5 times products from wrapping before paint_buffer
    // checks them.
    QImage sheet_buffer = paint_buffer(std::uint64_t{width} * sheet_columns, std::uint64_t{height} * sheet_rows);
    if (sheet_buffer.isNull()) fatal_error("card sheet size");
    QImage slot_buffer = paint_buffer(width, height);
    if (slot_buffer.isNull()) fatal_error("slot size");

    const QImage sheet = render_drawing(std::move(sheet_buffer), sheet_);
    RenderedCards out;
    out.width = width;
    out.height = height;
    out.cards.reserve(sheet_cells);
    // resize leaves every highlighted image null until card_image makes it.
    out.highlighted.resize(sheet_cells);
    // These casts fit because paint_buffer accepted 13 times the width and 5 times the height
    // within int.
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    for (std::size_t row = 0; row < sheet_rows; ++row)
        for (std::size_t column = 0; column < sheet_columns; ++column) {
            const QRect cell(static_cast<int>(column) * w, static_cast<int>(row) * h, w, h);
            out.cards.push_back(sheet.copy(cell));
        }

    out.slot = render_drawing(std::move(slot_buffer), slot_);
    out.slot_highlighted = highlight_image(out.slot);
    return out;
}

std::size_t card_sheet_index(bool face_up, std::uint8_t suit, std::uint8_t rank) {
    if (!face_up) return back_index;
    // Rank 0 is a joker; suits 1 and 2 get the red one.
    if (rank == 0) return suit == 1 || suit == 2 ? red_joker_index : black_joker_index;
    const auto column = static_cast<std::uint8_t>(static_cast<std::uint8_t>(rank - 1) % 13);
    // For suit 2 and rank 14 the column is 0, so the index is 2 × 13 + 0 = 26.
    return std::size_t{suit} * sheet_columns + column;
}

const QImage& card_image(const RenderedCards& rendered, const Card& card, bool highlighted) {
    const std::vector<QImage>& images = highlighted ? rendered.highlighted : rendered.cards;
    const std::size_t index = card_sheet_index(card.face_up, card.suit, card.rank);
    // Suits never exceed 3 and the images come from render(), so only a broken invariant gets here.
    if (index >= images.size()) fatal_error("card image index");
    if (highlighted && images[index].isNull()) {
        if (index >= rendered.cards.size()) fatal_error("card image index");
        // rendered is const, but highlighted is mutable, so the copy can be cached here.
        rendered.highlighted[index] = highlight_image(rendered.cards[index]);
    }
    return images[index];
}

CardSize fit_card_size(const CardTheme& theme, std::int32_t cell_width, std::int32_t cell_height, double factor) {
    // One card's aspect is the sheet width over 13 divided by its height over 5: a 1300 by 500
    // sheet gives 100 by 100 cards, so the aspect is 1.
    const double aspect = (static_cast<double>(theme.sheet().width()) * sheet_rows) /
                          (static_cast<double>(theme.sheet().height()) * sheet_columns);
    const double w = cell_width * factor;
    const double h = cell_height * factor;
    double card_w = h * aspect;
    double card_h = h;
    // A full-height card that would be too wide is limited by width instead: with aspect 1 and a
    // 100 by 200 cell at factor 1, the card is 100 by 100.
    if (aspect > w / h) {
        card_w = w;
        card_h = w / aspect;
    }
    return {std::max(saturating_truncate<std::int32_t>(card_w), 1), std::max(saturating_truncate<std::int32_t>(card_h), 1)};
}

} // namespace brask::engine
