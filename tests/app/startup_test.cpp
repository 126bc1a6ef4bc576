/*
 * Runs the application's startup through ShellTest's start, which takes optional settings text and
 * command-line arguments, then checks the resulting state, the saved settings file and the main
 * window. Cases cover no settings, restored choices, unknown game and theme names, a corrupt file
 * and the input-log flag. load_game and parse_recent_games are also tested directly. State is read
 * through context->state with borrow or borrow_mut.
 */
#include "app/game_loading.h"
#include "engine/catalog.h"
#include "shell_fixture.h"

#include <QFile>
#include <QSize>
#include <QFileInfo>

namespace brask::app {
namespace {

using testing::ShellTest;

TEST_F(ShellTest, WithoutSettingsTheDefaultsStartAndAreSaved) {
    start();
    {
        const auto state = context->state.borrow();
        EXPECT_EQ(state->game.rules.name(), "klondike");
        EXPECT_EQ(state->theme.name(), "anglo.svgz");
        EXPECT_TRUE(state->show_toolbar);
        EXPECT_TRUE(state->show_statusbar);
        EXPECT_TRUE(state->sound);
        EXPECT_FALSE(state->fullscreen);
        EXPECT_FALSE(state->board_view.click_to_move_mode);
        EXPECT_EQ(state->game.state, engine::GameState::NotStarted);
        EXPECT_EQ(state->open_dialog, OpenDialog::None);
        EXPECT_EQ(state->recent_games, std::vector<std::string>{"klondike"});
    }
    // Only the game and the recent list are written on a first start; the theme and display
    // choices stay at their defaults without a key.
    EXPECT_EQ(env.read_settings(), "game=klondike\nrecent-games=klondike\n");
    EXPECT_EQ(window->title(), QString::fromUtf8("Brask Solitaire \u2014 Klondike"));
    EXPECT_EQ(window->time(), "00:00:00");
    EXPECT_FALSE(window->undo_enabled());
    EXPECT_FALSE(window->restart_enabled());
    EXPECT_TRUE(window->show_toolbar());
    EXPECT_EQ(context->games.size(), engine::sorted_game_list().size());
    // Without --log-input no input log file is created.
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/appdata/brask-solitaire/input-log.txt"));
}

TEST_F(ShellTest, StartUpDrawsTheBoardOnceAndLeavesNoResizeToSettle) {
    start();
    int pictures = 0;
    // Counting starts after start() returns, so only pictures drawn while pump() runs are counted.
    QObject::connect(window.get(), &window::MainWindow::boardImageChanged, [&pictures] { ++pictures; });
    pump();
    // The window reports the board's width and height apart; the first report draws it, the second finds
    // it drawn, and the cards were rendered at their size at once, so there is nothing to render again.
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(window->board_image().size(),
              QSize(qRound(window->board_width()), qRound(window->board_height())));
    // An active resize timer would mean another redraw was still pending.
    EXPECT_FALSE(context->resize_timer.isActive());
}

TEST_F(ShellTest, SavedChoicesAreRestored) {
    // "yes" and "TRUE" are not accepted, so the toolbar and sound end up off. The stray zz key
    // tests that keys the app does not use survive a save.
    start("card-theme=anglo.svgz\nclick-to-move=true\nshow-toolbar=yes\nshow-statusbar=false\nsound=TRUE\n"
          "klondike.options=0,1,0,1\nrecent-games=,spider,,freecell,a,b,c,d,\nzz=kept\n");
    auto state = context->state.borrow_mut();
    EXPECT_TRUE(state->board_view.click_to_move_mode);
    EXPECT_FALSE(state->show_toolbar);    // only "true" is on
    EXPECT_FALSE(state->show_statusbar);
    EXPECT_FALSE(state->sound);
    // Klondike's stored options (deal three, three passes) reach the script before the deal.
    std::vector<bool> values;
    for (const engine::GameOption& option : state->game.get_options())
        values.push_back(option.value);
    EXPECT_EQ(values, (std::vector<bool>{false, true, false, true}));
    // The second and fourth options come from the stored 0,1,0,1, and the script turns them into
    // this status before dealing.
    EXPECT_EQ(state->game.board.status, "Redeals left: 2");
    // The current game goes in front; empty pieces are dropped and the list is cut to five.
    EXPECT_EQ(state->recent_games, (std::vector<std::string>{"klondike", "spider", "freecell", "a", "b"}));
    EXPECT_EQ(*state->settings.get("recent-games"), "klondike,spider,freecell,a,b");
    EXPECT_EQ(*state->settings.get("zz"), "kept");
    EXPECT_FALSE(window->show_toolbar());
    EXPECT_FALSE(window->show_statusbar());
}

TEST_F(ShellTest, UnknownGameAndThemeGiveWayToTheDefaults) {
    start("card-theme=no-such-theme.svgz\ngame=no-such-game\nklondike.options=1,0\n");
    auto state = context->state.borrow_mut();
    EXPECT_EQ(state->theme.name(), "anglo.svgz");
    // The unknown theme and game fall back to anglo.svgz and klondike.
    EXPECT_EQ(state->game.rules.name(), "klondike");
    // The theme setting keeps its unusable name; the game name is replaced at once.
    EXPECT_EQ(*state->settings.get("card-theme"), "no-such-theme.svgz");
    EXPECT_EQ(*state->settings.get("game"), "klondike");
    EXPECT_EQ(*state->settings.get("recent-games"), "klondike");
    // Two stored flags for four options: the script's own options stay.
    std::vector<bool> values;
    for (const engine::GameOption& option : state->game.get_options())
        values.push_back(option.value);
    // "1,0" has two flags for four options, so the script's defaults are kept rather than applied
    // in part.
    EXPECT_EQ(values, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ShellTest, ACorruptSettingsFileIsSetAsideAndNothingIsLost) {
    // The trailing \xFF line makes the file count as corrupt; the statistics line must survive in
    // the .bad copy.
    const std::string corrupt = "game=klondike\nklondike.statistics=5,9,60,300\n\xFF\n";
    ::testing::internal::CaptureStderr();
    start(corrupt);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("settings.ini.bad"), std::string::npos) << err;
    QFile aside(env.settings_file() + ".bad");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll().toStdString(), corrupt);
    // The fresh file holds only the startup defaults; the old content is kept solely in the .bad
    // copy.
    EXPECT_EQ(env.read_settings(), "game=klondike\nrecent-games=klondike\n");
}

TEST_F(ShellTest, LogInputOpensTheLogBesideTheSettings) {
    ::testing::internal::CaptureStderr();
    start("", {"brask-solitaire", "--log-input"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("logging input to "), std::string::npos) << err;
    EXPECT_TRUE(context->input_log.is_open());
    // The log is created in the same appdata/brask-solitaire folder as settings.ini.
    EXPECT_TRUE(QFileInfo::exists(env.root() + "/appdata/brask-solitaire/input-log.txt"));
}

TEST(LoadGame, OptionsAreAppliedOnlyWhenTheirCountMatches) {
    testing::TempEnv env;
    struct Case {
        std::string stored;
        std::vector<bool> expected;
    };
    // Only a stored list of exactly four flags, matching Klondike's four options, is applied; two
    // or five leave the script's true,false,true,false.
    const Case cases[] = {
        {"0,1,1,0", {false, true, true, false}},
        {"1,0", {true, false, true, false}},
        {"1,0,1,0,1", {true, false, true, false}},
    };
    for (const Case& c : cases) {
        Settings settings(Settings::Map{{"klondike.options", c.stored}});
        scheme::Result<engine::Game> game = load_game(settings, "klondike");
        ASSERT_TRUE(game) << game.error().message;
        std::vector<bool> values;
        for (const engine::GameOption& option : game->get_options()) values.push_back(option.value);
        EXPECT_EQ(values, c.expected) << c.stored;
    }
    // An unknown game name yields a failed Result rather than a fallback game.
    EXPECT_FALSE(load_game(Settings(), "no-such-game"));
}

TEST(RecentGames, StoredListIsSplitVerbatim) {
    EXPECT_EQ(parse_recent_games(",klondike,,spider,"), (std::vector<std::string>{"klondike", "spider"}));
    // Empty pieces are dropped but surrounding spaces are kept, so " a " stays as it is.
    EXPECT_EQ(parse_recent_games(" a ,b"), (std::vector<std::string>{" a ", "b"}));
    EXPECT_TRUE(parse_recent_games("").empty());
}

} // namespace
} // namespace brask::app
