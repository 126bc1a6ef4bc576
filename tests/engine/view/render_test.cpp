/*
 * Renders the fixture board into a 1000 × 600 RGBA buffer using fake card images, each filled with
 * one distinct opaque colour, so every sampled pixel shows which image was drawn there. The tests
 * compare single pixels against the colour expected from the layout, or compare whole renders with
 * and without a change. They also cover the drag image built from the lifted cards and the
 * draw_image compositor on its own. RenderTest renders game.live with 91 × 142 card images, and
 * most pixel coordinates below derive from the fan at (46, 4) stepping 29 pixels per card.
 */
#include <array>
#include <cstring>

#include <QImage>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/theme/card_theme.h"
#include "engine/view/draw_image.h"

namespace brask::engine {
namespace {

using testing::make_slot;
using testing::up;
using testing::ViewFixture;

using Pixel = std::array<std::uint8_t, 4>;

// Fills every pixel of a premultiplied RGBA image with the same four bytes, one row at a time.
QImage solid(std::int32_t width, std::int32_t height, Pixel colour) {
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) std::memcpy(image.scanLine(y) + 4 * x, colour.data(), 4);
    }
    return image;
}

// Every image a different opaque colour: card i is (i, 100, 0), its highlighted copy (i, 200, 0), the empty
// slot (0, 0, 250) and its highlighted copy (0, 0, 150).
Pixel plain_colour(std::size_t index) { return {static_cast<std::uint8_t>(index), 100, 0, 255}; }
Pixel lit_colour(std::size_t index) { return {static_cast<std::uint8_t>(index), 200, 0, 255}; }
const Pixel slot_colour{0, 0, 250, 255};
const Pixel lit_slot_colour{0, 0, 150, 255};

// Builds a full sheet where cell i is plain colour i and its highlighted copy is lit colour i,
// plus the two empty-slot images. The width and height stored here are what the view compares with
// its layout.
RenderedCards fake_cards(std::int32_t width, std::int32_t height) {
    RenderedCards cards;
    for (std::size_t i = 0; i < sheet_cells; ++i) {
        cards.cards.push_back(solid(width, height, plain_colour(i)));
        cards.highlighted.push_back(solid(width, height, lit_colour(i)));
    }
    cards.slot = solid(width, height, slot_colour);
    cards.slot_highlighted = solid(width, height, lit_slot_colour);
    cards.width = static_cast<std::uint32_t>(width);
    cards.height = static_cast<std::uint32_t>(height);
    return cards;
}

// Sheet cell of a card, which is also its colour's first byte in plain_colour and lit_colour.
std::size_t index_of(Card card) { return card_sheet_index(card.face_up, card.suit, card.rank); }

struct RenderTest : ::testing::Test, ViewFixture {
    // 91 × 142 is the card size the fixture's layout expects, so these images are drawn.
    RenderedCards cards = fake_cards(91, 142);
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(1000 * 600 * 4);

    void render() { view.render(game.live, cards, picture.data(), picture.size()); }
    // Reads the four bytes at (x, y) of a row-major RGBA buffer `width` pixels wide: the offset is
    // (y × width + x) × 4.
    Pixel at(const std::vector<std::uint8_t>& pixels, int x, int y, int width = 1000) const {
        Pixel p;
        std::memcpy(p.data(), pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4, 4);
        return p;
    }
    Pixel at(int x, int y) const { return at(picture, x, y); }
    // Colour that the plain image of the given card has, taken from the card itself rather than
    // from a fixed index.
    Pixel card_at(std::size_t slot, std::size_t card) const { return plain_colour(index_of(game.live.slots[slot].cards[card])); }
    Pixel lit_card_at(std::size_t slot, std::size_t card) const { return lit_colour(index_of(game.live.slots[slot].cards[card])); }
};

// With no slots only the table texture is drawn: every pixel opaque, darkened at most slightly
// from #004f0f. A third to three quarters of the pixels are left untouched, and the pattern
// repeats every 256 pixels horizontally.
TEST_F(RenderTest, EmptyBoardIsTheTexturedTable) {
    game.live.slots.clear();
    render();
    int plain = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 1000; ++x) {
            Pixel p = at(x, y);
            ASSERT_EQ(p[3], 255);
            // Grey noise of at most 66 at an opacity of at most 52 over #004f0f.
            ASSERT_LE(p[0], 14);
            ASSERT_GE(p[1], 0x4f - 17);
            ASSERT_LE(p[1], 0x4f);
            if (p == Pixel{0x00, 0x4f, 0x0f, 255}) ++plain;
            if (x + 256 < 1000) {
                ASSERT_EQ(p, at(x + 256, y)) << "the texture repeats every 256 pixels";
            }
        }
    }
    EXPECT_GT(plain, 1000 * 600 / 3);
    EXPECT_LT(plain, 1000 * 600 * 3 / 4);
}

