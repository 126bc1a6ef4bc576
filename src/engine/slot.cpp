#include "engine/slot.h"

#include <array>
#include <utility>

namespace brask::engine {

namespace {

constexpr std::array<std::pair<std::string_view, SlotExpansion>, 4> expansion_words{{
    {"expanded", SlotExpansion::Expanded},
    {"expanded-right", SlotExpansion::ExpandedRight},
    {"partially-expanded", SlotExpansion::PartiallyExpanded},
    {"partially-expanded-right", SlotExpansion::PartiallyExpandedRight},
}};

// Indexed by the SlotType's number.
constexpr std::array<std::string_view, 7> type_words{
    "other", "chooser", "foundation", "reserve", "stock", "tableau", "waste",
};

} // namespace

SlotExpansion slot_expansion_from_word(std::string_view word) {
    for (const auto& [name, expansion] : expansion_words) {
        if (name == word) return expansion;
    }
    return SlotExpansion::Normal;
}

SlotType slot_type_from_word(std::string_view word) {
    // "other" is not a script word of its own; it is what every unknown word means anyway.
    for (std::size_t i = 1; i < type_words.size(); ++i) {
        if (type_words[i] == word) return static_cast<SlotType>(i);
    }
    return SlotType::Other;
}

std::string_view slot_type_word(SlotType type) {
    auto index = static_cast<std::size_t>(type);
    return index < type_words.size() ? type_words[index] : type_words[0];
}

} // namespace brask::engine
