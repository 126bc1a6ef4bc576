// The script forms of cards, card lists and slot descriptions, and their conversions: a card is the
// list (rank suit face-up); a card list is top card first, the reverse of Slot::cards.
#pragma once

#include "engine/card.h"
#include "engine/slot.h"
#include "scheme/value.h"

#include <cstdint>
#include <vector>

namespace brask::engine {

using scheme::Result;
using scheme::Value;

// A card from its list form, or "not a card: {}" with the value in write form.
Result<Card> card_from_value(const Value& value);

// A fresh list of card lists, top card first.
Value cards_to_value(const std::vector<Card>& cards);

// The cards of a list (top first) as a slot stores them (bottom first), or the first card's error.
// set-cards-c! reads a value that is not a proper list as no cards; add-slot reads the leading
// elements of any value, stopping silently at the first non-pair tail.
Result<std::vector<Card>> cards_for_set_cards(const Value& value);
Result<std::vector<Card>> cards_for_add_slot(const Value& value);

// The integer argument rule of the host functions: an integer unchanged, a float truncated toward zero
// and saturated (NaN gives 0), anything else "expected integer, got {}".
Result<std::int64_t> integer_argument(const Value& value);

// The slot that add-slot appends for a slot description (id cards placement [type]) on a board that has
// slot_count slots, or the first failure's text.
Result<Slot> slot_from_spec(const Value& spec, std::size_t slot_count);

} // namespace brask::engine
