/*
 * Checks that CardsAhead, once started on a theme and a size, hands its images only to a take()
 * with the same theme file name and the exact width and height, and that any take(), matching or
 * not, uses the work up. A handed-over result must equal a direct 40x60 render, card for card,
 * along with its slot images.
 */
#include "app/cards_ahead.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(CardsAhead, HandsOverOnlyTheImagesOfTheThemeAndSizeAsked) {
    const std::optional<engine::CardTheme> theme = engine::CardTheme::load("anglo.svgz");
    ASSERT_TRUE(theme);
    const engine::RenderedCards here = theme->render(40, 60);
    struct Case {
        std::string theme;
        std::uint32_t width;
        std::uint32_t height;
        bool handed_over;
    };
    const Case cases[] = {
        {"anglo.svgz", 40, 60, true},
        {"anglo.svgz", 41, 60, false},
        {"anglo.svgz", 40, 59, false},
        {"paris.svgz", 40, 60, false},
    };
    for (const Case& c : cases) {
        // A fresh CardsAhead per case, so one case's take cannot affect the next.
        CardsAhead ahead;
        ahead.start(*theme, 40, 60);
        const std::optional<engine::RenderedCards> taken = ahead.take(c.theme, c.width, c.height);
        ASSERT_EQ(taken.has_value(), c.handed_over) << c.theme << " " << c.width << "x" << c.height;
        // Taken once: the work is gone either way.
        EXPECT_FALSE(ahead.take("anglo.svgz", 40, 60));
        if (!taken) continue;
        EXPECT_EQ(taken->width, 40u);
        EXPECT_EQ(taken->height, 60u);
        ASSERT_EQ(taken->cards.size(), here.cards.size());
        for (std::size_t i = 0; i < here.cards.size(); ++i) EXPECT_EQ(taken->cards[i], here.cards[i]) << i;
        EXPECT_EQ(taken->slot, here.slot);
        EXPECT_EQ(taken->slot_highlighted, here.slot_highlighted);
    }
    // Without start() there is nothing to take.
    EXPECT_FALSE(CardsAhead().take("anglo.svgz", 40, 60));  // nothing started
}

} // namespace
} // namespace brask::app
