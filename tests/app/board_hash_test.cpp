#include "app/board_hash.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

using engine::Card;
using engine::Slot;

Slot slot(std::vector<Card> cards) {
    Slot s;
    s.cards = std::move(cards);
    return s;
}

TEST(BoardHash, ChangesWithTheCardsOnly) {
    const Card ace{true, 0, 1}, two{true, 2, 2};
    const std::vector<Slot> start{slot({ace, two}), slot({})};
    const std::vector<Slot> moved{slot({ace}), slot({two})};
    const std::uint64_t h = board_hash(start);

    EXPECT_NE(board_hash(moved), h);
    EXPECT_EQ(board_hash(std::vector<Slot>{slot({ace}), slot({two})}), board_hash(moved));

    std::vector<Slot> face_down = start;
    face_down[0].cards[1].face_up = false;
    EXPECT_NE(board_hash(face_down), h);

    // Position, fan and kind of a slot do not count.
    std::vector<Slot> placed = start;
    placed[1].x = 3.5;
    placed[0].expansion = engine::SlotExpansion::Expanded;
    placed[0].slot_type = engine::SlotType::Tableau;
    EXPECT_EQ(board_hash(placed), h);

    // The card count separates slots, so the same cards split differently differ.
    const std::vector<Slot> regrouped{slot({}), slot({ace, two})};
    EXPECT_NE(board_hash(regrouped), h);
}

} // namespace
} // namespace brask::app
