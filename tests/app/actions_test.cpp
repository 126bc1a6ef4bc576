// The action table: each action's effect on the game, the settings and the window's properties.
#include "app/actions.h"
#include "app/board_input.h"
#include "app/dialogs.h"
#include "app/refresh.h"
#include "shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QQuickWindow>

namespace brask::app {
namespace {

using testing::ShellTest;
using testing::suit_run;


// Index of the stock in the board's slots, read by the deal case below.
constexpr std::size_t stock = 0;

class ActionTest : public ShellTest {
protected:
    // The 800 by 560 board is the size the game-switch case expects of the new picture; since
    // properties notify only on change, board_pictures counts new board pictures, not redraw
    // requests.
    void SetUp() override {
        start();
        resize_board(800, 560);
        QObject::connect(window.get(), &window::MainWindow::boardImageChanged, [this] { ++board_pictures; });
    }

    // Rows are addressed by position: menu 1 row 0 is full screen, rows 1 and 2 the bar toggles,
    // menu 2 rows 5 and 6 click-to-move and sound, and menu 3 holds the current game's options, so
    // reordering a menu breaks these checks.
    window::MenuEntry entry(int menu, int row) { return window->menus().at(menu).entries.at(row); }

    // Everything on the foundations, so the game is won.
    void win() {
        // Slots 2 to 5 receive suit_run(0) to suit_run(3), and the state is then set to Won
        // directly instead of being reached by moves.
        set_cards({{2, suit_run(0)}, {3, suit_run(1)}, {4, suit_run(2)}, {5, suit_run(3)}});
        auto state = context->state.borrow_mut();
        state->game.start_clock();
        state->game.state = engine::GameState::Won;
    }

