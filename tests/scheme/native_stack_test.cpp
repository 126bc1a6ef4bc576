#include <gtest/gtest.h>

#include "scheme/native_stack.h"

namespace brask::scheme {
namespace {

TEST(NativeStack, NewSegmentHasItsOwnRoom) {
    auto outer = remaining_stack();
    ASSERT_TRUE(outer);
    std::optional<std::size_t> inner;
    auto measure = [](void* p) { *static_cast<std::optional<std::size_t>*>(p) = remaining_stack(); };
    run_on_new_stack(stack_segment, measure, &inner);
    ASSERT_TRUE(inner);
    EXPECT_LE(*inner, stack_segment);
    EXPECT_GT(*inner, stack_segment - stack_reserve);
    EXPECT_EQ(remaining_stack(), outer);  // back on the thread's own stack
}

// Recursing far past the thread's own stack: each level spends a large frame, and with_stack moves on
// to a new segment whenever the reserve runs out.
std::size_t descend(std::size_t levels) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(levels);
    if (levels == 0) return frame[0];
    return with_stack([&] { return descend(levels - 1); }) + 1;
}

TEST(NativeStack, WithStackCarriesDeepRecursionAcrossSegments) {
    // About 200 MiB of frames, far beyond an 8 MiB thread stack.
    EXPECT_EQ(descend(50000), 50000u);
}

}  // namespace
}  // namespace brask::scheme
