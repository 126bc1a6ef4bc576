// The drop shadow that menus and dialogs draw under their boxes, on the software renderer as well.
#include "window_harness.h"

#include "window/box_shadow.h"

#include <gtest/gtest.h>

namespace {

using brask::window::BoxShadow;
using namespace brask::window::testing;

int darkness(const QImage& image, int x, int y) { return 255 - qGray(image.pixel(x, y)); }

TEST(BoxShadow, DrawsASoftShadowAroundTheBoxTowardsItsOffset) {
    auto w = show_window();
    ASSERT_TRUE(w);
    w->set_show_statusbar(false);
    w->set_show_toolbar(false);
    settle(*w);
    QQuickItem* board = find_item(*w, "boardArea");
    board->setProperty("color", QColor("#ffffff"));

    auto* shadow = new BoxShadow(board);
    shadow->setPosition({200, 200});
    shadow->setSize({300, 150});
    shadow->set_color(QColor(0, 0, 0, 0x60));
    shadow->set_radius(8);
    shadow->set_blur(16);
    shadow->set_offset_y(3);
    settle(*w);
    EXPECT_EQ(shadow->shadow_rect(), QRectF(-25, -22, 350, 200));

    const QImage shown = grab(*w);
    const QPoint box = window_rect(shadow).topLeft().toPoint();
    EXPECT_GT(darkness(shown, box.x() + 150, box.y() + 75), 0x50);  // under the box: nearly the full colour
    EXPECT_EQ(darkness(shown, box.x() + 150, box.y() - 40), 0);       // beyond the blur: nothing
    EXPECT_EQ(darkness(shown, box.x() - 40, box.y() + 75), 0);
    // Just outside the box it fades, and more of it shows below than above.
    const int above = darkness(shown, box.x() + 150, box.y() - 4);
    const int below = darkness(shown, box.x() + 150, box.y() + 150 + 4);
    EXPECT_GT(above, 0);
    EXPECT_GT(below, above);
    EXPECT_GT(darkness(shown, box.x() - 2, box.y() + 75), darkness(shown, box.x() - 10, box.y() + 75));
    delete shadow;
}

} // namespace
