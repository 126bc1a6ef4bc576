// A fingerprint of the cards on the board, compared before and after an input to see whether it moved any.
#pragma once

#include "engine/slot.h"

#include <cstdint>
#include <vector>

namespace brask::app {

// SipHash-1-3 with zero keys over, per slot, the card count (64-bit little-endian) and each card's rank,
// suit and face-up byte, lowest card first. Positions, fans, score and status do not enter it.
std::uint64_t board_hash(const std::vector<engine::Slot>& slots);

} // namespace brask::app
