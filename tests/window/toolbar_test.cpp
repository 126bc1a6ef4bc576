// The toolbar: its buttons, their action ids, enabled states and looks.
#include "window_harness.h"

#include "window/icons.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

// Button objectNames in toolbar order, left to right; each button sends its own name as its action
// id, so the first test expects this same list back.
const char* const buttons[] = {"new-game", "restart", "select-game", "undo", "redo", "deal", "hint"};

// QTest clicks take integer points, so toPoint rounds the scene-space centre; a 34-wide button at
// x 221 gives centre x 238.
QPoint centre(QQuickItem* item) { return window_rect(item).center().toPoint(); }

// Colours within a small distance of each other (edges and blending may round).
bool near(QColor a, QColor b, int tolerance = 3) {
    // Only red, green and blue are compared, each on its own, and alpha is ignored: (100, 50, 50)
    // and (103, 48, 50) match at the default tolerance of 3, but (104, 50, 50) does not.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A point of the 24 x 24 icon that its drawing covers fully.
QPoint solid_point(const char* icon) {
    const QImage image = brask::window::render_icon(icon, QSize(24, 24), QColor());
    // Scans row by row, left to right, and returns the first fully opaque pixel; with none it
    // returns (-1, -1), which would put the probes outside the icon.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) return {x, y};
        }
    }
    return {-1, -1};
}

TEST(Toolbar, ButtonsStandInARowAndSendTheirActions) {
    auto w = show_window();
    ASSERT_TRUE(w);
    // These four start disabled (see DisabledButtonsSendNothing) and would send nothing when
    // clicked.
    w->set_undo_enabled(true);
    w->set_redo_enabled(true);
    w->set_deal_enabled(true);
    w->set_restart_enabled(true);
    settle(*w);
    QStringList seen;
    w->install_action_handler([&](const QString& id) { seen << id; });
    QQuickItem* toolbar = find_item(*w, "toolbarPanel");
    const double top = window_rect(toolbar).top();

    // Left edges of 34-wide buttons that touch: 4, 38 and 72 end at 106, the 13-wide separator
    // fills 106 to 119, then 119, 153, 187 and 221.
    const double xs[] = {4, 38, 72, 119, 153, 187, 221};
    for (int i = 0; i < 7; ++i) {
        QQuickItem* b = find_item(*w, buttons[i]);
        ASSERT_TRUE(b) << buttons[i];
        EXPECT_EQ(window_rect(b), QRectF(xs[i], top + 4, 34, 34)) << buttons[i];
        QTest::mouseClick(w->window(), Qt::LeftButton, {}, centre(b));
        // The right click after each left click must add nothing, so the list ends with exactly
        // one id per button.
        QTest::mouseClick(w->window(), Qt::RightButton, {}, centre(b));  // only the primary button clicks
    }
    EXPECT_EQ(seen, (QStringList{"new-game", "restart", "select-game", "undo", "redo", "deal", "hint"}));
    EXPECT_EQ(window_rect(find_item(*w, "separator")), QRectF(106, top + 4, 13, 34));

    // A wider window moves nothing.
    w->window()->resize(1400, 640);
    settle(*w);
    EXPECT_EQ(window_rect(find_item(*w, "hint")).left(), 221);
    EXPECT_EQ(find_item(*w, "fullscreen"), nullptr);

    w->set_is_fullscreen(true);
    settle(*w);
    QQuickItem* fullscreen = find_item(*w, "fullscreen");
    ASSERT_TRUE(fullscreen);
    // The fullscreen button follows hint directly: 221 + 34 = 255.
    EXPECT_EQ(window_rect(fullscreen), QRectF(255, 4, 34, 34));
    seen.clear();
    QTest::mouseClick(w->window(), Qt::LeftButton, {}, centre(fullscreen));
    EXPECT_EQ(seen, QStringList{"fullscreen"});
}

