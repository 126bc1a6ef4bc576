// One playing card as the board stores it: three bytes, copied and compared byte by byte.
#pragma once

#include <cstdint>

namespace brask::engine {

inline constexpr std::uint8_t suit_clubs = 0;
inline constexpr std::uint8_t suit_diamonds = 1;
inline constexpr std::uint8_t suit_hearts = 2;
inline constexpr std::uint8_t suit_spades = 3;

struct Card {
    bool face_up = false;
    std::uint8_t suit = 0; // 0 clubs, 1 diamonds, 2 hearts, 3 spades
    std::uint8_t rank = 0; // 1 ace .. 13 king, 14 an ace played high, 0 a joker

    friend bool operator==(const Card&, const Card&) = default;
};

static_assert(sizeof(Card) == 3, "a card is three bytes");

} // namespace brask::engine
