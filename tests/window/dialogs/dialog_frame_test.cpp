// The frame every dialog shares and its push button: the centred box and its shadow, the backdrop that keeps
// the pointer from everything behind the dialog, and the button's sizes, looks and click.
#include "dialog_helpers.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

// Each case turns exactly one dialog on: the three set_show_ calls compare against the same panel
// name, and show_statistics covers the fourth. The dialog item must cover the whole window, and
// the box's centre must land on half the window's size; at 1024 x 640 that is (512, 320).
TEST(DialogFrame, EveryBoxIsCentredAndOverflowsBothEdgesAlike) {
    struct Case {
        QSize window;
        const char* panel;
    } cases[] = {
        {{1024, 640}, "messagePanel"}, {{1024, 640}, "selectGamePanel"}, {{1024, 640}, "statisticsPanel"},
        {{1024, 640}, "shortcutsPanel"}, {{400, 320}, "messagePanel"}, {{400, 320}, "selectGamePanel"},
        {{400, 320}, "statisticsPanel"}, {{400, 320}, "shortcutsPanel"},
    };
    for (const Case& c : cases) {
        auto w = show_window(c.window);
        ASSERT_TRUE(w);
        // The text is long enough to wrap, which makes the message box as wide as it can get while
        // it is still checked against the centre.
        w->set_message_text("A message long enough to need more than one line of text in its box, so that it "
                            "wraps and the box is as wide as it gets");
        w->set_message_buttons({{"ok", "OK"}});
        w->set_game_names({"Aces Up", "Klondike"});
        w->set_show_message(QLatin1String(c.panel) == "messagePanel");
        w->set_show_select_game(QLatin1String(c.panel) == "selectGamePanel");
        w->set_show_shortcuts(QLatin1String(c.panel) == "shortcutsPanel");
        if (QLatin1String(c.panel) == "statisticsPanel") show_statistics(*w, {"Klondike"});
        settle(*w);
        QQuickItem* dialog = panel_item(*w, c.panel);
        ASSERT_TRUE(dialog) << c.panel;
        // The dialog item is the backdrop, so its rectangle in window coordinates is the full
        // window from (0, 0).
        EXPECT_EQ(window_rect(dialog), QRectF(QPointF(0, 0), c.window));
        const QRectF box = window_rect(box_of(dialog));
        EXPECT_DOUBLE_EQ(box.center().x(), c.window.width() / 2.0) << c.panel << c.window.width();
        EXPECT_DOUBLE_EQ(box.center().y(), c.window.height() / 2.0) << c.panel << c.window.width();
        // The shadow item has exactly the box's rectangle; the shadow itself is drawn outside that
        // rectangle, as the next test checks by pixels.
        EXPECT_EQ(window_rect(find_item(dialog, "boxShadow")), box);
    }

    // A box wider than the window is neither shrunk nor moved.
    auto w = show_window({400, 320});
    // A one-name Statistics dialog in the smallest window is the case where the box becomes wider
    // than the window.
    ASSERT_TRUE(w);
    show_statistics(*w, {"A Game Whose Name Is Far Wider Than The Smallest Window Can Hold"});
    const QRectF box = window_rect(box_of(panel_item(*w, "statisticsPanel")));
    EXPECT_GT(box.width(), 400);
    // Equal overflow on both sides keeps the box centred: a 500-wide box in the 400-wide window
    // has left -50 and right 450, so 50 == 450 - 400.
    EXPECT_DOUBLE_EQ(-box.left(), box.right() - 400);
}

// The same window is grabbed before and after the dialog opens, so each pixel can be compared with
// itself over the same board image.
TEST(DialogFrame, TheShadowDarkensTheWindowAroundTheBoxOnly) {
    auto w = show_window({1024, 640});
    ASSERT_TRUE(w);
    w->set_board_image(sample_board(QSize(int(w->board_width()), int(w->board_height()))));
    settle(*w);
    const QImage before = grab(*w);
    show_statistics(*w, {"Klondike"});
    const QImage after = grab(*w);
    const QRect box = window_rect(box_of(panel_item(*w, "statisticsPanel"))).toRect();
    // A pixel counts as shadowed only if its grey level fell between the two grabs.
    const auto darker = [&](QPoint p) { return qGray(after.pixel(p)) < qGray(before.pixel(p)); };
    EXPECT_TRUE(darker({box.center().x(), box.bottom() + 4}));  // offset 3 down: strongest below
    // This point is 3 past the right edge; the point above the box, at 2 out, also needs a darker
    // grey, because the shadow reaches every side.
    EXPECT_TRUE(darker({box.right() + 3, box.center().y()}));
    EXPECT_TRUE(darker({box.center().x(), box.top() - 2}));
    // Far from the box nothing changes: the backdrop dims nothing.
    EXPECT_EQ(after.pixel(box.right() + 40, box.center().y()), before.pixel(box.right() + 40, box.center().y()));
    // A corner pixel must be byte-for-byte unchanged, which rules out any tint from the
    // full-window backdrop.
    EXPECT_EQ(after.pixel(5, 5), before.pixel(5, 5));
    // The box itself is its own colour up to its border, shadow or not.
    EXPECT_EQ(QColor(after.pixel(box.left() + 3, box.bottom() - 10)), QColor("#f6f5f4"));
    // Hovering the backdrop changes nothing either.
    move_to(*w, QPointF(box.right() + 40, box.center().y()));
    move_to(*w, QPointF(30, 30));
    // Two hover positions on the backdrop must leave the whole image equal to the grab taken
    // before them.
    EXPECT_EQ(grab(*w), after);
}