    int board_pictures = 0;
};

// Each row names the action, the settings key, the menu row, a reader of the window property (null
// for toggles with none) and a reader of the app state.
TEST_F(ActionTest, ViewTogglesFlipTheirFlagStoreItAndShowIt) {
    const struct {
        const char* id;
        const char* key;
        int menu, row;
        bool (*shown)(const window::MainWindow&);
        bool (*held)(const AppState&);
    } toggles[] = {
        {"toggle-toolbar", "show-toolbar", 1, 1, [](const window::MainWindow& w) { return w.show_toolbar(); },
         [](const AppState& s) { return s.show_toolbar; }},
        {"toggle-statusbar", "show-statusbar", 1, 2,
         [](const window::MainWindow& w) { return w.show_statusbar(); },
         [](const AppState& s) { return s.show_statusbar; }},
        {"toggle-sound", "sound", 2, 6, nullptr, [](const AppState& s) { return s.sound; }},
        {"toggle-click-to-move", "click-to-move", 2, 5, nullptr,
         [](const AppState& s) { return s.board_view.click_to_move_mode; }},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.id);
        const bool before = t.held(*context->state.borrow());
        // Going to the opposite value and back leaves every toggle as found, so the rows do not
        // depend on each other's order.
        for (const bool on : {!before, before}) {
            dispatch_action(*context, t.id);
            EXPECT_EQ(t.held(*context->state.borrow()), on);
            EXPECT_EQ(setting(t.key), on ? "true" : "false");
            // Checks the settings text itself for key=value, not only the in-memory setting.
            EXPECT_NE(env.read_settings().find(std::string(t.key) + "=" + (on ? "true" : "false")),
                      std::string::npos);
            EXPECT_EQ(entry(t.menu, t.row).checked, on);
            if (t.shown != nullptr) {
                EXPECT_EQ(t.shown(*window), on);
            }
        }
    }
}

// Switching Click to Move off drops a selected card's highlight from the picture at once.
TEST_F(ActionTest, ClickToMoveOffRedrawsWithoutTheSelection) {
    // Turned on first so that a press and release on a card leaves a selection to lose.
    dispatch_action(*context, "toggle-click-to-move");
    const QPointF top = slot_point(9);  // a tableau pile's face-up top card
    press(top);
    release(top);
    ASSERT_TRUE(view_state(context->state.borrow()->board_view).selection);
    // Counted from here, so exactly one new picture belongs to switching the mode off.
    board_pictures = 0;
    dispatch_action(*context, "toggle-click-to-move");
    EXPECT_FALSE(view_state(context->state.borrow()->board_view).selection);
    EXPECT_EQ(board_pictures, 1);

    // With nothing selected the switch changes no picture.
    dispatch_action(*context, "toggle-click-to-move");
    EXPECT_EQ(board_pictures, 1);
}

TEST_F(ActionTest, FullscreenTwiceReturnsAndIsNeverStored) {
    // The whole settings text is kept, so full screen must leave no trace in it after two
    // switches.
    const std::string stored = env.read_settings();
    dispatch_action(*context, "fullscreen");
    EXPECT_TRUE(context->state.borrow()->fullscreen);
    EXPECT_TRUE(window->is_fullscreen());
    EXPECT_TRUE(entry(1, 0).checked);
    // Both the property and the real window's visibility are checked, since set_is_fullscreen and
    // set_fullscreen are separate.
    EXPECT_EQ(window->window()->visibility(), QWindow::FullScreen);
    dispatch_action(*context, "fullscreen");
    EXPECT_FALSE(window->is_fullscreen());
    EXPECT_FALSE(entry(1, 0).checked);
    EXPECT_NE(window->window()->visibility(), QWindow::FullScreen);
    EXPECT_EQ(env.read_settings(), stored);
}

TEST_F(ActionTest, DialogActionsOpenTheirDialogAndBlockFurtherActions) {
    const struct {
        const char* id;
        OpenDialog kind;
        bool (*shown)(const window::MainWindow&);
    } dialogs[] = {
        {"select-game", OpenDialog::SelectGame, [](const window::MainWindow& w) { return w.show_select_game(); }},
        {"statistics", OpenDialog::Statistics, [](const window::MainWindow& w) { return w.show_statistics(); }},
        {"shortcuts", OpenDialog::Shortcuts, [](const window::MainWindow& w) { return w.show_shortcuts(); }},
        {"about", OpenDialog::About, [](const window::MainWindow& w) { return w.show_message(); }},
        {"hint", OpenDialog::Hint, [](const window::MainWindow& w) { return w.show_message(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.id);
        dispatch_action(*context, d.id);
        EXPECT_EQ(open_dialog(), d.kind);
        EXPECT_TRUE(d.shown(*window));
        const std::uint64_t before = seed();
        // While the dialog is open neither action takes effect: the seed is the same and the
        // toolbar, shown at start, stays shown.
        dispatch_action(*context, "new-game");  // ignored while the dialog is open
        dispatch_action(*context, "toggle-toolbar");
        EXPECT_EQ(seed(), before);
        EXPECT_TRUE(window->show_toolbar());
        // Closed before the next row, which would otherwise find its own action blocked.
        hide_dialogs(*context);
    }
}

TEST_F(ActionTest, AboutNamesTheProgramItsVersionAndLicence) {
    dispatch_action(*context, "about");
    const QString text = window->message_text();
    EXPECT_TRUE(text.startsWith("Brask Solitaire 0.5.0\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Copyright \u00a9")));
    EXPECT_TRUE(text.contains("GNU General Public License"));
    EXPECT_TRUE(text.contains("version 3 of the License, or (at your option) any later version"));
    // QList equality is ordered, so Credits must come before Close.
    EXPECT_EQ(window->message_buttons(), (QList<window::MessageButton>{{"credits", "Credits"}, {"close", "Close"}}));
}

TEST_F(ActionTest, HintStartsTheClockAndDoesNothingOnAWonGame) {
    // Before the hint the game has not started, so Restart is still off.
    EXPECT_FALSE(window->restart_enabled());
    dispatch_action(*context, "hint");
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::Running);
    EXPECT_EQ(open_dialog(), OpenDialog::Hint);
    EXPECT_FALSE(window->message_text().isEmpty());
    EXPECT_EQ(window->message_buttons(), (QList<window::MessageButton>{{"ok", "OK"}}));
    EXPECT_TRUE(window->restart_enabled());  // the window was synced before the message
    hide_dialogs(*context);

    // Started by the hint, the game counts as played at the next deal.
    dispatch_action(*context, "new-game");
    // After the hint-started game is dealt away, the second of the four stored figures is 1.
    EXPECT_EQ(setting("klondike.statistics"), "0,1,0,0");

    win();
    sync_ui(*context);
    // On a won game menu 2 row 3 is disabled, and the action itself also opens nothing.
    EXPECT_FALSE(entry(2, 3).enabled);
    dispatch_action(*context, "hint");
    EXPECT_EQ(open_dialog(), OpenDialog::None);
    EXPECT_FALSE(window->show_message());
}

TEST_F(ActionTest, DealTurnsTheStockOnlyWhenThereIsSomethingToDeal) {
    dispatch_action(*context, "game:spider");  // Spider deals a row from its stock
    ASSERT_TRUE(window->deal_enabled());
    const std::size_t stock_cards = context->state.borrow()->game.board.slots[stock].cards.size();
    board_pictures = 0;
    dispatch_action(*context, "deal");
    {
        const auto state = context->state.borrow();
        EXPECT_LT(state->game.board.slots[stock].cards.size(), stock_cards);
        // One undo entry: the deal can be taken back, and Undo is enabled.
        EXPECT_EQ(state->game.undo_stack.size(), 1u);
        EXPECT_EQ(state->game.state, engine::GameState::Running);
    }
    EXPECT_EQ(board_pictures, 1);
    EXPECT_TRUE(window->undo_enabled());

    // With dealable cleared the deal is refused before anything changes.
    context->state.borrow_mut()->game.dealable = false;
    board_pictures = 0;
    dispatch_action(*context, "deal");
    EXPECT_EQ(context->state.borrow()->game.undo_stack.size(), 1u);
    EXPECT_EQ(board_pictures, 0);  // not even a redraw
}

TEST_F(ActionTest, GameSwitchesLoadAndBookOrReportTheFailure) {
    // The current game's own name does nothing, not even a new deal.
    const std::uint64_t before = seed();
    // The name of the current game is matched first and ignored, so no new seed is drawn.
    dispatch_action(*context, "game:klondike");
    EXPECT_EQ(seed(), before);

    // A name that is no embedded game: the message, and the game goes on.
    context->state.borrow_mut()->game.start_clock();
    dispatch_action(*context, "game:no_such-game");
    EXPECT_EQ(open_dialog(), OpenDialog::Error);
    // The id's words become the title: "no_such-game" reads "No Such Game", and the text being
    // longer than the heading shows a reason follows it.
    EXPECT_TRUE(window->message_text().startsWith("No Such Game could not be loaded.\n\n"))
        << window->message_text().toStdString();
    EXPECT_GT(window->message_text().size(), QString("No Such Game could not be loaded.\n\n").size());
    EXPECT_EQ(window->message_buttons(), (QList<window::MessageButton>{{"close", "Close"}}));
    EXPECT_EQ(game_name(), "klondike");
    // The failed switch books nothing, even though the clock was started.
    EXPECT_EQ(setting("klondike.statistics"), "<missing>");
    hide_dialogs(*context);

    // A real game: the started game left behind is booked, the new one is remembered and shown.
    dispatch_action(*context, "game:freecell");
    EXPECT_EQ(game_name(), "freecell");
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::NotStarted);
    EXPECT_EQ(setting("klondike.statistics"), "0,1,0,0");
    EXPECT_EQ(setting("game"), "freecell");
    // Recent games list the new game first, then the one left.
    EXPECT_EQ(setting("recent-games"), "freecell,klondike");
    EXPECT_EQ(window->title(), QStringLiteral("Brask Solitaire \u2014 Freecell"));
    EXPECT_EQ(window->menus().at(3).title, "Freecell");
    EXPECT_EQ(window->recent_games().size(), 2);
    // The new game's board is drawn at once, at the size set in SetUp.
    EXPECT_EQ(window->board_image().size(), QSize(800, 560));
}