TEST(Toolbar, DisabledButtonsSendNothing) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QStringList seen;
    w->install_action_handler([&](const QString& id) { seen << id; });
    for (const char* name : {"restart", "undo", "redo", "deal"}) {
        QQuickItem* b = find_item(*w, name);
        // A freshly shown window has these four disabled, so the clicks below must reach no
        // handler.
        EXPECT_FALSE(b->isEnabled()) << name;
        QTest::mouseClick(w->window(), Qt::LeftButton, {}, centre(b));
    }
    EXPECT_EQ(seen, QStringList{});
    for (const char* name : {"new-game", "select-game", "hint"}) EXPECT_TRUE(find_item(*w, name)->isEnabled());
}

TEST(Toolbar, TheLookOfDisabledHoveredAndPressedButtons) {
    auto w = show_window();
    ASSERT_TRUE(w);
    const QColor background("#f6f5f4");
    auto pixel = [&](QQuickItem* b, QPoint at) {
        // Grabs a fresh frame on every call and reads the pixel at an offset from the button's
        // top-left corner.
        return QColor(grab(*w).pixel(window_rect(b).topLeft().toPoint() + at));
    };

    // Symbolic icons: #2e3436 when enabled, #929595 at full opacity when disabled.
    QQuickItem* undo = find_item(*w, "undo");
    // The 24-pixel icon is centred in the 34-pixel button, and (34 - 24) / 2 = 5, so points in the
    // icon move by (5, 5) inside the button.
    const QPoint in_undo = solid_point("undo") + QPoint(5, 5);
    EXPECT_TRUE(near(pixel(undo, in_undo), QColor("#929595"))) << pixel(undo, in_undo).name().toStdString();
    w->set_undo_enabled(true);
    settle(*w);
    EXPECT_TRUE(near(pixel(undo, in_undo), QColor("#2e3436"))) << pixel(undo, in_undo).name().toStdString();

    // The full-colour deal picture keeps its colours, at opacity 0.45 when disabled.
    QQuickItem* deal = find_item(*w, "deal");
    const QPoint in_deal = solid_point("deal");
    const QColor own = brask::window::render_icon("deal", QSize(24, 24), QColor()).pixelColor(in_deal);
    // The disabled colour is the icon colour laid over the background at opacity 0.45, channel by
    // channel: 0.45 * own + 0.55 * background.
    const QColor dimmed = QColor::fromRgbF(0.45 * own.redF() + 0.55 * background.redF(),
                                           0.45 * own.greenF() + 0.55 * background.greenF(),
                                           0.45 * own.blueF() + 0.55 * background.blueF());
    EXPECT_TRUE(near(pixel(deal, in_deal + QPoint(5, 5)), dimmed));
    w->set_deal_enabled(true);
    settle(*w);
    EXPECT_TRUE(near(pixel(deal, in_deal + QPoint(5, 5)), own));

    // Hovering an enabled button shows the background and the border; a disabled one shows neither.
    const QPoint frame_inside(2, 17), frame_edge(0, 17);
    QQuickItem* redo = find_item(*w, "redo");
    // Redo was never enabled in this test, so hovering it must leave both probes at the plain
    // background.
    QTest::mouseMove(w->window(), centre(redo));
    settle(*w);
    EXPECT_TRUE(near(pixel(redo, frame_inside), background));
    EXPECT_TRUE(near(pixel(redo, frame_edge), background));
    QQuickItem* hint = find_item(*w, "hint");
    QTest::mouseMove(w->window(), centre(hint));
    settle(*w);
    EXPECT_TRUE(near(pixel(hint, frame_inside), QColor("#f8f8f7")));
    EXPECT_TRUE(near(pixel(hint, frame_edge), QColor("#cdc7c2")));
    // The release comes after the check, so the pressed look is read while the button is still
    // held.
    QTest::mousePress(w->window(), Qt::LeftButton, {}, centre(hint));
    settle(*w);
    EXPECT_TRUE(near(pixel(hint, frame_inside), QColor("#dad6d2")));
    QTest::mouseRelease(w->window(), Qt::LeftButton, {}, centre(hint));

    // The separator line.
    QQuickItem* separator = find_item(*w, "separator");
    // The separator's line shows at mid-height but not two pixels from the top, so it stops short
    // of the full button height.
    EXPECT_TRUE(near(pixel(separator, QPoint(6, 17)), QColor(0xd7, 0xd6, 0xd5)));
    EXPECT_TRUE(near(pixel(separator, QPoint(6, 2)), background));
}

} // namespace
