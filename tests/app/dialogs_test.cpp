// Dialog control: every message's buttons and every response in each kind, Select Game, Statistics and the
// Shortcuts window.
#include "app/actions.h"
#include "app/dialogs.h"
#include "app/statistics.h"
#include "engine/display_name.h"
#include "shell_fixture.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace brask::app {
namespace {

using testing::ShellTest;

// Each test gets a started shell on an 800x560 board.
class DialogTest : public ShellTest {
protected:
    void SetUp() override {
        start();
        resize_board(800, 560);
    }

    // Runs `step` inside the application's event loop; true when the step quit it (the program would end).
    static bool quits(const std::function<void()>& step) {
        QTimer give_up;  // local, so it cannot end a later loop
        give_up.setSingleShot(true);
        // Exit code 7 marks a loop that the step did not end.
        QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        give_up.start(60);
        // Queued with zero delay, so the step runs once exec() has started the loop.
        QTimer::singleShot(0, step);
        // A step that quits makes exec() return 0, which gives true; otherwise the timer fires
        // after 60 ms and exec() returns 7, which gives false.
        return QCoreApplication::exec() == 0;
    }
};

// Covers 4 kinds times 10 responses, 40 runs, each starting from a fresh deal with one move made.
TEST_F(DialogTest, EveryResponseInEveryMessageKind) {
    // "credits" opens the help: give it a fake opener.
    fake_opener();
    // The credits response opens the help; whether this file exists is how the test tells that it
    // did.
    const QString credits = env.root() + "/localappdata/brask-solitaire/help/credits.html";

    // The observable result of one response: Undo leaves one redo entry, Restart empties undo
    // without a redo entry, and NewDeal changes the seed.
    enum Effect { Nothing, Quit, NewDeal, Undo, Restart, Credits };
    // game_end is the expected effect when the message is a GameEnd; other holds for the three
    // remaining kinds.
    const struct {
        const char* id;
        Effect game_end;
        Effect other;
    } responses[] = {
        {"close", Quit, Nothing},         {"quit", Quit, Quit},         {"default", NewDeal, Nothing},
        {"dismiss", NewDeal, Nothing},    {"new-game", NewDeal, NewDeal}, {"undo", Undo, Undo},
        {"restart", Restart, Restart},    {"credits", Credits, Credits}, {"ok", Nothing, Nothing},
        {"something", Nothing, Nothing},
    };
    for (const OpenDialog kind : {OpenDialog::GameEnd, OpenDialog::Hint, OpenDialog::About, OpenDialog::Error}) {
        for (const auto& r : responses) {
            SCOPED_TRACE(std::string(r.id) + " in kind " + std::to_string(static_cast<int>(kind)));
            const Effect effect = kind == OpenDialog::GameEnd ? r.game_end : r.other;
            // A started game with one move to take back.
            dispatch_action(*context, "new-game");
            {
                // record_snapshot then commit leaves one undo entry, so Undo and Restart can be
                // told from Nothing by the stacks.
                auto state = context->state.borrow_mut();
                state->game.record_snapshot();
                state->game.commit();
                state->game.start_clock();
            }
            // Removed each time so that a file left by an earlier credits run cannot count.
            QFile::remove(credits);
            // The seed changes only on a new deal.
            const std::uint64_t before = seed();
            show_message(*context, kind, "text", {{"ok", "OK"}});
            const bool quit = quits([&] { window->raise_message_response(r.id); });
            EXPECT_EQ(quit, effect == Quit);
            EXPECT_EQ(open_dialog(), OpenDialog::None);
            EXPECT_FALSE(window->show_message());
            const auto state = context->state.borrow();
            EXPECT_EQ(state->game.seed != before, effect == NewDeal);
            // The undo stack empties on a new deal, an undo or a restart, and keeps its entry
            // otherwise.
            EXPECT_EQ(state->game.undo_stack.empty(), effect == NewDeal || effect == Undo || effect == Restart);
            EXPECT_EQ(state->game.redo_stack.size(), effect == Undo ? 1u : 0u);
            EXPECT_EQ(QFile::exists(credits), effect == Credits);
        }
    }
}

// Return on the won message acts as the default response, a new deal, and the win must be booked
// exactly once.
TEST_F(DialogTest, ReturnOnTheWonMessageDealsAndBooksTheWinOnce) {
    {
        auto state = context->state.borrow_mut();
        state->game.start_clock();
        state->game.state = engine::GameState::Won;
    }
    show_message(*context, OpenDialog::GameEnd, "Congratulations, you have won!", {{"close", "Close"}});
    ASSERT_TRUE(window->key_pressed(Qt::Key_Return, Qt::NoModifier));
    // The first two fields read one win in one game.
    EXPECT_EQ(setting("klondike.statistics").substr(0, 4), "1,1,");
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::NotStarted);
    EXPECT_FALSE(window->show_message());