TEST_F(RenderTest, SlotsAndFansInDrawingOrder) {
    game.live.slots.push_back(make_slot(4.5, 0, {up(1, 2)}));  // slot 4 lies over the empty slot 2
    render();
    // Two pixels below each card's top edge, 4 + 29k + 2, is still the uncovered strip of card k.
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(at(50, 4 + 29 * static_cast<int>(k) + 2), card_at(0, k)) << k;
    // Card 4 spans x 46 to 46 + 90 = 136 and y 120 to 120 + 141 = 261, so this is its last pixel.
    EXPECT_EQ(at(136, 4 + 4 * 29 + 141), card_at(0, 4));
    EXPECT_EQ(at(330, 10), card_at(1, 1));  // a normal slot shows its top card
    EXPECT_EQ(at(600, 10), slot_colour);
    EXPECT_EQ(at(680, 140), plain_colour(26));  // cards are drawn after every empty slot
    EXPECT_EQ(at(330, 160), card_at(3, 0));
    EXPECT_NE(at(45, 10), card_at(0, 0));  // beside the slot: the table
}

TEST_F(RenderTest, CardImagesAtAnotherSizeLeaveOnlyTheTable) {
    // A 90-pixel-wide sheet does not match the 91-pixel layout, so no card or slot image is drawn
    // and the picture equals a render with no slots.
    cards = fake_cards(90, 142);
    render();
    std::vector<std::uint8_t> table = picture;
    game.live.slots.clear();
    render();
    EXPECT_EQ(picture, table);
}

TEST_F(RenderTest, AcceptedDropTargetIsHighlighted) {
    game.may_drop = [](std::size_t, std::size_t end, const std::vector<Card>&) { return end != 1; };
    view.press(game, 50, 70, 1, false);
    view.motion(game, 59, 70);
    // The drag's corner is (600 − 4, 20 − 8) = (596, 12), over the empty slot 2, which this rule
    // accepts.
    view.motion(game, 600, 20);  // over the empty slot 2
    ASSERT_TRUE(view.droppable);
    render();
    EXPECT_EQ(at(600, 10), lit_slot_colour);
    EXPECT_EQ(at(50, 10), card_at(0, 0));  // the dragged cards left their slot
    // After the lift, slot 0 shows only cards 0 and 1. Card 1's last row is 4 + 29 + 141 = 174,
    // and two rows lower is the table.
    EXPECT_EQ(at(50, 4 + 29 + 141), card_at(0, 1));
    EXPECT_NE(at(50, 4 + 29 + 143), card_at(0, 1));

    view.motion(game, 330, 180);  // over slot 3: only its top card is lit
    ASSERT_TRUE(view.droppable);
    ASSERT_EQ(view.target, 3u);
    render();
    EXPECT_EQ(at(330, 160), lit_card_at(3, 0));
    EXPECT_EQ(at(600, 10), slot_colour);

    view.motion(game, 330, 10);  // slot 1 refuses: nothing lit
    ASSERT_FALSE(view.droppable);
    render();
    EXPECT_EQ(at(330, 10), card_at(1, 1));
    EXPECT_EQ(at(330, 160), card_at(3, 0));
}

TEST_F(RenderTest, HighlightedSelectionRunsToTheTop) {
    game.live.slots[0].cards.push_back(up(6));
    // Selection from card 3 to the slot's end 6: cards 3, 4 and 5 are drawn with their highlighted
    // images.
    view.selection = Selection{0, 3, 6, true};
    render();
    for (std::size_t k = 0; k < 6; ++k) {
        Pixel expected = k >= 3 ? lit_card_at(0, k) : card_at(0, k);
        EXPECT_EQ(at(50, 4 + 29 * static_cast<int>(k) + 2), expected) << k;
    }
    view.selection->highlighted = false;  // a mouse selection outside click-to-move is not shown
    render();
    EXPECT_EQ(at(50, 4 + 29 * 3 + 2), card_at(0, 3));
}

