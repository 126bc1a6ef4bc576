// Painting the board: the table with its texture, the slots and their cards, highlights, a peeked card
// and the keyboard cursor; and the picture of the dragged cards.
#include <algorithm>
#include <cstring>
#include <limits>

#include <QImage>
#include <QPainter>

#include "brask_board_texture.h"
#include "engine/theme/card_theme.h"
#include "engine/theme/fatal_error.h"
#include "engine/view/board_view.h"
#include "engine/view/draw_image.h"

namespace brask::engine {

namespace {

const QColor table_colour(0x00, 0x4f, 0x0f);
// No card index reaches this value, so card >= no_highlight lights nothing.
constexpr std::size_t no_highlight = std::numeric_limits<std::size_t>::max();
// Pictures larger than this are refused rather than allocated (the limit of Qt's images, too).
constexpr std::int64_t max_picture_bytes = std::numeric_limits<std::int32_t>::max();

QImage board_texture() {
    const EmbeddedFile* file = embedded::board_texture().find("board_texture.png");
    // A missing texture yields a null image, and the plain table colour is used.
    if (!file) return {};
    return QImage::fromData(reinterpret_cast<const uchar*>(file->bytes.data()), static_cast<int>(file->bytes.size()), "PNG");
}

// The texture tile laid over the table colour, premultiplied RGBA; the table colour alone without a texture.
QImage make_table_tile() {
    QImage tile = board_texture();
    if (tile.isNull()) {
        tile = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        tile.fill(table_colour);
    } else {
        // The texture is painted over a tile filled with the table colour, so its transparent
        // parts show that colour.
        QImage over = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        tile = QImage(over.size(), QImage::Format_ARGB32_Premultiplied);
        tile.fill(table_colour);
        QPainter painter(&tile);
        painter.drawImage(0, 0, over);
    }
    // The tile takes the byte order the board pixels use, R, G, B, A, so its rows can be copied
    // straight in.
    tile.convertTo(QImage::Format_RGBA8888_Premultiplied);
    if (tile.isNull()) fatal_error("board picture size");
    return tile;
}

// Made once for every board and view; the static's initialisation is safe from any thread.
const QImage& table_tile() {
    static const QImage tile = make_table_tile();
    return tile;
}

// White at an opacity of 200/255 over one pixel, alpha unchanged.
void lighten(std::uint8_t* pixel) {
    // This computes 200 + 55/255 of the value, rounded: 0 becomes 200 and 255 stays 255.
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((55 * pixel[c] + 51127) / 255);
}

} // namespace

PixelSize BoardView::layout(const Board& board, std::int32_t width, std::int32_t height, const CardTheme& theme) {
    return layout(board.width, board.height, width, height, [&theme](std::int32_t cell_width, std::int32_t cell_height) {
        // Cards are fitted to 0.95 of the cell.
        CardSize card = fit_card_size(theme, cell_width, cell_height, 0.95);
        return PixelSize{card.width, card.height};
    });
}

// Building the tile here keeps its cost out of the first paint.
void BoardView::prepare_table_tile() { (void)table_tile(); }

void BoardView::paint_table(std::uint8_t* pixels, std::size_t length) const {
    const std::int32_t width = std::max(area_width, 1);
    const std::int32_t height = std::max(area_height, 1);
    if (std::int64_t{width} * height * 4 > max_picture_bytes) fatal_error("board picture size");
    const auto row_bytes = static_cast<std::size_t>(width) * 4;
    // The buffer must be exactly width * height * 4 bytes, or the program stops.
    if (length != row_bytes * static_cast<std::size_t>(height)) fatal_error("board picture length");
    // The texture tiles from the corner, so the one tile laid over the table colour is copied across the
    // first band of rows, and every row below repeats the row one tile height above: as fast as copying a
    // whole table kept at the area size, without keeping one.
    const QImage& tile = table_tile();
    const auto tile_width = static_cast<std::size_t>(tile.width());
    for (std::int32_t row = 0; row < std::min(height, tile.height()); ++row) {
        std::uint8_t* out = pixels + static_cast<std::size_t>(row) * row_bytes;
        const uchar* in = tile.constScanLine(row);
        // Each row repeats the tile's row across the width, cutting the last copy at the edge.
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); x += tile_width)
            std::memcpy(out + x * 4, in, std::min(tile_width, static_cast<std::size_t>(width) - x) * 4);
    }
    const std::size_t band = row_bytes * static_cast<std::size_t>(tile.height());
    // Each copy reads the band just above and writes at most one band, so source and target never
    // overlap; a picture no taller than the tile skips this loop.
    for (std::size_t at = band; at < length; at += band)
        std::memcpy(pixels + at, pixels + at - band, std::min(band, length - at));
}