// Every handler appends to seen, so any pointer event or answer that gets past the dialog leaves a
// word in the list.
TEST(DialogFrame, NoPointerInputReachesTheWindowBehindADialog) {
    auto w = show_window({1024, 640});
    ASSERT_TRUE(w);
    QStringList seen;
    w->install_pointer_pressed_handler([&](double, double, int, bool) { seen << "pressed"; });
    w->install_pointer_released_handler([&](double, double) { seen << "released"; });
    w->install_pointer_moved_handler([&](double, double) { seen << "moved"; });
    w->install_action_handler([&](const QString& id) { seen << "action " + id; });
    w->install_message_response_handler([&](const QString& id) { seen << "message " + id; });
    w->set_undo_enabled(true);
    w->set_message_text("Move the five of hearts onto the six of clubs.");
    w->set_message_buttons({{"ok", "OK"}});
    w->set_show_message(true);
    settle(*w);

    const QRectF board = window_rect(find_item(*w, "boardArea"));
    const QPointF on_board(board.left() + 30, board.center().y());
    const QPointF on_toolbar = centre_of(find_item(*w, "toolbarPanel")) - QPointF(500, 0);
    // Each point gets a move, a left click, a right click and a middle click; all of them must
    // stop at the backdrop.
    for (QPointF p : {on_board, on_toolbar}) {
        move_to(*w, p);
        click(*w, p);
        QTest::mouseClick(w->window(), Qt::RightButton, {}, p.toPoint());
        QTest::mouseClick(w->window(), Qt::MiddleButton, {}, p.toPoint());
    }
    // Nor does a click on the message or an empty part of the box answer anything.
    click(*w, centre_of(find_item(panel_item(*w, "messagePanel"), "messageText")));
    // The point 12 in from the box's top-left corner is an empty part of the box, clear of the
    // text and the buttons.
    click(*w, window_rect(box_of(panel_item(*w, "messagePanel"))).topLeft() + QPointF(12, 12));
    // Joining the list in the failure message shows which events got through.
    EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();

    // Once the dialog is gone the board answers again.
    w->set_show_message(false);
    settle(*w);
    // With the message hidden and settled, the same board point must reach the pressed handler
    // again.
    click(*w, on_board);
    EXPECT_TRUE(seen.contains("pressed"));
}

// A push button made on its own, with the window's fonts.
std::unique_ptr<QQuickItem> make_button(MainWindow& w, const QString& text) {
    // The button is built from inline QML on the window's own engine, so it resolves the
    // Brask.Window import and uses the window's fonts. On a creation error the test fails and
    // reports errorString, and the function returns null. The unique_ptr owns the item, and
    // setParentItem only places it in the window's scene.
    QQmlEngine* engine = qmlEngine(w.window());
    QQmlComponent component(engine);
    component.setData("import Brask.Window\nDialogPushButton {}", QUrl());
    std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_TRUE(button) << component.errorString().toStdString();
    if (!button) return nullptr;
    button->setProperty("text", text);
    button->setParentItem(w.window()->contentItem());
    return button;
}

// The width is the label's implicit width plus 32, but never under 85. An empty label gives 0 + 32
// = 32, so that button is 85 wide; every button is 34 high.
TEST(DialogPushButton, IsItsLabelAnd32WideButNeverUnder85) {
    auto w = show_window();
    ASSERT_TRUE(w);
    for (const char* text : {"", "OK", "Close", "Cancel", "Select", "Reset", "A far longer label than the others"}) {
        auto button = make_button(*w, text);
        ASSERT_TRUE(button);
        const double label = find_item(button.get(), "buttonLabel")->implicitWidth();
        EXPECT_DOUBLE_EQ(button->width(), std::max(label + 32, 85.0)) << text;
        EXPECT_EQ(button->height(), 34);
        if (label + 32 < 85) {
            EXPECT_EQ(button->width(), 85) << text;
        }
    }
    auto wide = make_button(*w, "A far longer label than the others");
    // This label is long enough to show that the 85 floor stops applying.
    EXPECT_GT(wide->width(), 85);
}

// The Close button of the Statistics dialog is the test subject; its answers are recorded through
// the statistics response handler.
TEST(DialogPushButton, LooksFollowHoverAndPressAndOnlyAReleaseOnItClicks) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QList<bool> answers;
    w->install_statistics_response_handler([&](bool reset) { answers << reset; });
    show_statistics(*w, {"Klondike"});
    QQuickItem* button = find_item(panel_item(*w, "statisticsPanel"), "closeButton");
    QQuickItem* body = find_item(button, "buttonBody");
    const QPointF on = centre_of(button);
    const QPointF off = on + QPointF(0, 60);

    EXPECT_EQ(colour_of(body), QColor("#f6f5f4"));
    EXPECT_EQ(body->property("radius").toDouble(), 5);
    // The shadow is the body's rectangle moved 1 pixel down.
    EXPECT_EQ(window_rect(find_item(button, "buttonShadow")), window_rect(body).translated(0, 1));
    move_to(*w, on);
    EXPECT_EQ(colour_of(body), QColor("#ffffff"));
    press(*w, on);
    EXPECT_EQ(colour_of(body), QColor("#dad6d2"));
    move_to(*w, off);
    EXPECT_EQ(colour_of(body), QColor("#dad6d2"));  // pressed until the release, wherever the pointer is
    // Releasing away from the button restores the resting colour but must not answer.
    release(*w, off);
    EXPECT_EQ(colour_of(body), QColor("#f6f5f4"));
    EXPECT_TRUE(answers.isEmpty());

    QTest::mouseClick(w->window(), Qt::RightButton, {}, on.toPoint());
    EXPECT_TRUE(answers.isEmpty());
    click(*w, on);
    // Only a left press and release on the button answers, and Close answers false.
    EXPECT_EQ(answers, QList<bool>{false});
}

} // namespace