TEST_F(RenderTest, PeekedCardIsDrawnOnTop) {
    view.press(game, 50, 70, 3, false);
    ASSERT_TRUE(view.peek);
    render();
    // A button-3 peek on card 2 draws it whole over the cards above it. Row 4 + 58 + 120 = 182
    // lies inside card 2, whose image spans rows 62 to 203.
    EXPECT_EQ(at(50, 4 + 2 * 29 + 120), card_at(0, 2));
    // Row 205 lies below the peeked card, where card 4 shows again.
    EXPECT_EQ(at(50, 4 + 2 * 29 + 143), card_at(0, 4));
}

TEST_F(RenderTest, StaleStateIsDroppedNotDrawn) {
    view.peek = Peek{0, 4};
    view.selection = Selection{0, 2, 5, true};
    view.cursor = KeyboardCursor{0, 4, false};
    game.live.slots[0].cards.resize(2);  // a delayed call or an undo shrank the slot
    render();
    EXPECT_FALSE(view.peek);
    EXPECT_FALSE(view.selection);
    // Rendering clamps a cursor past the slot's end to its last card and discards a peek or
    // selection that no longer fits.
    EXPECT_EQ(view.cursor, (KeyboardCursor{0, 1, false}));
    EXPECT_EQ(at(50, 4 + 29 + 100), card_at(0, 1));
    // Slot 7 does not exist, so both peek and cursor are removed rather than moved.
    view.peek = Peek{7, 0};
    view.cursor = KeyboardCursor{7, 0, true};
    render();
    EXPECT_FALSE(view.peek);
    EXPECT_FALSE(view.cursor);
}

struct CursorCase {
    float scale;
    std::int32_t card;
    SlotExpansion expansion;
    // Expected outline: its rectangle, line thickness and dash length in pixels.
    int left, top, width, height, thickness, dash;
};

TEST_F(RenderTest, DashedKeyboardCursor) {
    // At scale 1 the outline stands two pixels outside the card on each side with one-pixel lines
    // and three-pixel dashes. At scale 2 every size doubles: four pixels out, two-pixel lines,
    // six-pixel dashes.
    const CursorCase cases[] = {
        // The top card of the fan at (46, 4), 91 x 142, its top at 4 + 4 x 29.
        {1.0f, 4, SlotExpansion::Expanded, 44, 118, 95, 146, 1, 3},
        {2.0f, 4, SlotExpansion::Expanded, 42, 116, 99, 150, 2, 6},
        {1.0f, 0, SlotExpansion::Expanded, 44, 2, 95, 146, 1, 3},
        // A card hidden under a partial fan outlines the whole fan (two cards shown: 142 + 29 high).
        {1.0f, 1, SlotExpansion::PartiallyExpanded, 44, 2, 95, 175, 1, 3},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " card " << c.card);
        ViewFixture f;
        f.game.live.slots[0].expansion = c.expansion;
        f.game.live.slots[0].partial_count = 2;
        f.view.scale = c.scale;
        std::vector<std::uint8_t> without(picture.size()), with(picture.size());
        f.view.render(f.game.live, cards, without.data(), without.size());
        f.view.cursor = KeyboardCursor{0, c.card, true};
        f.view.render(f.game.live, cards, with.data(), with.size());

        int changed = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 1000; ++x) {
                int dx = x - c.left, dy = y - c.top;
                bool inside = dx >= 0 && dy >= 0 && dx < c.width && dy < c.height;
                bool horizontal = inside && (dy < c.thickness || dy >= c.height - c.thickness);
                bool vertical = inside && !horizontal && (dx < c.thickness || dx >= c.width - c.thickness);
                // Along each edge, dashes alternate on and off every `dash` pixels, measured from
                // the outline's corner along that edge.
                bool painted = (horizontal && (dx / c.dash) % 2 == 0) || (vertical && (dy / c.dash) % 2 == 0);
                Pixel before = at(without, x, y), after = at(with, x, y);
                Pixel expected = before;
                // A painted channel becomes (55 × before + 51127) / 255, so 0 becomes 200 and 255
                // stays 255. Every other pixel must be unchanged.
                if (painted)
                    for (int i = 0; i < 3; ++i) expected[i] = static_cast<std::uint8_t>((55 * before[i] + 51127) / 255);
                ASSERT_EQ(after, expected) << x << "," << y;
                changed += painted;
            }
        }
        // Ensures the outline actually painted something, so an empty render cannot pass by
        // matching nowhere.
        EXPECT_GT(changed, 100);
    }
}

