// The five menus and the two submenus as the shell publishes them, compared whole for a few states.
#include "app/actions.h"
#include "app/menu_model.h"
#include "app/refresh.h"
#include "shell_fixture.h"

#include "brask_card_themes.h"

namespace brask::app {
namespace {

using testing::ShellTest;
using window::Menu;
using window::MenuEntry;
using Kind = window::MenuEntryKind;

// MenuEntry is built from shortcut, id, title, kind, checked and enabled in that order; these
// helpers fix the kind and the fields it doesn't use, so the tables below read like the menus.
MenuEntry plain(const QString& id, const QString& title, const QString& shortcut, bool enabled) {
    return {shortcut, id, title, Kind::Plain, false, enabled};
}
// Check rows are always enabled; only their checked state varies.
MenuEntry check(const QString& id, const QString& title, const QString& shortcut, bool checked) {
    return {shortcut, id, title, Kind::Check, checked, true};
}
MenuEntry radio(const QString& id, const QString& title, bool checked) { return {{}, id, title, Kind::Radio, checked, true}; }
MenuEntry sub(const QString& id, const QString& title, bool enabled) { return {{}, id, title, Kind::Submenu, false, enabled}; }
// A separator has no id or title and is neither checked nor enabled.
MenuEntry line() { return {{}, {}, {}, Kind::Separator, false, false}; }

// The defaults describe a fresh game with default settings: not started, nothing to undo or redo,
// Deal and Hint on, a non-empty recent list, toolbar, statusbar and sound shown.
struct Flags {
    bool started = false, undo = false, redo = false, deal = true, hint = true, recent = true;
    bool fullscreen = false, toolbar = true, statusbar = true, click_to_move = false, sound = true;
};

// The fourth menu is titled with the game's name and holds its option rows; the Help menu's second
// entry names the game as well.
QList<Menu> expected_menus(const QString& game, const QList<MenuEntry>& options, const Flags& f) {
    return {
        {"Game",
         {plain("new-game", "New Game", "Ctrl+N", true), plain("restart", "Restart", "", f.started),
          plain("statistics", "Statistics", "", true),
          plain("select-game", QStringLiteral("Select Game\u2026"), "Ctrl+O", true),
          sub("recent", "Recently Played", f.recent), line(), plain("close", "Close", "Ctrl+W", true)}},
        {"View",
         {check("fullscreen", "Fullscreen", "F11", f.fullscreen), check("toggle-toolbar", "Toolbar", "", f.toolbar),
          check("toggle-statusbar", "Statusbar", "", f.statusbar), line(), sub("card-style", "Card Style", true)}},
        {"Control",
         {plain("undo", "Undo Move", "Ctrl+Z", f.undo), plain("redo", "Redo Move", "Shift+Ctrl+Z", f.redo),
          plain("deal", "Deal", "Ctrl+D", f.deal), plain("hint", "Hint", "Ctrl+H", f.hint), line(),
          check("toggle-click-to-move", "Click to Move", "", f.click_to_move),
          check("toggle-sound", "Sound", "", f.sound)}},
        {game, options},
        {"Help",
         {plain("help", "Contents", "F1", true), plain("help-game", "Help on " + game, "Shift+F1", true),
          plain("shortcuts", "Keyboard Shortcuts", "Ctrl+?", true), line(), plain("about", "About", "", true)}},
    };
}

// flags is four '0' or '1' characters, one per radio in order: "1010" checks "Deal one card" and
// "Unlimited passes".
QList<MenuEntry> klondike_options(const char* flags) {
    return {radio("option:0", "Deal one card", flags[0] == '1'), radio("option:1", "Deal three cards", flags[1] == '1'),
            radio("option:2", "Unlimited passes", flags[2] == '1'), radio("option:3", "Three passes", flags[3] == '1')};
}

class MenuModelTest : public ShellTest {};

TEST_F(MenuModelTest, KlondikeRightAfterStartAndAfterAMove) {
    // No game line is given, so Klondike is started; click to move is on and sound is off.
    start("recent-games=spider,no-such-game\nclick-to-move=true\nsound=false\n");
    Flags f;
    f.click_to_move = true;
    f.sound = false;
    // Deal's state is read back from the window rather than fixed, and is read again after each
    // change.
    f.deal = window->deal_enabled();
    EXPECT_EQ(window->menus(), expected_menus("Klondike", klondike_options("1010"), f));
    // The started game leads the recent list; an unknown id still gets a row, titled from its id
    // ("no-such-game" becomes "No Such Game").
    EXPECT_EQ(window->recent_games(),
              (QList<MenuEntry>{plain("game:klondike", "Klondike", "", true), plain("game:spider", "Spider", "", true),
                                plain("game:no-such-game", "No Such Game", "", true)}));

    // A move: undo and restart come alive; after an undo, redo too.
    {
        // The borrow is held only inside this block, so it ends before sync_ui reads the state.
        auto state = context->state.borrow_mut();
        // One recorded and committed move fills the undo stack, and the started clock enables
        // Restart.
        state->game.record_snapshot();
        state->game.commit();
        state->game.start_clock();
    }
    sync_ui(*context);
    f.started = f.undo = true;
    EXPECT_EQ(window->menus(), expected_menus("Klondike", klondike_options("1010"), f));
    // Undo moves the step to the redo side: Undo goes off and Redo comes on.
    dispatch_action(*context, "undo");
    f.undo = false;
    f.redo = true;
    f.deal = window->deal_enabled();
    EXPECT_EQ(window->menus(), expected_menus("Klondike", klondike_options("1010"), f));

    // A view change and a won game.
    dispatch_action(*context, "fullscreen");
    dispatch_action(*context, "toggle-toolbar");
    // A won game, once synced, turns Hint off; the two dispatched actions flip the Fullscreen and
    // Toolbar checks.
    context->state.borrow_mut()->game.state = engine::GameState::Won;
    sync_ui(*context);
    f.fullscreen = true;
    f.toolbar = false;
    f.hint = false;
    EXPECT_EQ(window->menus(), expected_menus("Klondike", klondike_options("1010"), f));
}

TEST_F(MenuModelTest, AGameWithoutOptionsAndTheRecentList) {
    // Six games are listed but five are published: freecell moves to the front without a
    // duplicate, and saratoga drops off the end.
    start("game=freecell\nrecent-games=klondike,freecell,spider,osmosis,peek,saratoga\n");
    Flags f;
    f.deal = window->deal_enabled();
    // A game without options gets one disabled "No options" row with an empty id.
    EXPECT_EQ(window->menus(), expected_menus("Freecell", {plain("", "No options", "", false)}, f));
    QStringList ids;
    for (const MenuEntry& e : window->recent_games()) ids.append(e.id);
    EXPECT_EQ(ids, (QStringList{"game:freecell", "game:klondike", "game:spider", "game:osmosis", "game:peek"}));

    // Start-up always remembers the game; an empty list would disable the submenu.
    context->state.borrow_mut()->recent_games.clear();
    sync_ui(*context);
    f.recent = false;
    EXPECT_EQ(window->menus(), expected_menus("Freecell", {plain("", "No options", "", false)}, f));
    EXPECT_TRUE(window->recent_games().isEmpty());
}

TEST_F(MenuModelTest, CardStylesFollowTheThemeTableAndCheckTheThemeInUse) {
    // The style list matches the embedded theme table in size and order; each id is "theme:" plus
    // the file name, and titles turn "_" and "-" into spaces ("anglo_poker" gives "Anglo Poker").
    start("card-theme=pixel.svgz\n");
    const QList<MenuEntry> styles = window->card_styles();
    const auto files = embedded::card_themes().files();
    ASSERT_EQ(styles.size(), static_cast<qsizetype>(files.size()));
    ASSERT_EQ(styles.size(), 26);
    EXPECT_EQ(styles.front(), radio("theme:adler.svgz", "Adler", false));
    EXPECT_EQ(styles.at(1), radio("theme:anglo.svgz", "Anglo", false));
    EXPECT_EQ(styles.at(2), radio("theme:anglo_poker.svgz", "Anglo Poker", false));
    EXPECT_EQ(styles.at(22), radio("theme:swiss-XVII.svgz", "Swiss XVII", false));
    EXPECT_EQ(styles.back(), radio(QStringLiteral("theme:\u0410\u0442\u043b\u0430\u0441\u043d\u044b\u0435.svgz"),
                                   QStringLiteral("\u0410\u0442\u043b\u0430\u0441\u043d\u044b\u0435"), false));
    // Exactly one style is checked: row 19, the theme named in the settings.
    int checked = 0;
    for (const MenuEntry& e : styles) checked += e.checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(styles.at(19).checked);
    EXPECT_EQ(styles.at(19).id, "theme:pixel.svgz");
}

TEST(MenuModel, OptionRowsAreChecksOrRadiosNumberedFromZero) {
    // An empty option list gives the same disabled placeholder row as a game without options.
    EXPECT_EQ(option_menu_entries({}), (QList<MenuEntry>{plain("", "No options", "", false)}));
    // An option whose second field is empty becomes a check row and one with a value becomes a
    // radio; ids count from option:0 in list order.
    const std::vector<engine::GameOption> options = {{"Fast", std::nullopt, true}, {"A", 3u, false}, {"B", 3u, true}};
    EXPECT_EQ(option_menu_entries(options),
              (QList<MenuEntry>{check("option:0", "Fast", "", true), radio("option:1", "A", false),
                                radio("option:2", "B", true)}));
}

} // namespace
} // namespace brask::app
