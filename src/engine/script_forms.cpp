/*
 * Converts between the script's list forms and the engine's Card and Slot values. Cards go out as
 * (rank suit face-up) lists with the last card of the vector first. They come back through
 * convert_reversed, which walks the items from the end, so a round trip keeps Slot::cards in
 * order. Errors carry the offending value in written form. slot_from_spec builds a Slot from a
 * description, reading placement and cards first and checking the id against the slot count last.
 */
#include "engine/script_forms.h"

#include "engine/saturating.h"

#include "scheme/number_text.h"
#include "scheme/symbol_table.h"

#include <optional>
#include <string>

namespace brask::engine {

namespace {

scheme::Error error_with_value(std::string_view prefix, const Value& value) {
    std::string text(prefix);
    value.fmt(text);
    return scheme::Error{std::move(text)};
}

// Walking from the back turns a top-first list into bottom-first order: ((5 0 #t) (1 0 #f)) gives
// [(1 0 #f), (5 0 #t)]. The first bad card ends the conversion with its error.
Result<std::vector<Card>> convert_reversed(std::vector<Value> items) {
    std::vector<Card> cards;
    cards.reserve(items.size());
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto card = card_from_value(*it);
        if (!card) return std::move(card).error();
        cards.push_back(*card);
    }
    return cards;
}

// A position element: a number as double, anything else 0.0.
double coordinate(const std::vector<Value>& position, std::size_t index) {
    if (index >= position.size()) return 0.0;
    const Value& v = position[index];
    if (v.kind() == Value::Float) return v.as_float();
    if (v.kind() == Value::Integer) return static_cast<double>(v.as_integer());
    return 0.0;
}

} // namespace

Result<Card> card_from_value(const Value& value) {
    auto items = value.to_vec();
    if (!items || items->size() < 2 || (*items)[0].kind() != Value::Integer ||
        (*items)[1].kind() != Value::Integer) {
        return error_with_value("not a card: ", value);
    }
    Card card;
    // A card with only rank and suit is face down, and any non-boolean third element makes it face
    // up.
    if (items->size() == 2) {
        card.face_up = false;
    } else if ((*items)[2].kind() == Value::Boolean) {
        card.face_up = (*items)[2].as_bool();
    } else {
        card.face_up = true;
    }
    // The cast to unsigned makes a negative suit huge, so it is held to 3 as well: -1 gives 3.
    auto suit = static_cast<std::uint64_t>((*items)[1].as_integer());
    card.suit = static_cast<std::uint8_t>(suit > 3 ? 3 : suit);
    // The rank keeps only its low 8 bits: 257 gives 1 and -1 gives 255.
    card.rank = static_cast<std::uint8_t>(static_cast<std::uint64_t>((*items)[0].as_integer()) & 0xFF);
    return card;
}

Value cards_to_value(const std::vector<Card>& cards) {
    Value list;
    for (const Card& card : cards) {
        Value form = Value::cons(Value::from_integer(card.rank),
                                 Value::cons(Value::from_integer(card.suit),
                                             Value::cons(Value::from_bool(card.face_up), Value::nil())));
        // Consing onto the front reverses the order: cards [A, B] give the list (B A).
        list = Value::cons(std::move(form), std::move(list));
    }
    return list;
}

Result<std::vector<Card>> cards_for_set_cards(const Value& value) {
    auto items = value.to_vec();
    // A value that is not a proper list gives no cards rather than an error.
    if (!items) return std::vector<Card>{};
    return convert_reversed(std::move(*items));
}

Result<std::vector<Card>> cards_for_add_slot(const Value& value) {
    std::vector<Value> items;
    scheme::ListIter iter(value);
    while (auto item = iter.next()) items.push_back(std::move(*item));
    return convert_reversed(std::move(items));
}

Result<std::int64_t> integer_argument(const Value& value) {
    if (value.kind() == Value::Integer) return value.as_integer();
    // -2.7 gives -2 and 1e30 gives the largest int64.
    if (value.kind() == Value::Float) return saturating_truncate<std::int64_t>(value.as_float());
    return error_with_value("expected integer, got ", value);
}

Result<Slot> slot_from_spec(const Value& spec, std::size_t slot_count) {
    auto elements = spec.to_vec();
    // The description is (id cards placement [type]) and its placement is (word [position
    // [count]]); missing optional parts keep the Slot defaults.
    if (!elements || elements->size() < 3) return scheme::Error{"add-slot: bad slot"};
    auto placement = (*elements)[2].to_vec();
    if (!placement) return scheme::Error{"add-slot: bad placement"};

    std::string_view word;
    if (!placement->empty() && (*placement)[0].is_symbol()) word = scheme::symbol_name((*placement)[0].as_symbol());

    std::vector<Value> position;
    if (placement->size() >= 2) {
        if (auto items = (*placement)[1].to_vec()) position = std::move(*items);
    }

    Slot slot;
    if (placement->size() >= 3) {
        auto count = integer_argument((*placement)[2]);
        if (!count) return std::move(count).error();
        slot.partial_count = *count;
    }
    slot.expansion = slot_expansion_from_word(word);
    if (elements->size() >= 4 && (*elements)[3].is_symbol()) {
        slot.slot_type = slot_type_from_word(scheme::symbol_name((*elements)[3].as_symbol()));
    }

    auto cards = cards_for_add_slot((*elements)[1]);
    if (!cards) return std::move(cards).error();
    slot.cards = std::move(*cards);

    slot.x = coordinate(position, 0);
    slot.y = coordinate(position, 1);

    auto id = integer_argument((*elements)[0]);
    if (!id) return std::move(id).error();
    // The id is checked last, so a bad count or card is reported before a wrong id. It must equal
    // the current slot count, so slots are added in index order; a negative id is rejected before
    // the unsigned comparison.
    if (*id < 0 || static_cast<std::uint64_t>(*id) != slot_count) {
        std::string text = "add-slot: slot ids must be consecutive, got ";
        scheme::append_integer(text, *id);
        return scheme::Error{std::move(text)};
    }
    return slot;
}

} // namespace brask::engine
