// The window's interface to the shell: initial values, change notification, handlers, the weak handle.
#include "window_harness.h"

#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

// Checks every value the window starts with and shows that the title property reaches the real
// QQuickWindow. That happens both at start and, after a settle, when the title changes.
TEST(MainWindowInterface, StartsWithTheInitialValues) {
    auto w = show_window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), "Brask Solitaire");
    EXPECT_EQ(w->window()->title(), "Brask Solitaire");
    EXPECT_FALSE(w->is_fullscreen());
    EXPECT_TRUE(w->show_toolbar());
    EXPECT_TRUE(w->show_statusbar());
    EXPECT_EQ(w->score(), "0");
    EXPECT_TRUE(w->score_visible());
    EXPECT_EQ(w->time(), "00:00:00");
    EXPECT_FALSE(w->undo_enabled());
    EXPECT_EQ(w->board_cursor(), brask::window::BoardCursor::Default);
    EXPECT_EQ(w->game_index(), 0);
    EXPECT_EQ(w->open_menu(), -1);
    EXPECT_FALSE(w->submenu_open());
    // The window cannot be made smaller than 400 × 320, and it comes with an icon.
    EXPECT_EQ(w->window()->minimumSize(), QSize(400, 320));
    EXPECT_FALSE(w->window()->icon().isNull());

    w->set_title("Klondike - Brask Solitaire");
    settle(*w);
    EXPECT_EQ(w->window()->title(), "Klondike - Brask Solitaire");
}

// Each setter compares the new value with the current one and emits its change signal only on a
// real change. Equal content counts as no change even when the object is a new one, as with the
// rebuilt menu model or a pixel-for-pixel copy of the image.
TEST(MainWindowInterface, WritingTheSameValueNotifiesNothing) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QSignalSpy time(w.get(), &MainWindow::timeChanged);
    QSignalSpy menus(w.get(), &MainWindow::menusChanged);
    QSignalSpy image(w.get(), &MainWindow::boardImageChanged);

    w->set_time("00:00:01");
    w->set_time("00:00:01");
    EXPECT_EQ(time.count(), 1);

    // The model holds one menu titled Game with a single entry.
    const QList<brask::window::Menu> model{{"Game", {{"Ctrl+N", "new-game", "New Game", {}, false, true}}}};
    w->set_menus(model);
    w->set_menus(model);  // an equal model rebuilt by the shell
    EXPECT_EQ(menus.count(), 1);
    // QML sees the menus as a list of maps, and each map carries the menu's title under the key
    // "title".
    EXPECT_EQ(w->property("menus").toList().at(0).toMap().value("title").toString(), "Game");

    QImage a(4, 4, QImage::Format_RGBA8888);
    a.fill(Qt::red);
    w->set_board_image(a);
    w->set_board_image(a.copy());
    EXPECT_EQ(image.count(), 1);
}

// Each handler slot holds one function. Installing again replaces the old one, so only the second
// handler hears the action.
TEST(MainWindowInterface, ASecondHandlerReplacesTheFirst) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QStringList seen;
    w->install_action_handler([&](const QString& id) { seen << "first " + id; });
    w->install_action_handler([&](const QString& id) { seen << "second " + id; });
    w->raise_action("hint");
    EXPECT_EQ(seen, QStringList{"second hint"});
}

TEST(MainWindowInterface, CallbacksWithoutHandlersDoNothing) {
    auto w = show_window();
    ASSERT_TRUE(w);
    // board-key answers false, so Control+A is not handled; the others simply raise nothing.
    EXPECT_FALSE(w->key_pressed(Qt::Key_A, Qt::ControlModifier));
    // Control+Z counts as handled even though no action handler is installed. Control+A is a board
    // key, and with no board handler its answer is false.
    EXPECT_TRUE(w->key_pressed(Qt::Key_Z, Qt::ControlModifier));
    w->raise_pointer_pressed(1, 2, 1, false);
    w->raise_select_game_response(true);
}

