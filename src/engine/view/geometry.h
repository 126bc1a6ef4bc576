// Board geometry: the fan of one slot in pixels, what lies under a pixel, and the number conversions the
// layout uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/board.h"

namespace brask::engine {

// Where the cards of one slot lie: the top `count` cards, one per fan position starting at (x, y).
struct FanLayout {
    unsigned count = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t step_x = 0;
    std::int32_t step_y = 0;

    // Index of the first card the fan shows, for a slot of n cards.
    std::size_t first_visible(std::size_t n) const { return n - count; }
    // The top-left corner of the card `position` steps into the fan, held to the 32-bit range.
    std::pair<std::int32_t, std::int32_t> card_corner(std::int64_t position) const;
    bool operator==(const FanLayout&) const = default;
};

struct HitResult {
    bool found = false;
    std::size_t slot = 0;
    bool has_card = false;
    std::size_t card = 0;
    bool operator==(const HitResult&) const = default;
};

// The smallest fan step, as a fraction of the card size; a smaller or unusable override counts as this.
inline constexpr double min_fan_fraction = 0.05;

// A double to a signed 32-bit integer toward zero, held to the range; not a number gives 0.
std::int32_t trunc_i32(double value);
// A 64-bit integer held to the signed 32-bit range.
std::int32_t clamp_i32(std::int64_t value);
// The nearest integer, halves away from zero, held to the signed 32-bit range.
std::int32_t round_i32(float value);

// Whether a slot of this kind fans its cards sideways, or downwards.
bool fans_right(SlotExpansion expansion);
bool fans_down(SlotExpansion expansion);

} // namespace brask::engine