TEST_F(RenderTest, CursorIsHiddenWhileDragging) {
    view.cursor = KeyboardCursor{1, 1, true};
    view.press(game, 50, 70, 1, false);
    view.motion(game, 59, 70);
    ASSERT_TRUE(view.drag);
    // Even a cursor marked visible during a drag leaves the picture identical to one without a
    // cursor.
    view.cursor->visible = true;
    render();
    std::vector<std::uint8_t> dragging = picture;
    view.cursor.reset();
    render();
    EXPECT_EQ(picture, dragging);
}

TEST_F(RenderTest, DragImageFansTheDraggedCards) {
    EXPECT_FALSE(view.render_drag_image(cards));
    view.press(game, 50, 70, 1, false);
    view.motion(game, 59, 70);
    std::optional<PixelImage> image = view.render_drag_image(cards);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 91);
    // Three lifted cards fan downwards: one full card height plus two 29-pixel steps, 142 + 58 =
    // 200.
    EXPECT_EQ(image->height, 142 + 2 * 29);
    EXPECT_EQ(at(image->pixels, 5, 5, 91), plain_colour(index_of(up(3))));
    EXPECT_EQ(at(image->pixels, 5, 29 + 5, 91), plain_colour(index_of(up(4))));
    // (90, 199) is the image's last pixel, inside card 5, the last of the three.
    EXPECT_EQ(at(image->pixels, 90, 199, 91), plain_colour(index_of(up(5))));

    ViewFixture f;
    f.game.live.slots[1].cards = {up(1), up(2), up(3)};
    f.view.press(f.game, 330, 10, 1, false);  // a normal slot offers its top card
    ASSERT_EQ(f.view.press_state, PressState::PickUp);
    f.view.selection = Selection{1, 0, 3, false};  // as if the whole pile had been picked up
    f.view.motion(f.game, 340, 30);
    ASSERT_TRUE(f.view.drag);
    ASSERT_EQ(f.view.drag->cards.size(), 3u);
    image = f.view.render_drag_image(cards);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 91);
    // A drag from slot 1, a normal slot, gives an image one card high showing only the top card,
    // even though the drag holds three cards.
    EXPECT_EQ(image->height, 142);
    EXPECT_EQ(at(image->pixels, 45, 70, 91), plain_colour(index_of(up(3))));
}

struct CompositeCase {
    const char* name;
    Pixel destination, source, result;
};

TEST(DrawImage, PremultipliedSourceOverInIntegers) {
    // Each result is source + destination × (255 − source alpha) / 255 per channel, rounded. For
    // half over opaque, 50 + 100 × 127 / 255 ≈ 50 gives 100. For translucent over translucent, 10
    // + 200 × 245 / 255 ≈ 202.
    const CompositeCase cases[] = {
        {"transparent leaves the destination", {10, 20, 30, 255}, {0, 0, 0, 0}, {10, 20, 30, 255}},
        {"opaque replaces", {10, 20, 30, 255}, {1, 2, 3, 255}, {1, 2, 3, 255}},
        {"half over opaque", {100, 100, 100, 255}, {50, 0, 0, 128}, {100, 50, 50, 255}},
        {"over transparent", {0, 0, 0, 0}, {40, 30, 20, 64}, {40, 30, 20, 64}},
        {"translucent over translucent", {200, 0, 100, 200}, {10, 10, 10, 10}, {202, 10, 106, 202}},
    };
    for (const CompositeCase& c : cases) {
        std::vector<std::uint8_t> pixels(c.destination.begin(), c.destination.end());
        draw_image(pixels.data(), pixels.size(), 1, 1, solid(1, 1, c.source), 0, 0);
        EXPECT_EQ(Pixel({pixels[0], pixels[1], pixels[2], pixels[3]}), c.result) << c.name;
    }
}

TEST(DrawImage, ClipsToThePicture) {
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 0);
    QImage image = solid(3, 3, {9, 9, 9, 255});
    // A 3 × 3 image placed at (−2, 2) on a 4 × 4 picture keeps only its right column's top two
    // rows, landing in column 0 at rows 2 and 3.
    draw_image(pixels.data(), pixels.size(), 4, 4, image, -2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[(y * 4 + x) * 4], (x == 0 && y >= 2) ? 9 : 0) << x << "," << y;
    draw_image(pixels.data(), pixels.size(), 4, 4, image, 4, 0);
    draw_image(pixels.data(), pixels.size(), 4, 4, image, -3, 0);
    // Images placed wholly off the right or left edge add nothing. Only the two clipped pixels
    // remain, each with three colour bytes of 9.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 9), 3 * 2);
}

} // namespace
} // namespace brask::engine