TEST_F(ActionTest, ThemesChangeTheCardsAndAFailedThemeKeepsTheOld) {
    const auto checked_theme = [this] {
        QStringList ids;
        for (const window::MenuEntry& e : window->card_styles())
            if (e.checked) ids.append(e.id);
        return ids;
    };
    EXPECT_EQ(checked_theme(), QStringList{"theme:anglo.svgz"});
    board_pictures = 0;
    dispatch_action(*context, "theme:pixel.svgz");
    EXPECT_EQ(context->state.borrow()->theme.name(), "pixel.svgz");
    EXPECT_EQ(setting("card-theme"), "pixel.svgz");
    EXPECT_EQ(checked_theme(), QStringList{"theme:pixel.svgz"});
    EXPECT_EQ(board_pictures, 1);

    // A missing file, an empty name and a name differing only in case all fail without an error
    // dialog and leave theme, setting and check mark as they were.
    for (const char* id : {"theme:nothing.svgz", "theme:", "theme:PIXEL.svgz"}) {
        dispatch_action(*context, id);
        EXPECT_EQ(context->state.borrow()->theme.name(), "pixel.svgz") << id;
        EXPECT_EQ(setting("card-theme"), "pixel.svgz");
        EXPECT_EQ(checked_theme(), QStringList{"theme:pixel.svgz"});
        EXPECT_EQ(open_dialog(), OpenDialog::None);
    }
}

