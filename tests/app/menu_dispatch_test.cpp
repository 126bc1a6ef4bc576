// Every menu entry, opened and activated with the pointer in the real window, reaches the shell's action
// dispatcher with its id (the dispatcher writes each id it receives to the input log).
#include "app/actions.h"
#include "app/dialogs.h"
#include "app/refresh.h"
#include "menus/menu_helpers.h"
#include "shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QTest>

namespace brask::app {
namespace {

using namespace window::testing;

class MenuDispatchTest : public testing::ShellTest {
protected:
    void SetUp() override {
        // "help" and "help-game" run the opener: a fake one.
        fake_opener();

        start("game=spider\nrecent-games=freecell,klondike\n", {"brask-solitaire", "--log-input"});
        ASSERT_TRUE(context->input_log.is_open());
        QQuickWindow* w = window->window();
        w->resize(1100, 1000);  // tall enough for the 26 card styles without scrolling
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        settle(*window);
    }

    // The actions the dispatcher logged since the last call.
    QStringList dispatched() {
        QFile log(env.root() + "/appdata/brask-solitaire/input-log.txt");
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        QStringList ids;
        for (qsizetype i = seen_; i < lines.size(); ++i) {
            const qsizetype at = lines[i].indexOf(QStringLiteral("  action "));
            if (at >= 0) ids.append(lines[i].mid(at + 9));
        }
        seen_ = lines.size();
        return ids;
    }

    // Every entry that can be enabled is: a move to undo, one to redo, a started game.
    void enable_everything() {
        {
            auto state = context->state.borrow_mut();
            engine::Game& game = state->game;
            game.record_snapshot();
            game.commit();
            game.redo_stack.push_back(game.undo_stack.back());
            game.start_clock();
        }
        sync_ui(*context);
    }

    // Back to a state where the menus can be used again: no dialog, not full screen.
    void tidy() {
        hide_dialogs(*context);
        window->close_menus();
        if (context->state.borrow()->fullscreen) dispatch_action(*context, "fullscreen");
        settle(*window);
        dispatched();
    }

    // Opens the menu, points at the row and clicks it, as a user would.
    void activate(int menu, const QString& title) {
        open_title(*window, menu);
        QQuickItem* row = row_titled(drop_down(*window), title);
        ASSERT_TRUE(row) << title.toStdString();
        move_to(*window, centre_of(row));
        click(*window, centre_of(row));
        settle(*window);
    }

    // The same for row `index` of the submenu that the row titled `entry` opens.
    void activate_in_submenu(int menu, const QString& entry, int index) {
        open_title(*window, menu);
        QQuickItem* opener = row_titled(drop_down(*window), entry);
        ASSERT_TRUE(opener);
        move_to(*window, centre_of(opener));
        settle(*window);
        ASSERT_TRUE(sub_menu(*window));
        const QList<QQuickItem*> rows = rows_of(sub_menu(*window));
        ASSERT_LT(index, rows.size());
        move_to(*window, centre_of(rows[index]));
        click(*window, centre_of(rows[index]));
        settle(*window);
    }

    qsizetype seen_ = 0;
};

TEST_F(MenuDispatchTest, EveryEntryOfEveryMenuReachesTheDispatcher) {
    dispatched();
    int activated = 0;
    for (int m = 0; m < 5; ++m) {
        for (int e = 0; e < window->menus().at(m).entries.size(); ++e) {
            enable_everything();
            const window::MenuEntry entry = window->menus().at(m).entries.at(e);
            SCOPED_TRACE(entry.title.toStdString());
            if (entry.kind == window::MenuEntryKind::Separator) continue;
            if (entry.kind != window::MenuEntryKind::Submenu) {
                activate(m, entry.title);
                // A disabled row sends nothing.
                EXPECT_EQ(dispatched(), entry.enabled ? QStringList{entry.id} : QStringList{});
                activated += entry.enabled ? 1 : 0;
                tidy();
                continue;
            }
            const bool recent = entry.id == "recent";
            for (int r = 0; r < (recent ? window->recent_games() : window->card_styles()).size(); ++r) {
                enable_everything();
                const QString id = (recent ? window->recent_games() : window->card_styles()).at(r).id;
                SCOPED_TRACE(id.toStdString());
                activate_in_submenu(m, entry.title, r);
                EXPECT_EQ(dispatched(), QStringList{id});
                ++activated;
                tidy();
            }
        }
    }
    // Game 5 + 3 recent, View 3 + 26 styles, Control 6 (Deal only in a game that deals), Klondike's 4
    // options, Help 4.
    EXPECT_EQ(context->state.borrow()->game.rules.name(), "klondike");
    EXPECT_EQ(activated, 5 + 3 + 3 + 26 + 5 + 4 + 4);
}

} // namespace
} // namespace brask::app
