// A pile of cards at a place on the table, with how it fans and the role the script gave it.
#pragma once

#include "engine/card.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brask::engine {

enum class SlotExpansion : std::uint8_t {
    Normal = 0,
    Expanded = 1,
    ExpandedRight = 2,
    PartiallyExpanded = 3,
    PartiallyExpandedRight = 4,
};

enum class SlotType : std::uint8_t {
    Other = 0,
    Chooser = 1,
    Foundation = 2,
    Reserve = 3,
    Stock = 4,
    Tableau = 5,
    Waste = 6,
};

// The script words, compared exactly; an unknown word gives Normal / Other.
SlotExpansion slot_expansion_from_word(std::string_view word);
SlotType slot_type_from_word(std::string_view word);
std::string_view slot_type_word(SlotType type);

struct Slot {
    std::optional<double> x_expansion; // horizontal fan step override, a fraction of the card width
    std::optional<double> y_expansion; // vertical fan step override, a fraction of the card height
    SlotExpansion expansion = SlotExpansion::Normal;
    std::int64_t partial_count = 0;
    std::vector<Card> cards; // bottom card first
    double x = 0.0;          // position in card units
    double y = 0.0;
    SlotType slot_type = SlotType::Other;

    friend bool operator==(const Slot&, const Slot&) = default;
};

} // namespace brask::engine