// Shows how key presses are mapped to handler calls. Control+Return becomes the board word
// "activate" with shift 0 and control 1. Control+Shift+A becomes "deselect-all". The board
// handler's boolean is passed back as key_pressed's result.
TEST(MainWindowInterface, KeysRaiseTheirCallbacks) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QStringList seen;
    bool board_answer = false;
    w->install_action_handler([&](const QString& id) { seen << "action " + id; });
    w->install_board_key_handler([&](const QString& word, bool shift, bool control) {
        seen << QString("board %1 %2 %3").arg(word).arg(shift).arg(control);
        return board_answer;
    });
    w->install_message_response_handler([&](const QString& id) { seen << "message " + id; });
    w->install_statistics_response_handler([&](bool reset) { seen << QString("statistics %1").arg(reset); });
    w->install_shortcuts_closed_handler([&] { seen << "shortcuts closed"; });
    w->install_select_game_response_handler(
        [&](bool accepted, int index) { seen << QString("select %1 %2").arg(accepted).arg(index); });

    EXPECT_FALSE(w->key_pressed(Qt::Key_Return, Qt::ControlModifier));
    board_answer = true;
    EXPECT_TRUE(w->key_pressed(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(seen, (QStringList{"board activate 0 1", "board deselect-all 1 1"}));

    seen.clear();
    // While the message is shown, Escape answers "dismiss" and keypad Enter answers "default".
    // Control+N is refused there and raises nothing.
    w->set_show_message(true);
    EXPECT_TRUE(w->key_pressed(Qt::Key_Escape, 0));
    EXPECT_TRUE(w->key_pressed(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_FALSE(w->key_pressed(Qt::Key_N, Qt::ControlModifier));
    w->set_show_statistics(true);
    // With statistics shown over the message, Return answers the statistics dialog with reset
    // false and does not reach the message.
    EXPECT_TRUE(w->key_pressed(Qt::Key_Return, 0));
    w->set_show_statistics(false);
    w->set_show_message(false);
    w->set_show_shortcuts(true);
    // With only shortcuts shown, Escape raises the shortcuts-closed callback.
    EXPECT_TRUE(w->key_pressed(Qt::Key_Escape, 0));
    EXPECT_EQ(seen, (QStringList{"message dismiss", "message default", "statistics 0", "shortcuts closed"}));
}

// While the select-game dialog is shown, Up and Down move the index and stop at both ends of the
// name list. Up from 0 stays at 0, and Down from 2 stays at 2 in a list of three. Escape answers
// false and Return answers true, each with the current index.
TEST(MainWindowInterface, SelectGameKeysMoveTheIndexWithinTheList) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QList<std::pair<bool, int>> answers;
    w->install_select_game_response_handler([&](bool a, int i) { answers.append({a, i}); });
    w->set_game_names({"Aces Up", "Klondike", "Spider"});
    w->set_show_select_game(true);

    EXPECT_TRUE(w->key_pressed(Qt::Key_Up, 0));
    EXPECT_EQ(w->game_index(), 0);
    w->set_game_index(1);  // the shell's value is where the keys start
    EXPECT_TRUE(w->key_pressed(Qt::Key_Down, 0));
    EXPECT_EQ(w->game_index(), 2);
    EXPECT_TRUE(w->key_pressed(Qt::Key_Down, 0));
    EXPECT_EQ(w->game_index(), 2);
    EXPECT_TRUE(w->key_pressed(Qt::Key_Escape, 0));
    EXPECT_TRUE(w->key_pressed(Qt::Key_Return, 0));
    EXPECT_EQ(answers, (QList<std::pair<bool, int>>{{false, 2}, {true, 2}}));
}

// With menu 2 and its submenu open, Left is refused and never reaches the board handler. Control+Z
// still runs "undo" and leaves the menu where it was. Escape closes the menu and the submenu and
// raises nothing.
TEST(MainWindowInterface, EscapeClosesTheOpenMenuAndControlShortcutsKeepItOpen) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QStringList seen;
    w->install_action_handler([&](const QString& id) { seen << id; });
    w->install_board_key_handler([&](const QString& word, bool, bool) {
        seen << word;
        return true;
    });
    ASSERT_TRUE(w->setProperty("openMenu", 2));
    ASSERT_TRUE(w->setProperty("submenuOpen", true));
    EXPECT_FALSE(w->key_pressed(Qt::Key_Left, 0));
    EXPECT_TRUE(w->key_pressed(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(w->open_menu(), 2);
    EXPECT_TRUE(w->key_pressed(Qt::Key_Escape, 0));
    EXPECT_EQ(w->open_menu(), -1);
    EXPECT_FALSE(w->submenu_open());
    EXPECT_EQ(seen, QStringList{"undo"});
}

TEST(MainWindowInterface, ReplacingAHandlerWhileItRunsIsFatal) {
    // The threadsafe style starts the death test in a fresh run of the test binary instead of
    // forking a process that has several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the application runs threads of its own
    // The callback's body installs a new function, so the install happens while raise is still
    // running the old one. The process must then die with the given message.
    EXPECT_DEATH(
        {
            brask::window::Callback<void()> callback;
            callback.install([&] { callback.install([] {}); });
            callback.raise();
        },
        "replaced while the callback ran");
}

// The weak handle gives back the window only on the thread that owns it. On any other thread, and
// after the window is destroyed, it gives null.
TEST(MainWindowInterface, TheWeakHandleYieldsTheWindowOnlyOnItsThread) {
    auto w = show_window();
    ASSERT_TRUE(w);
    const brask::window::WeakHandle handle = w->weak_handle();
    EXPECT_EQ(handle.upgrade(), w.get());

    // The pointer starts as the window, so reading null afterwards proves that the other thread's
    // upgrade ran and returned null.
    MainWindow* elsewhere = w.get();
    std::unique_ptr<QThread> thread(QThread::create([&] { elsewhere = handle.upgrade(); }));
    thread->start();
    thread->wait();
    EXPECT_EQ(elsewhere, nullptr);

    w.reset();
    EXPECT_EQ(handle.upgrade(), nullptr);
}

// Leaving full screen returns the window to the state it had before entering it.
TEST(MainWindowInterface, LeavingFullScreenRestoresThePreviousState) {
    const struct {
        const char* name;
        Qt::WindowStates before;
    } cases[] = {{"normal", Qt::WindowNoState}, {"maximised", Qt::WindowMaximized}};
    // Each case starts from a new window in the given state. It goes into full screen and back
    // through set_fullscreen, and the result is checked against the QQuickWindow's own window
    // states.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = show_window();
        ASSERT_TRUE(w);
        w->window()->setWindowStates(c.before);
        settle(*w);
        w->set_fullscreen(true);
        settle(*w);
        EXPECT_TRUE(w->window()->windowStates() & Qt::WindowFullScreen);
        w->set_fullscreen(false);
        settle(*w);
        // The states must equal exactly what they were before. A maximised window comes back
        // maximised, not normal.
        EXPECT_EQ(w->window()->windowStates(), c.before);
    }
}

} // namespace
