// Card themes: a card sheet (13 columns × 5 rows of cards) and the empty-slot picture, rendered into one
// image per card at a given card size.
#pragma once

#include "engine/card.h"
#include "engine/theme/svg_drawing.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::engine {

inline constexpr std::size_t sheet_columns = 13;
inline constexpr std::size_t sheet_rows = 5;
inline constexpr std::size_t sheet_cells = sheet_columns * sheet_rows;
inline constexpr std::size_t black_joker_index = 52;
inline constexpr std::size_t red_joker_index = 53;
inline constexpr std::size_t back_index = 54;

// The images of one theme at one card size; every image is width × height pixels, premultiplied RGBA.
// Used on one thread at a time: card_image() fills the highlighted copies in.
struct RenderedCards {
    std::vector<QImage> cards;  // sheet_cells images, index = row × 13 + column
    // Their highlighted copies, same order; each is made when card_image() first asks for it (few cards are
    // ever highlighted), so a null image until then.
    mutable std::vector<QImage> highlighted;
    QImage slot;
    QImage slot_highlighted;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct CardSize {
    std::int32_t width;
    std::int32_t height;
};

class CardTheme {
public:
    // The embedded theme whose file name is exactly `name`, or nothing when there is none or it does not
    // parse. Needs a QGuiApplication.
    static std::optional<CardTheme> load(std::string_view name);

    const std::string& name() const { return name_; }
    const SvgDrawing& sheet() const { return sheet_; }
    const SvgDrawing& slot_picture() const { return slot_; }

    // Renders every card and the empty slot, with its highlighted copy, at width × height pixels (both at
    // least 1).
    RenderedCards render(std::uint32_t width, std::uint32_t height) const;

private:
    CardTheme(std::string name, SvgDrawing sheet, SvgDrawing slot)
        : name_(std::move(name)), sheet_(std::move(sheet)), slot_(std::move(slot)) {}

    std::string name_;
    SvgDrawing sheet_;
    SvgDrawing slot_;
};

// The sheet cell that shows a card: the back when face down, a joker by its suit's colour, else
// suit × 13 + (rank − 1) mod 13 in 8-bit arithmetic, so an ace played high (14) shows the ace.
std::size_t card_sheet_index(bool face_up, std::uint8_t suit, std::uint8_t rank);

// The image of a card by card_sheet_index, plain or highlighted (made here on first use).
const QImage& card_image(const RenderedCards& rendered, const Card& card, bool highlighted);

// The largest card of the theme's aspect ratio inside factor × the cell, each side at least 1 pixel.
CardSize fit_card_size(const CardTheme& theme, std::int32_t cell_width, std::int32_t cell_height, double factor);

// The copy of a premultiplied RGBA image blended toward dark blue by half of each pixel's own opacity.
QImage highlight_image(const QImage& image);

} // namespace brask::engine
