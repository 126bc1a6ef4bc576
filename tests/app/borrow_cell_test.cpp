/*
 * Checks BorrowCell's run-time rules: read borrows may coexist, a write borrow must be alone, and
 * borrowed() holds only while a borrow is alive. A read and a write held together, in either
 * order, ends the process with an internal-error message.
 */
#include "app/borrow_cell.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(BorrowCell, ReadersShareWritersAreAlone) {
    BorrowCell<int> cell(1);
    {
        auto a = cell.borrow();
        auto b = cell.borrow();
        EXPECT_EQ(*a + *b, 2);
        EXPECT_TRUE(cell.borrowed());
    }
    {
        auto w = cell.borrow_mut();
        *w = 5;
    }
    EXPECT_FALSE(cell.borrowed());
    EXPECT_EQ(*cell.borrow(), 5);
}

TEST(BorrowCellDeathTest, AConflictingBorrowAbortsLoudly) {
    BorrowCell<int> cell(1);
    EXPECT_DEATH(
        {
            auto r = cell.borrow();
            auto w = cell.borrow_mut();
        },
        "internal error: application state borrowed for writing while it is borrowed");
    EXPECT_DEATH(
        {
            auto w = cell.borrow_mut();
            auto r = cell.borrow();
        },
        "read while it is borrowed for writing");
}

} // namespace
} // namespace brask::app
