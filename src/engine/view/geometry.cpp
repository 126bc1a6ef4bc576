/*
 * Conversions that hold numbers to the signed 32-bit range, the fan's card corner built on them,
 * and tests for which way a slot's expansion fans.
 */
#include "engine/view/geometry.h"

#include "engine/saturating.h"

#include <limits>

namespace brask::engine {

std::int32_t trunc_i32(double value) { return saturating_truncate<std::int32_t>(value); }

std::int32_t clamp_i32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::pair<std::int32_t, std::int32_t> FanLayout::card_corner(std::int64_t position) const {
    // Position times step is computed in 64 bits and then clamped. Example: x 100, step_x 30 and
    // position 3 give 190.
    return {clamp_i32(x + position * step_x), clamp_i32(y + position * step_y)};
}

std::int32_t round_i32(float value) { return saturating_round<std::int32_t>(value); }

bool fans_right(SlotExpansion expansion) {
    // Only the two right-fanning kinds count; every other kind gives false.
    return expansion == SlotExpansion::ExpandedRight || expansion == SlotExpansion::PartiallyExpandedRight;
}

bool fans_down(SlotExpansion expansion) {
    return expansion == SlotExpansion::Expanded || expansion == SlotExpansion::PartiallyExpanded;
}

} // namespace brask::engine
