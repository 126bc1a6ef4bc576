// Which panels exist for the window's flags, and where the column puts the board area.
#include "window_harness.h"

#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

// Tries all eight combinations of the three flags on the 1024 × 640 window. Bit 0 is the toolbar,
// bit 1 the status bar and bit 2 full screen, so flags 5 means toolbar and full screen. For each
// combination it checks which panels exist and what rectangle the board area gets.
TEST(MainWindowLayout, PanelsAndBoardForEveryCombinationOfFlags) {
    auto w = show_window();
    ASSERT_TRUE(w);
    // The expected bar heights are measured once, from the first layout. The menu bar is the menu
    // text height plus 8, and the status bar is the time label's implicit height plus 12.
    const double menu_bar_height = w->menu_text_height() + 8;
    // A height above 10 rules out an unmeasured zero, which would let the menu bar offsets below
    // shrink to a bare 8.
    ASSERT_GT(w->menu_text_height(), 10);
    QQuickItem* label = find_item(*w, "timeLabel");
    ASSERT_TRUE(label);
    const double status_bar_height = label->implicitHeight() + 12;
    QQuickItem* board = find_item(*w, "boardArea");
    ASSERT_TRUE(board);

    for (int flags = 0; flags < 8; ++flags) {
        const bool toolbar = flags & 1, statusbar = flags & 2, fullscreen = flags & 4;
        SCOPED_TRACE(testing::Message() << "toolbar " << toolbar << " statusbar " << statusbar << " fullscreen "
                                        << fullscreen);
        w->set_show_toolbar(toolbar);
        w->set_show_statusbar(statusbar);
        w->set_is_fullscreen(fullscreen);
        // The three setters are applied together and only then settled, so the panels are checked
        // in the layout that follows from all three.
        settle(*w);

        // Full screen removes the menu bar and the status bar whatever their flags say, and it
        // forces the toolbar on even when its own flag is off.
        const bool has_menu_bar = !fullscreen, has_toolbar = toolbar || fullscreen,
                   has_status_bar = statusbar && !fullscreen;
        EXPECT_EQ(panel_item(*w, "menuBarPanel") != nullptr, has_menu_bar);
        QQuickItem* toolbar_item = panel_item(*w, "toolbarPanel");
        EXPECT_EQ(toolbar_item != nullptr, has_toolbar);
        EXPECT_EQ(panel_item(*w, "statusBarPanel") != nullptr, has_status_bar);
        if (toolbar_item) {
            // The full-screen button lives in the toolbar, so it is only checked when a toolbar
            // exists, and it must be present exactly in full screen.
            EXPECT_EQ(panel_item(*w, "fullscreenButtonPanel") != nullptr, fullscreen);
            EXPECT_EQ(toolbar_item->height(), 42);
            // The toolbar is a fixed 42 high and sits directly under the menu bar, or at the top
            // of the window when there is no menu bar.
            EXPECT_EQ(window_rect(toolbar_item).top(), has_menu_bar ? menu_bar_height : 0);
        }
        if (QQuickItem* status = panel_item(*w, "statusBarPanel")) {
            EXPECT_EQ(status->height(), status_bar_height);
            // The status bar's bottom edge lies on the window's bottom edge at 640.
            EXPECT_EQ(window_rect(status).bottom(), 640);
        }

        // The board fills what the bars leave. With flags 3 the board runs from menu bar height +
        // 42 down to 640 − status bar height. With flags 4 it runs from 42 down to 640.
        const double top = (has_menu_bar ? menu_bar_height : 0) + (has_toolbar ? 42 : 0);
        const double bottom = 640 - (has_status_bar ? status_bar_height : 0);
        EXPECT_EQ(window_rect(board), QRectF(0, top, 1024, bottom - top));
        // The board size reported to the shell must match the board item's own rectangle.
        EXPECT_EQ(w->board_width(), 1024);
        EXPECT_EQ(w->board_height(), bottom - top);
    }
}

// A QPointer turns null when its object is destroyed. This shows that full screen destroys the
// menu and status bar panels, and that leaving it builds new ones rather than bringing back the
// old ones.
TEST(MainWindowLayout, FullScreenMakesNewMenuAndStatusBars) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QPointer<QQuickItem> menu_bar = panel_item(*w, "menuBarPanel");
    QPointer<QQuickItem> status_bar = panel_item(*w, "statusBarPanel");
    ASSERT_TRUE(menu_bar && status_bar);
    w->set_is_fullscreen(true);
    settle(*w);
    EXPECT_FALSE(menu_bar);
    EXPECT_FALSE(status_bar);
    w->set_is_fullscreen(false);
    settle(*w);
    EXPECT_TRUE(panel_item(*w, "menuBarPanel"));
    EXPECT_TRUE(panel_item(*w, "statusBarPanel"));
}