void BoardView::render(const Board& board, const RenderedCards& cards, std::uint8_t* pixels, std::size_t length) {
    validate(board);
    paint_table(pixels, length);
    // Cards rendered for another card size are not drawn; only the table is painted until they
    // match.
    if (static_cast<std::uint32_t>(card_width) != cards.width || static_cast<std::uint32_t>(card_height) != cards.height)
        return;

    const std::int32_t w = std::max(area_width, 1);
    const std::int32_t h = std::max(area_height, 1);
    const auto& slots = board.slots;

    // Empty slots get their outline picture, lit when they are the drop target.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].cards.empty()) continue;
        bool lit = droppable && target == i;
        auto [x, y] = slot_origin(slots[i]);
        draw_image(pixels, length, w, h, lit ? cards.slot_highlighted : cards.slot, x, y);
    }

    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::vector<Card>& in_slot = slots[i].cards;
        const std::size_t n = in_slot.size();
        if (n == 0) continue;
        std::size_t highlight_from = no_highlight;
        // A drop target lights only its top card, and a highlighted selection lights its card and
        // every card above.
        if (droppable && target == i)
            highlight_from = n - 1;
        else if (selection && selection->highlighted && selection->slot == i)
            highlight_from = selection->card;
        const FanLayout fan = slot_fan(slots[i]);
        const std::size_t first = fan.first_visible(n);
        // Only the shown cards are drawn, from the first visible one upward, so later cards cover
        // earlier ones.
        for (std::size_t k = 0; k < fan.count; ++k) {
            const std::size_t card = first + k;
            auto [x, y] = fan.card_corner(static_cast<std::int64_t>(k));
            draw_image(pixels, length, w, h, card_image(cards, in_slot[card], card >= highlight_from), x, y);
        }
    }

    // The peeked card is drawn again over its pile so it shows whole; a card below the shown ones
    // is not drawn.
    if (peek && peek->slot < slots.size()) {
        const std::vector<Card>& in_slot = slots[peek->slot].cards;
        const FanLayout fan = slot_fan(slots[peek->slot]);
        const std::size_t first = fan.first_visible(in_slot.size());
        if (peek->card < in_slot.size() && peek->card >= first) {
            auto [x, y] = fan.card_corner(static_cast<std::int64_t>(peek->card - first));
            draw_image(pixels, length, w, h, card_image(cards, in_slot[peek->card], false), x, y);
        }
    }

    // The cursor is hidden while cards are dragged.
    if (!drag && cursor && cursor->visible && cursor->slot < slots.size()) draw_cursor(board, pixels);
}

void BoardView::draw_cursor(const Board& board, std::uint8_t* pixels) const {
    const Slot& slot = board.slots[cursor->slot];
    const FanLayout fan = slot_fan(slot);
    const auto first = static_cast<std::int64_t>(fan.first_visible(slot.cards.size()));
    std::int64_t x = fan.x, y = fan.y, width = fan.width, height = fan.height;
    // A card of -1, or one below the shown cards, outlines the whole fan instead of one card.
    if (cursor->card >= 0 && cursor->card >= first) {
        const std::int64_t position = cursor->card - first;
        x = fan.x + position * fan.step_x;
        y = fan.y + position * fan.step_y;
        width = card_width;
        height = card_height;
    }

    // Example: scale 1 gives a 2 px pad, 1 px lines and dashes of 3 lit pixels then 3 skipped.
    const std::int64_t pad = round_i32(2.0f * scale);
    const std::int64_t thickness = std::max(round_i32(scale), 1);
    const std::int64_t dash = 3 * thickness;
    const std::int64_t left = std::max<std::int64_t>(x - pad, 0);
    const std::int64_t top = std::max<std::int64_t>(y - pad, 0);
    const std::int64_t outline_width = width + 2 * pad;
    const std::int64_t outline_height = height + 2 * pad;
    const std::int64_t picture_width = std::max(area_width, 1);
    const std::int64_t picture_height = std::max(area_height, 1);

    auto paint = [&](std::int64_t px, std::int64_t py, std::int64_t distance) {
        // Odd dash counts along the line are skipped, giving the dashed pattern.
        if ((distance / dash) % 2 != 0) return;
        // Points off the picture are skipped, so an outline at the edge is only partly drawn.
        if (px < 0 || py < 0 || px >= picture_width || py >= picture_height) return;
        lighten(pixels + (static_cast<std::size_t>(py) * static_cast<std::size_t>(picture_width) + static_cast<std::size_t>(px)) * 4);
    };
    // Horizontal bands span the full width; vertical bands the rows between them.
    for (std::int64_t band = 0; band < thickness; ++band) {
        // Top and bottom bands run the full outline width, cut at the picture's right edge.
        for (std::int64_t j = 0; j < std::min(outline_width, picture_width - left); ++j) {
            paint(left + j, top + band, j);
            paint(left + j, top + outline_height - 1 - band, j);
        }
    }
    // The sides skip the rows the bands already painted.
    for (std::int64_t j = thickness; j < std::min(outline_height - thickness, picture_height - top); ++j) {
        for (std::int64_t band = 0; band < thickness; ++band) {
            paint(left + band, top + j, j);
            paint(left + outline_width - 1 - band, top + j, j);
        }
    }
}

std::optional<PixelImage> BoardView::render_drag_image(const RenderedCards& cards) const {
    if (!drag) return std::nullopt;
    SlotExpansion expansion = drag->expansion;
    // A dragged partial pile shows all its cards, so partial modes become full fans.
    if (expansion == SlotExpansion::PartiallyExpanded) expansion = SlotExpansion::Expanded;
    if (expansion == SlotExpansion::PartiallyExpandedRight) expansion = SlotExpansion::ExpandedRight;
    // The origin only sets how much room the step is fitted to; the cards are drawn from the
    // picture's own corner.
    const std::int32_t origin_x = clamp_i32(std::int64_t{offset_x} + margin_x);
    const FanLayout fan = fan_layout(origin_x, margin_y, expansion, drag->partial_count, drag->x_expansion,
                                     drag->y_expansion, drag->cards.size());

    PixelImage image;
    image.width = std::max(fan.width, 1);
    image.height = std::max(fan.height, 1);
    // A picture over the size limit gives no image rather than an allocation.
    if (std::int64_t{image.width} * image.height * 4 > max_picture_bytes) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // The picture starts fully transparent, so only the cards show.
    image.pixels.assign(length, 0);
    for (std::size_t k = 0; k < drag->cards.size(); ++k) {
        const auto position = static_cast<std::int64_t>(k);
        draw_image(image.pixels.data(), length, image.width, image.height, card_image(cards, drag->cards[k], false),
                   clamp_i32(position * fan.step_x), clamp_i32(position * fan.step_y));
    }
    return image;
}

} // namespace brask::engine
