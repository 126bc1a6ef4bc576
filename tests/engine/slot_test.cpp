/*
 * Checks the word tables for slot expansion and slot type, and that a board copies deeply. Words
 * match exactly and case-sensitively; anything else falls back to Normal or Other.
 */
#include "engine/board.h"
#include "engine/slot.h"

#include <gtest/gtest.h>

namespace brask::engine {
namespace {

TEST(SlotWords, MapExactWordsAndDefaultTheRest) {
    EXPECT_EQ(slot_expansion_from_word("expanded"), SlotExpansion::Expanded);
    EXPECT_EQ(slot_expansion_from_word("expanded-right"), SlotExpansion::ExpandedRight);
    EXPECT_EQ(slot_expansion_from_word("partially-expanded"), SlotExpansion::PartiallyExpanded);
    EXPECT_EQ(slot_expansion_from_word("partially-expanded-right"), SlotExpansion::PartiallyExpandedRight);
    EXPECT_EQ(slot_expansion_from_word("normal"), SlotExpansion::Normal);
    EXPECT_EQ(slot_expansion_from_word("Expanded"), SlotExpansion::Normal);
    EXPECT_EQ(slot_expansion_from_word(""), SlotExpansion::Normal);

    EXPECT_EQ(slot_type_from_word("chooser"), SlotType::Chooser);
    EXPECT_EQ(slot_type_from_word("foundation"), SlotType::Foundation);
    EXPECT_EQ(slot_type_from_word("reserve"), SlotType::Reserve);
    EXPECT_EQ(slot_type_from_word("stock"), SlotType::Stock);
    EXPECT_EQ(slot_type_from_word("tableau"), SlotType::Tableau);
    EXPECT_EQ(slot_type_from_word("waste"), SlotType::Waste);
    EXPECT_EQ(slot_type_from_word("Waste"), SlotType::Other);
    EXPECT_EQ(slot_type_from_word("tableaux"), SlotType::Other);
    EXPECT_EQ(slot_type_word(SlotType::Tableau), "tableau");
    EXPECT_EQ(slot_type_word(SlotType::Other), "other");
}

TEST(BoardCopy, IsDeepAndComparesByValue) {
    Board board;
    Slot slot;
    slot.cards = {Card{false, suit_clubs, 1}, Card{true, suit_hearts, 2}};
    slot.y_expansion = 0.25;
    board.slots.push_back(slot);
    board.score = "3";
    // The copy must duplicate the nested card vectors. Flipping a card in the copy makes the
    // boards unequal while the original card stays face up, so equality compares card contents and
    // the copy shares no storage.
    Board copy = board;
    EXPECT_EQ(copy, board);
    copy.slots[0].cards[1].face_up = false;
    EXPECT_NE(copy, board);
    EXPECT_TRUE(board.slots[0].cards[1].face_up);
}

} // namespace
} // namespace brask::engine