// Each step writes the menu state directly and checks which overlays exist. An open menu of −1
// means none is open, so the submenu flag alone shows nothing. An open menu brings both the
// backdrop and the drop-down, and the submenu panel appears only when the submenu flag is also
// set.
TEST(MainWindowLayout, OverlaysFollowTheMenuStateAndTheDialogFlags) {
    auto w = show_window();
    ASSERT_TRUE(w);
    struct Step {
        int open_menu;
        bool submenu;
        bool backdrop, drop_down, submenu_panel;
    } steps[] = {
        {-1, false, false, false, false},
        {-1, true, false, false, false},
        {2, false, true, true, false},
        {2, true, true, true, true},
        {0, true, true, true, true},
    };
    for (const Step& s : steps) {
        // The window's QML properties are written by name here, the same way the QML side writes
        // them, instead of going through a typed setter.
        w->setProperty("openMenu", s.open_menu);
        w->setProperty("submenuOpen", s.submenu);
        settle(*w);
        EXPECT_EQ(panel_item(*w, "menuBackdropPanel") != nullptr, s.backdrop) << s.open_menu << s.submenu;
        EXPECT_EQ(panel_item(*w, "dropDownMenuPanel") != nullptr, s.drop_down) << s.open_menu << s.submenu;
        EXPECT_EQ(panel_item(*w, "subMenuPanel") != nullptr, s.submenu_panel) << s.open_menu << s.submenu;
    }

    // Each dialog covers the whole window; two at once stack in table order.
    w->set_show_message(true);
    w->set_show_select_game(true);
    settle(*w);
    QQuickItem* message = panel_item(*w, "messagePanel");
    QQuickItem* select = panel_item(*w, "selectGamePanel");
    ASSERT_TRUE(message && select);
    EXPECT_EQ(window_rect(message), QRectF(0, 0, 1024, 640));
    EXPECT_EQ(window_rect(select), QRectF(0, 0, 1024, 640));
    // The order of keyScope's children is what is checked for stacking. The select-game dialog
    // comes before the message, the submenu before the select-game dialog, and statistics before
    // shortcuts.
    QQuickItem* scope = find_item(*w, "keyScope");
    const QList<QQuickItem*> order = scope->childItems();
    EXPECT_LT(order.indexOf(find_item(*w, "selectGamePanel")), order.indexOf(find_item(*w, "messagePanel")));
    EXPECT_LT(order.indexOf(find_item(*w, "subMenuPanel")), order.indexOf(find_item(*w, "selectGamePanel")));
    EXPECT_LT(order.indexOf(find_item(*w, "statisticsPanel")), order.indexOf(find_item(*w, "shortcutsPanel")));
    // Statistics and shortcuts can also be shown at the same time, each in its own panel.
    w->set_show_statistics(true);
    w->set_show_shortcuts(true);
    settle(*w);
    EXPECT_TRUE(panel_item(*w, "statisticsPanel"));
    EXPECT_TRUE(panel_item(*w, "shortcutsPanel"));
}

// The game index is linked both ways between the window and the dialog's currentIndex. Every write
// below is read back without a settle, so the link is immediate in each direction.
TEST(MainWindowLayout, TheSelectGameDialogAndTheWindowShareTheIndex) {
    auto w = show_window();
    ASSERT_TRUE(w);
    w->set_game_names({"Aces Up", "Klondike", "Spider", "Yukon"});
    w->set_game_index(1);
    w->set_show_select_game(true);
    settle(*w);
    QQuickItem* dialog = panel_item(*w, "selectGamePanel");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("currentIndex").toInt(), 1);
    // All four names set on the window reach the dialog's games list.
    EXPECT_EQ(dialog->property("games").toStringList().size(), 4);

    dialog->setProperty("currentIndex", 3);  // a row clicked in the dialog
    EXPECT_EQ(w->game_index(), 3);
    // Key_Up takes the index from 3 to 2 through the window, and the dialog follows. So the
    // window-to-dialog link survives the dialog having written its own currentIndex.
    w->key_pressed(Qt::Key_Up, 0);  // and the keys still reach the dialog afterwards
    EXPECT_EQ(dialog->property("currentIndex").toInt(), 2);
    w->set_game_index(0);
    EXPECT_EQ(dialog->property("currentIndex").toInt(), 0);

    // A new opening starts from a new instance.
    QPointer<QQuickItem> first = dialog;
    w->set_show_select_game(false);
    settle(*w);
    // Hiding the dialog destroys its instance, so the next opening builds a fresh one with the
    // current index and names.
    EXPECT_FALSE(first);
}

// The window label is measured but never seen. It sits inside a clipping parent of size 0 × 0, yet
// it still has an implicit height, and that height is the menu text height the layout uses.
TEST(MainWindowLayout, TheWindowLabelIsHiddenButMeasuresTheMenuText) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* label = find_item(*w, "windowLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(w->menu_text_height(), label->implicitHeight());
    QQuickItem* clip = label->parentItem();
    EXPECT_TRUE(clip->clip());
    EXPECT_EQ(clip->size(), QSizeF(0, 0));
    // Inside the clip the label is centred across the 1024-wide window. For a label 200 wide, x is
    // (1024 − 200) / 2 = 412.
    EXPECT_EQ(label->x(), (1024 - label->width()) / 2);
}

} // namespace
