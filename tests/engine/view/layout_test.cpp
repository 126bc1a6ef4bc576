/*
 * Checks the board view's geometry on its own: how layout turns a board size and an area into
 * cell, card, margin and offset sizes, how fan_layout steps cards and counts the visible ones,
 * where slot origins fall, and which slot and card hit_test reports for a point. Each test lays
 * out a fresh view, mostly the 7 x 4 board at 1000 x 600 with the sample sheet's fitting, so its
 * figures match the fixture's: cells 136 x 150, cards 91 x 142, slot 0 at (46, 4).
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/view/board_view.h"
#include "fake_game.h"

namespace brask::engine {
namespace {

using testing::fit_sample_sheet;
using testing::make_slot;
using testing::up;

// For 1000 x 600, seven cells of 136 span 952, leaving offset (1000 - 952) / 2 = 24; margins are
// half a cell's spare room, (136 - 91) / 2 = 22 and (150 - 142) / 2 = 4.
struct LayoutCase {
    std::int32_t width, height;
    double board_width, board_height;
    PixelSize card;
    double cell_width, cell_height;
    std::int32_t offset_x, margin_x, margin_y;
};

TEST(BoardLayout, CellsCardsMarginsAndCentring) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LayoutCase cases[] = {
        {1000, 600, 7, 4, {91, 142}, 136, 150, 24, 22, 4},
        {2000, 600, 7, 4, {91, 142}, 136, 150, 524, 22, 4},
        {700, 2000, 7, 4, {95, 147}, 100, 220, 0, 2, 36},
        {1, 1, 7, 4, {1, 1}, 1.0 / 7, 0.25, 0, 0, 0},
        // A board size below one card unit or not finite is laid out as one unit: the cards of a board
        // smaller than that would outgrow the area, and their images the memory.
        {300, 300, 0, 0, {183, 285}, 274, 300, 13, 45, 7},
        {300, 300, nan, -2, {183, 285}, 274, 300, 13, 45, 7},
        {300, 300, inf, 0.5, {183, 285}, 274, 300, 13, 45, 7},
        {300, 300, 0.1, 0.999, {183, 285}, 274, 300, 13, 45, 7},
        {300, 300, 1, 1.5, {122, 190}, 183, 200, 58, 30, 5},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " board " << c.board_width << "x"
                                          << c.board_height);
        BoardView view;
        // layout returns the card size and keeps it, with the cell, offset, margin and area
        // figures checked below.
        EXPECT_EQ(view.layout(c.board_width, c.board_height, c.width, c.height, fit_sample_sheet), c.card);
        EXPECT_EQ(view.card_width, c.card.first);
        EXPECT_EQ(view.card_height, c.card.second);
        EXPECT_DOUBLE_EQ(view.cell_width, c.cell_width);
        EXPECT_DOUBLE_EQ(view.cell_height, c.cell_height);
        EXPECT_EQ(view.offset_x, c.offset_x);
        EXPECT_EQ(view.margin_x, c.margin_x);
        EXPECT_EQ(view.margin_y, c.margin_y);
        EXPECT_EQ(view.area_width, c.width);
        EXPECT_EQ(view.area_height, c.height);
    }
}

// fan is the expected layout in the order count, x, y, extent across, extent down, step across,
// step down.
struct FanCase {
    const char* name;
    std::int32_t x, y;
    SlotExpansion expansion;
    std::int64_t partial;
    std::optional<double> x_expansion, y_expansion;
    std::size_t cards;
    FanLayout fan;  // x and y are filled from the case
};

TEST(BoardLayout, FanStepsShrinkToFitAndPartialCounts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using E = SlotExpansion;
    // Extents are card size plus steps times one less than the count: 13 cards at step 29 span 142
    // + 12 * 29 = 490 down, and three cards fanned right at step 19 span 91 + 2 * 19 = 129 across.
    const FanCase cases[] = {
        {"default fits", 46, 4, E::Expanded, 0, {}, {}, 13, {13, 0, 0, 91, 490, 0, 29}},
        {"shrunk to the lower edge", 46, 154, E::Expanded, 0, {}, {}, 13, {13, 0, 0, 91, 454, 0, 26}},
        {"long fan", 46, 154, E::Expanded, 0, {}, {}, 40, {40, 0, 0, 91, 142 + 39 * 8, 0, 8}},
        {"override", 46, 4, E::Expanded, 0, {}, 0.25, 13, {13, 0, 0, 91, 142 + 12 * 36, 0, 36}},
        {"override on the other axis is ignored", 46, 4, E::Expanded, 0, 0.5, {}, 13, {13, 0, 0, 91, 490, 0, 29}},
        {"negative override is the smallest step", 46, 4, E::Expanded, 0, {}, -1.0, 3, {3, 0, 0, 91, 158, 0, 8}},
        {"NaN override is the smallest step", 46, 4, E::Expanded, 0, {}, nan, 3, {3, 0, 0, 91, 158, 0, 8}},
        {"never below the smallest step", 46, 590, E::Expanded, 0, {}, {}, 3, {3, 0, 0, 91, 158, 0, 8}},
        {"partial", 46, 4, E::PartiallyExpanded, 3, {}, {}, 10, {3, 0, 0, 91, 200, 0, 29}},
        {"partial right", 46, 4, E::PartiallyExpandedRight, 3, {}, {}, 10, {3, 0, 0, 129, 142, 19, 0}},
        {"partial count 0 shows all", 46, 4, E::PartiallyExpanded, 0, {}, {}, 4, {4, 0, 0, 91, 229, 0, 29}},
        {"negative partial shows all", 46, 4, E::PartiallyExpanded, -1, {}, {}, 4, {4, 0, 0, 91, 229, 0, 29}},
        {"partial above n shows all", 46, 4, E::PartiallyExpanded, 5, {}, {}, 4, {4, 0, 0, 91, 229, 0, 29}},
        {"partial count 1", 46, 4, E::PartiallyExpanded, 1, {}, {}, 4, {1, 0, 0, 91, 142, 0, 29}},
        {"normal shows the top card", 46, 4, E::Normal, 0, {}, {}, 10, {1, 0, 0, 91, 142, 0, 0}},
        {"one card has no step", 46, 4, E::Expanded, 0, {}, {}, 1, {1, 0, 0, 91, 142, 0, 0}},
        {"empty slot", 46, 4, E::Expanded, 0, {}, {}, 0, {0, 0, 0, 91, 142, 0, 0}},
        {"huge step is held to the range", std::numeric_limits<std::int32_t>::min(), 4, E::ExpandedRight, 0, 1e300,
         {}, 2, {2, 0, 0, std::numeric_limits<std::int32_t>::max(), 142, std::numeric_limits<std::int32_t>::max(), 0}},
    };
    BoardView view;
    view.layout(7, 4, 1000, 600, fit_sample_sheet);
    for (const FanCase& c : cases) {
        SCOPED_TRACE(c.name);
        FanLayout expected = c.fan;
        expected.x = c.x;
        expected.y = c.y;
        // fan_layout takes the raw slot inputs, so the cases need no slots.
        EXPECT_EQ(view.fan_layout(c.x, c.y, c.expansion, c.partial, c.x_expansion, c.y_expansion, c.cards),
                  expected);
    }
}

TEST(BoardLayout, SlotOriginsFollowTheCells) {
    BoardView view;
    view.layout(7, 4, 1000, 600, fit_sample_sheet);
    EXPECT_EQ(view.slot_origin(make_slot(0, 0, {})), std::make_pair(46, 4));
    // An origin is offset_x + margin_x + x * cell_width across and margin_y + y * cell_height
    // down: for (1.5, 1) that is 46 + 204 and 4 + 150.
    EXPECT_EQ(view.slot_origin(make_slot(1.5, 1, {})), std::make_pair(46 + 204, 154));
    EXPECT_EQ(view.slot_origin(make_slot(1e300, -1e300, {})),
              std::make_pair(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min() + 4));
    EXPECT_EQ(view.slot_origin(make_slot(std::nan(""), 0, {})), std::make_pair(46, 4));
}

struct HitCase {
    std::int64_t x, y;
    HitResult hit;
};

TEST(BoardLayout, HitTestingOrderAndEdges) {
    BoardView view;
    view.layout(7, 4, 1000, 600, fit_sample_sheet);
    std::vector<Card> thirteen(13, up(5));
    std::vector<Slot> slots = {
        make_slot(0, 0, thirteen, SlotExpansion::Expanded),               // origin (46, 4), step 29
        make_slot(2, 0, {up(1), up(2)}),                                  // origin (318, 4)
        make_slot(2.3, 0.5, {}),                                          // empty, drawn over slot 1
        make_slot(3, 0, std::vector<Card>(10, up(3)), SlotExpansion::PartiallyExpanded, 3),  // (454, 4)
    };
    // Both far edges are inclusive: slot 0's fan covers x 46 to 137 (46 + 91) and y 4 to 494 (4 +
    // 490). The last field is the card index, left 0 when the hit is on an empty slot.
    const HitCase cases[] = {
        {50, 40, {true, 0, true, 1}},
        {50, 4, {true, 0, true, 0}},
        {50, 480, {true, 0, true, 12}},
        {137, 4, {true, 0, true, 0}},   // right edge inclusive
        {138, 4, {}},                   // just beyond it
        {46, 494, {true, 0, true, 12}},  // lower edge inclusive
        {46, 495, {}},
        {45, 100, {}},
        {360, 120, {true, 1, true, 1}},  // inside both the cards and the empty slot: the cards win
        {400, 160, {true, 2, false, 0}},  // only inside the empty slot
        {460, 10, {true, 3, true, 7}},  // first fan position shows the lowest visible card
        {460, 40, {true, 3, true, 8}},
        {460, 200, {true, 3, true, 9}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(view.hit_test(slots, c.x, c.y), c.hit);
    }
}

TEST(BoardLayout, LaterSlotsLieOnTop) {
    BoardView view;
    view.layout(7, 4, 1000, 600, fit_sample_sheet);
    std::vector<Slot> slots = {make_slot(0, 0, {up(1)}), make_slot(0.2, 0, {up(2)})};
    // Slot 1 starts at x 73, so x 80 lies on both cards and the later slot wins; x 50 lies on slot
    // 0's alone.
    EXPECT_EQ(view.hit_test(slots, 80, 50), (HitResult{true, 1, true, 0}));
    EXPECT_EQ(view.hit_test(slots, 50, 50), (HitResult{true, 0, true, 0}));
}

} // namespace
} // namespace brask::engine
