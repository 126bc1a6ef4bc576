/*
 * Tests the conversions between interpreter values and engine cards, card lists, integers and slot
 * specs. Every input is read as a quoted datum through a real interpreter, so forms use Scheme
 * syntax, and error messages are compared against the value printed in write form. A card form is
 * (rank suit [face-up]). Lists arrive top card first, while engine vectors hold the bottom card
 * first.
 */
#include "engine/script_forms.h"

#include "scheme/interpreter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace brask::engine {
namespace {

// Reads one datum (quoted) into a value.
Value datum(scheme::Interpreter& interp, const std::string& text) {
    // Wrapping the text in quote returns the datum unevaluated; a read failure is reported against
    // the text, and nil is returned so the test can carry on.
    auto value = interp.eval_string("(quote " + text + ")");
    EXPECT_TRUE(value.ok()) << text;
    return value ? *value : Value::nil();
}

// Prints a value the way error messages do, so expected messages come from the same datum.
std::string write_form(const Value& value) {
    std::string text;
    value.fmt(text);
    return text;
}

TEST(CardFromValue, ReadsRankSuitAndFace) {
    scheme::Interpreter interp;
    struct Case {
        const char* form;
        Card card;
    };
    // Rank is cut to 8 bits, so 269 gives 13, 256 gives 0 and -1 gives 255, and suit keeps its low
    // two bits, so 7 and -1 both give 3. Any third element other than #f means face up, a missing
    // one means face down, and further elements are ignored.
    const std::vector<Case> cases = {
        {"(1 2)", {false, 2, 1}},
        {"(1 2 #t)", {true, 2, 1}},
        {"(1 2 \"yes\")", {true, 2, 1}},
        {"(1 2 #f)", {false, 2, 1}},
        {"(1 2 #f extra)", {false, 2, 1}},
        {"(13 7 #t)", {true, 3, 13}},
        {"(13 -1 #t)", {true, 3, 13}},
        {"(269 0 #t)", {true, 0, 13}},
        {"(256 0 #f)", {false, 0, 0}},
        {"(-1 0 #f)", {false, 0, 255}},
    };
    for (const auto& c : cases) {
        auto card = card_from_value(datum(interp, c.form));
        ASSERT_TRUE(card.ok()) << c.form;
        EXPECT_EQ(*card, c.card) << c.form;
    }
}

TEST(CardFromValue, RejectsWithTheValueInWriteForm) {
    scheme::Interpreter interp;
    // A float rank, a missing suit, a non-list, an improper tail in the face-up position, a
    // non-integer suit and the empty list are each rejected.
    for (const char* form : {"(1.0 2 #t)", "(1)", "\"ace\"", "(1 2 . #t)", "(1 a)", "()"}) {
        Value value = datum(interp, form);
        auto card = card_from_value(value);
        ASSERT_FALSE(card.ok()) << form;
        EXPECT_EQ(card.error().message, "not a card: " + write_form(value));
    }
    EXPECT_EQ(card_from_value(datum(interp, "\"ace\"")).error().message, "not a card: \"ace\"");
}

TEST(CardsToValue, ListsTopCardFirst) {
    // The argument vector is bottom first, so its second card comes out at the head of the list.
    EXPECT_EQ(write_form(cards_to_value({Card{false, 0, 1}, Card{true, 2, 2}})), "((2 2 #t) (1 0 #f))");
    EXPECT_EQ(write_form(cards_to_value({})), "()");
}

TEST(CardLists, ReadTopFirstIntoBottomFirst) {
    scheme::Interpreter interp;
    auto two = cards_for_set_cards(datum(interp, "((1 0 #t) (2 0 #f))"));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(*two, (std::vector<Card>{{false, 0, 2}, {true, 0, 1}}));

    // set-cards-c! reads a non-list as no cards; add-slot takes the leading elements of any value.
    EXPECT_TRUE(cards_for_set_cards(datum(interp, "5"))->empty());
    // An improper list is treated like a non-list, giving no cards instead of an error for the
    // symbols.
    EXPECT_TRUE(cards_for_set_cards(datum(interp, "(a b . c)"))->empty());
    EXPECT_TRUE(cards_for_add_slot(datum(interp, "5"))->empty());
    // The two cards before the dotted tail are kept, and the 7 is dropped.
    EXPECT_EQ(cards_for_add_slot(datum(interp, "((1 0 #t) (2 0 #t) . 7)"))->size(), 2u);

    auto bad = cards_for_set_cards(datum(interp, "((1 0 #t) (x 0))"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message, "not a card: (x 0)");
}

TEST(IntegerArgument, TruncatesSaturatesAndRejects) {
    scheme::Interpreter interp;
    EXPECT_EQ(*integer_argument(Value::from_integer(-7)), -7);
    // Floats truncate toward zero, out-of-range values clamp to the 64-bit bounds and NaN gives 0.
    EXPECT_EQ(*integer_argument(Value::from_float(2.7)), 2);
    EXPECT_EQ(*integer_argument(Value::from_float(-2.7)), -2);
    EXPECT_EQ(*integer_argument(Value::from_float(1e30)), INT64_MAX);
    EXPECT_EQ(*integer_argument(Value::from_float(-1e30)), INT64_MIN);
    EXPECT_EQ(*integer_argument(Value::from_float(std::nan(""))), 0);
    EXPECT_EQ(integer_argument(datum(interp, "\"3\"")).error().message, "expected integer, got \"3\"");
}

TEST(SlotFromSpec, BuildsSlotsAndReportsTheFirstFault) {
    scheme::Interpreter interp;
    // A spec is (id cards placement [type]) and a placement is (expansion-word (x y)
    // [partial-count]); the id must equal the number of slots already built.
    auto slot = slot_from_spec(datum(interp, "(0 () (expanded (3 1.5)) foundation)"), 0);
    ASSERT_TRUE(slot.ok());
    EXPECT_EQ(slot->expansion, SlotExpansion::Expanded);
    EXPECT_EQ(slot->x, 3.0);
    EXPECT_EQ(slot->y, 1.5);
    EXPECT_EQ(slot->slot_type, SlotType::Foundation);
    EXPECT_FALSE(slot->x_expansion || slot->y_expansion);

    auto plain = slot_from_spec(datum(interp, "(0 () ())"), 0);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->expansion, SlotExpansion::Normal);
    EXPECT_EQ(plain->slot_type, SlotType::Other);
    EXPECT_TRUE(plain->cards.empty());

    // The id 2.9 truncates to 2, which matches the two existing slots. The non-number x reads as
    // 0, the type 7 is not a word and gives Other, and the cards are reversed into bottom-first
    // order.
    auto partial = slot_from_spec(datum(interp, "(2.9 ((1 0 #t) (5 3)) (partially-expanded-right (\"a\" 2) 3) 7)"), 2);
    ASSERT_TRUE(partial.ok());
    EXPECT_EQ(partial->expansion, SlotExpansion::PartiallyExpandedRight);
    EXPECT_EQ(partial->partial_count, 3);
    EXPECT_EQ(partial->x, 0.0);
    EXPECT_EQ(partial->y, 2.0);
    EXPECT_EQ(partial->slot_type, SlotType::Other);
    EXPECT_EQ(partial->cards, (std::vector<Card>{{false, 3, 5}, {true, 0, 1}}));

    EXPECT_EQ(slot_from_spec(datum(interp, "(0 () (Expanded (0 0)))"), 0)->expansion, SlotExpansion::Normal);

    struct Failure {
        const char* spec;
        std::size_t slots;
        const char* message;
    };
    // In the fourth entry both the partial count and the card are bad, and the count's error is
    // the one reported, so the placement is read before the cards.
    const std::vector<Failure> failures = {
        {"(0 ())", 0, "add-slot: bad slot"},
        {"(0 () . x)", 0, "add-slot: bad slot"},
        {"(0 () 7)", 0, "add-slot: bad placement"},
        {"(0 ((x)) (normal (0 0) \"3\"))", 0, "expected integer, got \"3\""},
        {"(0 ((x)) (normal (0 0)))", 0, "not a card: (x)"},
        {"(a () (normal (0 0)))", 0, "expected integer, got a"},
        {"(0 () (expanded (3 1.5)) foundation)", 1, "add-slot: slot ids must be consecutive, got 0"},
        {"(-1 () ())", 0, "add-slot: slot ids must be consecutive, got -1"},
    };
    for (const auto& f : failures) {
        auto result = slot_from_spec(datum(interp, f.spec), f.slots);
        ASSERT_FALSE(result.ok()) << f.spec;
        EXPECT_EQ(result.error().message, f.message) << f.spec;
    }
}

} // namespace
} // namespace brask::engine