    // Escape on a hint only closes it.
    dispatch_action(*context, "hint");
    const std::uint64_t before = seed();
    ASSERT_TRUE(window->key_pressed(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(open_dialog(), OpenDialog::None);
    EXPECT_EQ(seed(), before);
}

TEST_F(DialogTest, SelectGameListsTheGamesAndLoadsTheChoice) {
    dispatch_action(*context, "select-game");
    EXPECT_EQ(open_dialog(), OpenDialog::SelectGame);
    ASSERT_EQ(window->game_names().size(), static_cast<qsizetype>(context->games.size()));
    for (std::size_t i = 0; i < context->games.size(); ++i) {
        EXPECT_EQ(window->game_names().at(static_cast<qsizetype>(i)).toStdString(),
                  engine::display_name(context->games[i]));
    }
    // The index of a game name in context->games, or games.size() when it is absent.
    const auto at = [this](std::string_view name) {
        return static_cast<int>(std::find(context->games.begin(), context->games.end(), name) - context->games.begin());
    };
    EXPECT_EQ(window->game_index(), at("klondike"));

    // Cancel and an index outside the list only close it.
    window->raise_select_game_response(false);
    EXPECT_EQ(open_dialog(), OpenDialog::None);
    EXPECT_FALSE(window->show_select_game());
    // Both -1 and games.size() lie just outside the list, so the response only closes the dialog.
    for (const int index : {-1, static_cast<int>(context->games.size())}) {
        dispatch_action(*context, "select-game");
        window->set_game_index(index);
        window->raise_select_game_response(true);
        EXPECT_EQ(game_name(), "klondike");
        EXPECT_EQ(open_dialog(), OpenDialog::None);
    }

    // Choosing the current game loads it afresh and books the started game left behind.
    context->state.borrow_mut()->game.start_clock();
    const std::uint64_t before = seed();
    dispatch_action(*context, "select-game");
    window->raise_select_game_response(true);
    EXPECT_EQ(game_name(), "klondike");
    EXPECT_NE(seed(), before);
    EXPECT_EQ(setting("klondike.statistics"), "0,1,0,0");

    // Return takes the row chosen with the keys.
    dispatch_action(*context, "select-game");
    window->set_game_index(at("spider"));
    ASSERT_TRUE(window->key_pressed(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(game_name(), "spider");
    EXPECT_FALSE(window->show_select_game());
}

// Stored as 1 win of 8 games, best 75 s, worst 3600 s: 1/8 = 12.5% shows rounded as 13%, 75 s as
// 1:15 and 3600 s as 60:00.
TEST_F(DialogTest, StatisticsShowTheFiguresAndResetToZeros) {
    {
        auto state = context->state.borrow_mut();
        save_statistics(state->settings, "klondike", Statistics{1, 8, 75, 3600});
    }
    dispatch_action(*context, "statistics");
    EXPECT_EQ(open_dialog(), OpenDialog::Statistics);
    EXPECT_TRUE(window->show_statistics());
    EXPECT_EQ(window->statistics_game(), "Klondike");
    EXPECT_EQ(window->statistics_wins(), "1");
    EXPECT_EQ(window->statistics_total(), "8");
    EXPECT_EQ(window->statistics_percentage(), "13%");
    EXPECT_EQ(window->statistics_best(), "1:15");
    EXPECT_EQ(window->statistics_worst(), "60:00");

    window->raise_statistics_response(true);  // Reset: stored as zeros, the dialog stays
    EXPECT_EQ(setting("klondike.statistics"), "0,0,0,0");
    // The reset reaches the settings file, not only the in-memory settings.
    EXPECT_NE(env.read_settings().find("klondike.statistics=0,0,0,0\n"), std::string::npos);
    EXPECT_EQ(open_dialog(), OpenDialog::Statistics);
    EXPECT_TRUE(window->show_statistics());
    EXPECT_EQ(window->statistics_wins(), "0");
    EXPECT_EQ(window->statistics_total(), "0");
    // With no games played, the percentage and both times show N/A.
    EXPECT_EQ(window->statistics_percentage(), "N/A");
    EXPECT_EQ(window->statistics_best(), "N/A");
    EXPECT_EQ(window->statistics_worst(), "N/A");

    ASSERT_TRUE(window->key_pressed(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(open_dialog(), OpenDialog::None);
    EXPECT_FALSE(window->show_statistics());
}

// The Shortcuts window reports its closing through a callback, which must clear the open dialog.
TEST_F(DialogTest, ShortcutsCloseOnTheirCallback) {
    dispatch_action(*context, "shortcuts");
    EXPECT_EQ(open_dialog(), OpenDialog::Shortcuts);
    EXPECT_TRUE(window->show_shortcuts());
    window->raise_shortcuts_closed();
    EXPECT_EQ(open_dialog(), OpenDialog::None);
    EXPECT_FALSE(window->show_shortcuts());
}

} // namespace
} // namespace brask::app
