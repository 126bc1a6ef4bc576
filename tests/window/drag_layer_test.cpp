// The drag layer: the dragged cards' picture placed in board coordinates, and the picture items that
// upload a texture only when their picture changes.
#include "window_harness.h"

#include "window/picture_item.h"

#include <gtest/gtest.h>

namespace {

using brask::window::PictureItem;
using namespace brask::window::testing;

// Builds a picture of one colour at the given size in premultiplied RGBA, used for the board and
// for the dragged cards.
QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    image.fill(colour);
    return image;
}

// The drag picture is placed at the board's top left plus drag_x and drag_y, and stretched to
// drag_width by drag_height. With x -20 and width 60 it spans board x -20 to 40, so board points
// (10,40) and (38,68) show it and (42,40) shows the board.
TEST(DragLayer, ShowsThePictureWhereTheShellPutsIt) {
    auto w = show_window({1024, 640}, solid({1024, 640}, QColor("#204a87")));
    ASSERT_TRUE(w);
    w->set_drag_image(solid({10, 10}, QColor("#ff00ff")));
    w->set_drag_x(-20);
    w->set_drag_y(30);
    w->set_drag_width(60);
    w->set_drag_height(40);
    settle(*w);
    // Until set_drag_visible(true) the panel holds no item, so the image and geometry set above
    // draw nothing.
    EXPECT_EQ(find_item(*w, "dragLayerPanel")->property("item").value<QQuickItem*>(), nullptr);
    const QPointF board = window_rect(find_item(*w, "boardArea")).topLeft();
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(10, 40)).toPoint())), QColor("#204a87"));

    w->set_drag_visible(true);
    settle(*w);
    auto* layer = qobject_cast<PictureItem*>(find_item(*w, "dragLayerPanel")->property("item").value<QQuickItem*>());
    ASSERT_TRUE(layer);
    EXPECT_EQ(window_rect(layer), QRectF(board + QPointF(-20, 30), QSizeF(60, 40)));
    const QImage shown = grab(*w);
    EXPECT_EQ(QColor(shown.pixel((board + QPointF(10, 40)).toPoint())), QColor("#ff00ff"));
    EXPECT_EQ(QColor(shown.pixel((board + QPointF(38, 68)).toPoint())), QColor("#ff00ff"));  // stretched
    EXPECT_EQ(QColor(shown.pixel((board + QPointF(42, 40)).toPoint())), QColor("#204a87"));

    // Moving the picture uploads nothing new.
    const int uploads = layer->texture_uploads();
    EXPECT_EQ(uploads, 1);
    w->set_drag_x(100);
    w->set_drag_y(100);
    settle(*w);
    EXPECT_EQ(layer->texture_uploads(), uploads);
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(120, 120)).toPoint())), QColor("#ff00ff"));

    // Transparent parts of the picture show the board below.
    QImage half = solid({10, 10}, QColor("#ff00ff")).convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 5; ++x) half.setPixelColor(x, y, Qt::transparent);
    }
    w->set_drag_image(half);
    settle(*w);
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(110, 120)).toPoint())), QColor("#204a87"));
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(150, 120)).toPoint())), QColor("#ff00ff"));

    w->set_drag_visible(false);
    settle(*w);
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(120, 120)).toPoint())), QColor("#204a87"));
}

// The count of texture uploads is 0 without a picture and rises by one only for a picture that
// differs from the last.
TEST(BoardPicture, UploadsOnlyWhenThePictureChanges) {
    auto w = show_window();
    ASSERT_TRUE(w);
    auto* picture = qobject_cast<PictureItem*>(find_item(*w, "boardPicture"));
    ASSERT_TRUE(picture);
    const QPointF board = window_rect(find_item(*w, "boardArea")).topLeft();
    // No picture: the plain table colour.
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(5, 5)).toPoint())), QColor("#004f0f"));
    EXPECT_EQ(picture->texture_uploads(), 0);

    w->set_board_image(solid({512, 320}, QColor("#c4a000")));
    settle(*w);
    EXPECT_EQ(picture->texture_uploads(), 1);
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(1000, 500)).toPoint())), QColor("#c4a000"));  // stretched

    // A resize followed by an equal picture keeps the count at 1, so neither a new size nor
    // setting an equal image uploads again.
    w->window()->resize(800, 600);
    settle(*w);
    w->set_board_image(solid({512, 320}, QColor("#c4a000")));  // an equal picture
    settle(*w);
    EXPECT_EQ(picture->texture_uploads(), 1);

    w->set_board_image(solid({512, 320}, QColor("#4e9a06")));
    settle(*w);
    EXPECT_EQ(picture->texture_uploads(), 2);
    EXPECT_EQ(QColor(grab(*w).pixel((board + QPointF(5, 5)).toPoint())), QColor("#4e9a06"));
}

} // namespace
