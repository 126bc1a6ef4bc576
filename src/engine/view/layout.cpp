// Board geometry: cell and card size from the area, slot origins, fans and hit-testing.
#include <algorithm>
#include <cmath>

#include "engine/view/board_view.h"

namespace brask::engine {

namespace {

// A board size in card units that would give an infinite or absurd cell (before the first deal, after a
// failed one) is laid out as one card unit.
double usable_board_size(double units) {
    return std::isfinite(units) && units >= 1.0 ? units : 1.0;
}

// A fan override that is negative, not a number or below the smallest step counts as the smallest step.
double fan_fraction(std::optional<double> override_value) {
    double f = override_value.value_or(0.2);
    return f >= min_fan_fraction ? f : min_fan_fraction;
}

// The step along one axis: the wanted fraction, shrunk so the last of n cards ends at the area's edge,
// but never below the smallest step.
std::int32_t fan_step(double wanted, std::int64_t room_pixels, std::int32_t card, std::size_t n) {
    // Callers pass n of at least 2, since n - 1 is the number of gaps between cards. Example: 140
    // px of room, a 100 px card and n = 5 give (1.4 - 1) / 4 = 0.1, so a wanted 0.2 shrinks to
    // 0.1, unless that is below min_fan_fraction. Room left of x can be negative, which the max
    // with min_fan_fraction absorbs.
    double room = (static_cast<double>(room_pixels) / card - 1.0) / static_cast<double>(n - 1);
    double fraction = std::min(wanted, std::max(min_fan_fraction, room));
    // Rounding up keeps the step at no less than the chosen fraction of a card, e.g. 0.1 * 95 =
    // 9.5 gives 10.
    return trunc_i32(std::ceil(fraction * card));
}

} // namespace

PixelSize BoardView::layout(double board_width, double board_height, std::int32_t width, std::int32_t height,
                           const CardFitter& fit) {
    // The area size is kept for fan room, painting and picture bounds.
    area_width = width;
    area_height = height;

    double units_x = usable_board_size(board_width);
    double units_y = usable_board_size(board_height);
    // Cells stay fractional here and are only truncated when the fitter is asked for a card size.
    cell_width = width / units_x;
    cell_height = height / units_y;

    auto [fit_width, fit_height] = fit(trunc_i32(cell_width), trunc_i32(cell_height));
    // A card of at least one pixel keeps hit-testing and fan steps from dividing by or multiplying
    // with zero.
    card_width = std::max(fit_width, 1);
    card_height = std::max(fit_height, 1);

    offset_x = 0;
    // A cell is capped at one and a half card widths, and the width it frees is split to both
    // sides. Example: width 1000, 7 units and an 80 px card give a 142.86 px cell, capped to 120,
    // with offset (1000 - 840) / 2 = 80.
    std::int32_t cap_x = clamp_i32(3 * static_cast<std::int64_t>(card_width) / 2);
    if (cell_width > cap_x) {
        cell_width = cap_x;
        offset_x = trunc_i32((width - units_x * cap_x) * 0.5);
    }
    std::int32_t cap_y = clamp_i32(3 * static_cast<std::int64_t>(card_height) / 2);
    // The vertical cap has no offset, so a short board stays at the top of the area.
    if (cell_height > cap_y) cell_height = cap_y;

    // The margin centres the card inside its cell.
    margin_x = trunc_i32((cell_width - card_width) * 0.5);
    margin_y = trunc_i32((cell_height - card_height) * 0.5);
    return {card_width, card_height};
}

std::pair<std::int32_t, std::int32_t> BoardView::slot_origin(const Slot& slot) const {
    // Slot positions are in cell units and may be fractional; the sum is built in 64 bits and only
    // then clamped.
    std::int64_t x = std::int64_t{offset_x} + margin_x + trunc_i32(slot.x * cell_width);
    std::int64_t y = std::int64_t{margin_y} + trunc_i32(slot.y * cell_height);
    return {clamp_i32(x), clamp_i32(y)};
}

FanLayout BoardView::fan_layout(std::int32_t x, std::int32_t y, SlotExpansion expansion,
                                std::int64_t partial_count, std::optional<double> x_expansion,
                                std::optional<double> y_expansion, std::size_t cards) const {
    FanLayout fan;
    fan.x = x;
    fan.y = y;
    // Only one axis fans, and a fan downward is checked before one to the right; a single card or
    // no card never steps.
    if (cards >= 2 && card_width >= 1 && card_height >= 1) {
        if (fans_down(expansion))
            fan.step_y = fan_step(fan_fraction(y_expansion), std::int64_t{area_height} - y, card_height, cards);
        else if (fans_right(expansion))
            fan.step_x = fan_step(fan_fraction(x_expansion), std::int64_t{area_width} - x, card_width, cards);
    }

    bool partial = expansion == SlotExpansion::PartiallyExpanded ||
                   expansion == SlotExpansion::PartiallyExpandedRight;
    std::size_t count = cards;
    // A partial slot shows its top partial_count cards only when that count is between 1 and the
    // number of cards; any other value shows all of them.
    if (partial && partial_count >= 1 && static_cast<std::uint64_t>(partial_count) <= cards)
        count = static_cast<std::size_t>(partial_count);
    // A pile that does not step shows only its top card, since the ones under it would be hidden
    // anyway.
    if ((fan.step_x == 0 && fan.step_y == 0 && count >= 2) || (cards != 0 && count == 0)) count = 1;
    fan.count = static_cast<unsigned>(count);

    // The fan spans the first card plus one step per further card shown. Example: 3 shown, step_y
    // 20 and a 100 px card give a height of 140.
    std::int64_t steps = count == 0 ? 0 : static_cast<std::int64_t>(count) - 1;
    fan.width = clamp_i32(card_width + std::int64_t{fan.step_x} * steps);
    fan.height = clamp_i32(card_height + std::int64_t{fan.step_y} * steps);
    return fan;
}

FanLayout BoardView::slot_fan(const Slot& slot) const {
    auto [x, y] = slot_origin(slot);
    return fan_layout(x, y, slot.expansion, slot.partial_count, slot.x_expansion, slot.y_expansion,
                      slot.cards.size());
}

HitResult BoardView::hit_test(const std::vector<Slot>& slots, std::int64_t px, std::int64_t py) const {
    std::optional<std::size_t> empty_hit;
    // Slots are walked from the last, which is painted last and so lies on top of earlier ones.
    for (std::size_t i = slots.size(); i-- > 0;) {
        FanLayout fan = slot_fan(slots[i]);
        // Bounds are inclusive, so the pixel just past the right or bottom edge still counts as
        // inside.
        bool inside = fan.x <= px && px <= std::int64_t{fan.x} + fan.width && fan.y <= py &&
                      py <= std::int64_t{fan.y} + fan.height;
        if (!inside) continue;
        std::size_t n = slots[i].cards.size();
        // An empty slot is only remembered, so a slot with cards under the same point wins over
        // it; the first empty slot met from the end is the one returned.
        if (n == 0) {
            if (!empty_hit) empty_hit = i;
            continue;
        }
        // The position counts shown cards from 1, and a pile that does not step always yields 1.
        // Example: step_y 20 and a point 45 px below the fan's top give 45 / 20 + 1 = 3.
        std::int64_t position = 1;
        if (fan.step_x > 0)
            position = (px - fan.x) / fan.step_x + 1;
        else if (fan.step_y > 0)
            position = (py - fan.y) / fan.step_y + 1;
        // Clamping to the shown count lets the whole of the last card, larger than one step, map
        // to that card.
        std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(position), fan.count);
        // The first shown card sits at n - count in the slot. Example: 10 cards, 3 shown and shown
        // = 2 give card 8.
        return {true, i, true, n - fan.count + shown - 1};
    }
    if (empty_hit) return {true, *empty_hit, false, 0};
    return {};
}

} // namespace brask::engine