TEST_F(ActionTest, OptionArgumentsChooseOnlyAValidIndex) {
    // Klondike: "Deal one card" / "Deal three cards", then "Unlimited passes" / "Three passes".
    const auto flags = [this] {
        std::string out;
        for (const engine::GameOption& o : context->state.borrow_mut()->game.get_options()) out += o.value ? '1' : '0';
        return out;
    };
    // Four options: each flag reads 1 for on, so one card and unlimited passes are chosen at
    // start.
    ASSERT_EQ(flags(), "1010");
    // Each id fails: a sign other than one plus, no digits, a space, a decimal point, the 64-bit
    // overflow, or 4, which parses but names no option of the four.
    for (const char* id : {"option:-1", "option:x", "option:", "option:4", "option:18446744073709551616",
                           "option: 1", "option:1.0"}) {
        const std::uint64_t before = seed();
        dispatch_action(*context, id);
        EXPECT_EQ(flags(), "1010") << id;
        EXPECT_EQ(seed(), before) << id;
        EXPECT_EQ(setting("klondike.options"), "<missing>") << id;
    }

    // "+1" picks "Deal three cards": its group's other entry goes off, the flags are stored, a new deal.
    context->state.borrow_mut()->game.start_clock();
    const std::uint64_t before = seed();
    dispatch_action(*context, "option:+1");
    EXPECT_EQ(flags(), "0110");
    EXPECT_EQ(setting("klondike.options"), "0,1,1,0");
    EXPECT_NE(seed(), before);
    EXPECT_EQ(setting("klondike.statistics"), "0,1,0,0");  // the game left behind is booked
    // The entry's id stays "option:1", so the plus is only accepted on input.
    EXPECT_EQ(entry(3, 1), (window::MenuEntry{"", "option:1", "Deal three cards", window::MenuEntryKind::Radio,
                                              true, true}));

    // The checked radio entry changes nothing.
    const std::uint64_t dealt = seed();
    dispatch_action(*context, "option:1");
    EXPECT_EQ(flags(), "0110");
    EXPECT_EQ(seed(), dealt);

    // The other group is independent.
    dispatch_action(*context, "option:3");
    EXPECT_EQ(flags(), "0101");
    EXPECT_EQ(setting("klondike.options"), "0,1,0,1");
}

TEST_F(ActionTest, ACheckOptionFlipsEachTimeAndDealsEachTime) {
    dispatch_action(*context, "game:osmosis");
    ASSERT_EQ(game_name(), "osmosis");
    // The loop flips the check option twice, each time drawing a new seed, and ends at the first
    // value.
    const bool first = context->state.borrow_mut()->game.get_options().at(0).value;
    std::uint64_t before = seed();
    for (const bool value : {!first, first}) {
        dispatch_action(*context, "option:0");
        EXPECT_EQ(context->state.borrow_mut()->game.get_options().at(0).value, value);
        EXPECT_EQ(setting("osmosis.options"), value ? "1" : "0");
        EXPECT_NE(seed(), before);
        EXPECT_EQ(entry(3, 0).checked, value);
        EXPECT_EQ(entry(3, 0).kind, window::MenuEntryKind::Check);
        before = seed();
    }
}

TEST_F(ActionTest, HelpWritesThePageOfItsTopicOrReportsTheFailure) {
    // fake_opener gives the folder the help pages are written to; help-game writes the page named
    // after the current game, klondike.
    const QString folder = fake_opener();
    dispatch_action(*context, "help");
    dispatch_action(*context, "help-game");
    EXPECT_TRUE(QFile::exists(folder + "index.html"));
    EXPECT_TRUE(QFile::exists(folder + "klondike.html"));
    EXPECT_EQ(open_dialog(), OpenDialog::None);

    // A file where the folder should be: the page cannot be written.
    QDir(env.root() + "/localappdata").removeRecursively();
    QFile blocker(env.root() + "/localappdata");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dispatch_action(*context, "help");
    EXPECT_EQ(open_dialog(), OpenDialog::Error);
    EXPECT_TRUE(window->message_text().startsWith("The help could not be opened.\n\n"));
    EXPECT_EQ(window->message_buttons(), (QList<window::MessageButton>{{"close", "Close"}}));
}

TEST_F(ActionTest, UnknownIdsAndSubmenuIdsDoNothing) {
    const std::string stored = env.read_settings();
    const std::uint64_t before = seed();
    board_pictures = 0;
    // Submenu ids, an empty id, case or space variants, a wrong prefix and a prefix without its
    // colon all match no action.
    for (const char* id : {"recent", "card-style", "", "New-Game", "new-game ", "games:klondike", "option"}) {
        dispatch_action(*context, id);
    }
    EXPECT_EQ(seed(), before);
    EXPECT_EQ(board_pictures, 0);
    EXPECT_EQ(open_dialog(), OpenDialog::None);
    // Besides seed, picture and dialog, the stored settings stay byte for byte the same.
    EXPECT_EQ(env.read_settings(), stored);
}

} // namespace
} // namespace brask::app
