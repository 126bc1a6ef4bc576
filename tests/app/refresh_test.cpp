#include "app/actions.h"
#include "app/dialogs.h"
#include "app/startup.h"
#include "app/refresh.h"
#include "app/timers.h"
#include "shell_fixture.h"

#include <QObject>

namespace brask::app {
namespace {

using testing::card;
using testing::ShellTest;
using testing::suit_run;

constexpr std::size_t stock = 0, waste = 1, first_pile = 6;
constexpr std::uint8_t clubs = 0, diamonds = 1, hearts = 2, spades = 3;

class RefreshTest : public ShellTest {
protected:
    void SetUp() override {
        start();
        resize_board(800, 560);
        wait(120);  // the card images follow the new size once the resize settles
        QObject::connect(window.get(), &window::MainWindow::boardImageChanged, [this] { ++board_pictures; });
    }

    // Everything on the foundations but the king of spades, which waits in the waste.
    void one_move_from_winning() {
        set_cards({{2, suit_run(clubs)}, {3, suit_run(diamonds)}, {4, suit_run(hearts)}, {5, suit_run(spades, 12)},
                   {waste, {card(13, spades)}}});
        redraw_board(*context, true);
    }

    // The last move puts the king of hearts away and leaves only spades under a buried ace: no moves.
    // Spades cannot build on spades and their ace is buried, so nothing can move afterwards.
    void one_move_from_no_more_moves() {
        set_cards({{2, suit_run(clubs)}, {3, suit_run(diamonds)}, {4, suit_run(hearts, 12)}, {waste, {card(13, hearts)}},
                   {6, {card(1, spades, false), card(13, spades)}}, {7, {card(12, spades)}}, {8, {card(11, spades)}},
                   {9, {card(10, spades)}}, {10, {card(9, spades)}}, {11, {card(8, spades)}},
                   {12, {card(7, spades), card(6, spades), card(5, spades), card(4, spades), card(3, spades),
                         card(2, spades)}}});
        redraw_board(*context, true);
    }

    void drag_to_foundation(std::size_t foundation) {
        const QPointF start = slot_point(waste), end = slot_point(foundation);
        press(start);
        for (int step = 1; step <= 5; ++step) move(start + (end - start) * step / 5.0);
        pump();
        release(end);
        pump();
    }

    int board_pictures = 0;
};

TEST_F(RefreshTest, WinningShowsTheMessageAndPlaysVictoryOncePerDeal) {
    one_move_from_winning();
    drag_to_foundation(5);
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::Won);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "victory"}));
    EXPECT_TRUE(window->show_message());
    EXPECT_EQ(window->message_text(), "Congratulations, you have won!");
    EXPECT_EQ(window->message_buttons(),
              (QList<window::MessageButton>{{"close", "Close"}, {"new-game", "New Game"}}));
    EXPECT_EQ(context->state.borrow()->open_dialog, OpenDialog::GameEnd);

    // Closing the message and refreshing again shows nothing more for this deal.
    hide_dialogs(*context);
    refresh_after_move(*context, false);
    EXPECT_FALSE(window->show_message());
    EXPECT_EQ(sounds.size(), 2u);

    // Undo lets it come again: the redo wins once more.
    dispatch_action(*context, "undo");
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::Running);
    EXPECT_FALSE(window->show_message());
    dispatch_action(*context, "redo");
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::Won);
    EXPECT_TRUE(window->show_message());
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "victory", "victory"}));

    // A redo does not clear the flag: with nothing left to redo, the won game stays quiet.
    hide_dialogs(*context);
    dispatch_action(*context, "redo");
    EXPECT_FALSE(window->show_message());
    EXPECT_EQ(sounds.size(), 3u);
}

TEST_F(RefreshTest, TheMessageWaitsForTheLastDelayedCall) {
    one_move_from_winning();
    drag_to_foundation(5);
    hide_dialogs(*context);
    context->state.borrow_mut()->game_end_shown = false;
    sounds.clear();

    // A won game whose move left a delayed call: nothing is shown until the chain has run.
    refresh_after_move(*context, true);
    EXPECT_FALSE(window->show_message());
    EXPECT_TRUE(context->delayed_call_timer.isActive());
    wait(120);
    EXPECT_FALSE(context->delayed_call_timer.isActive());
    EXPECT_TRUE(window->show_message());
    EXPECT_EQ(sounds, std::vector<std::string>{"victory"});
}

TEST_F(RefreshTest, NoMoreMovesShowsItsMessageWithASplat) {
    one_move_from_no_more_moves();
    context->state.borrow_mut()->sound = true;
    drag_to_foundation(4);
    EXPECT_EQ(context->state.borrow()->game.state, engine::GameState::NoMoreMoves);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "splat"}));
    EXPECT_EQ(window->message_text(), "There are no more moves");
    EXPECT_EQ(window->message_buttons(), (QList<window::MessageButton>{
                                             {"undo", "Undo Move"}, {"close", "Close"}, {"restart", "Restart"},
                                             {"new-game", "New Game"}}));
}

TEST_F(RefreshTest, WithSoundsOffTheMessageComesAlone) {
    context->state.borrow_mut()->sound = false;
    one_move_from_winning();
    drag_to_foundation(5);
    EXPECT_TRUE(window->show_message());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(RefreshTest, TwentyPointerMovesGiveOneRedraw) {
    set_cards({{stock, {card(1, clubs, false)}}, {waste, {card(13, hearts)}}, {2, {}}});
    redraw_board(*context, true);
    const QPointF start = slot_point(waste), target = slot_point(first_pile), elsewhere = slot_point(2);
    press(start);
    pump();
    board_pictures = 0;
    // The drag starts and its drop target changes back and forth: every move changes the view.
    for (int i = 0; i < 20; ++i) move(i % 2 == 0 ? target : elsewhere);
    EXPECT_EQ(board_pictures, 0);  // nothing is drawn inside the handlers
    EXPECT_TRUE(context->redraw_pending);
    pump();
    EXPECT_EQ(board_pictures, 1);
    EXPECT_FALSE(context->redraw_pending);
    EXPECT_TRUE(window->drag_visible());

    // Moves that only move the drag draw nothing, but the drag picture follows.
    move(target);
    pump();
    board_pictures = 0;
    const double x_before = window->drag_x();
    move(target + QPointF(3, 0));
    move(target + QPointF(9, 0));
    EXPECT_FALSE(context->redraw_pending);
    pump();
    EXPECT_EQ(board_pictures, 0);
    EXPECT_EQ(window->drag_x(), x_before + 9);
}

TEST_F(RefreshTest, AResizeThatChangesTheCardSizeRedrawsAfter80ms) {
    const QSize before = window->board_image().size();
    EXPECT_EQ(before, QSize(800, 560));
    std::uint32_t card_width = context->state.borrow()->rendered->width;

    resize_board(801, 560);  // same card size: drawn at once with the cards as they are
    EXPECT_EQ(window->board_image().size(), QSize(801, 560));
    EXPECT_EQ(context->state.borrow()->rendered->width, card_width);
    EXPECT_FALSE(context->resize_timer.isActive());

    resize_board(1200, 900);  // a new card size: the old picture stays until the resize settles
    EXPECT_EQ(window->board_image().size(), QSize(801, 560));
    EXPECT_TRUE(context->resize_timer.isActive());
    wait(150);
    EXPECT_EQ(window->board_image().size(), QSize(1200, 900));
    EXPECT_GT(context->state.borrow()->rendered->width, card_width);
}

TEST_F(RefreshTest, AZeroSizedBoardDrawsNothing) {
    board_pictures = 0;
    resize_board(0, 560);
    wait(120);
    EXPECT_EQ(board_pictures, 0);
    EXPECT_EQ(window->board_image().size(), QSize(800, 560));
}

TEST_F(RefreshTest, ClockShowsHoursMinutesAndSecondsOfPlay) {
    {
        auto state = context->state.borrow_mut();
        state->game.elapsed = std::chrono::duration_cast<engine::PlayClock::duration>(std::chrono::hours(100));
    }
    clock_tick(*context);
    EXPECT_EQ(window->time(), "100:00:00");
    {
        auto state = context->state.borrow_mut();
        state->game.elapsed = std::chrono::duration_cast<engine::PlayClock::duration>(
            std::chrono::minutes(59) + std::chrono::milliseconds(59900));
    }
    clock_tick(*context);
    EXPECT_EQ(window->time(), "00:59:59");
    // A running clock adds the time since it started.
    {
        auto state = context->state.borrow_mut();
        state->game.elapsed = {};
        state->game.state = engine::GameState::Running;
        state->game.started = engine::PlayClock::now() - std::chrono::seconds(61);
    }
    clock_tick(*context);
    EXPECT_EQ(window->time(), "00:01:01");
}

TEST_F(RefreshTest, NewGameBooksAStartedGameAndRestartNever) {
    set_cards({{stock, {card(1, clubs, false)}}, {waste, {card(13, hearts)}}});
    redraw_board(*context, true);
    const QPointF at = slot_point(stock);
    press(at);
    release(at);
    EXPECT_EQ(setting("klondike.statistics"), "<missing>");
    dispatch_action(*context, "restart");
    EXPECT_EQ(setting("klondike.statistics"), "<missing>");
    EXPECT_FALSE(window->restart_enabled());
    context->state.borrow_mut()->game.start_clock();
    dispatch_action(*context, "new-game");
    EXPECT_EQ(setting("klondike.statistics"), "0,1,0,0");
    dispatch_action(*context, "new-game");  // not started: nothing more
    EXPECT_EQ(setting("klondike.statistics"), "0,1,0,0");
}

TEST_F(RefreshTest, ShutdownBooksOnlyAStartedGame) {
    finish_app(*context);
    EXPECT_EQ(setting("klondike.statistics"), "<missing>");

    one_move_from_winning();
    {
        auto state = context->state.borrow_mut();
        state->game.elapsed = std::chrono::duration_cast<engine::PlayClock::duration>(std::chrono::milliseconds(59500));
    }
    drag_to_foundation(5);
    finish_app(*context);
    EXPECT_EQ(setting("klondike.statistics"), "1,1,60,60");
    EXPECT_NE(env.read_settings().find("klondike.statistics=1,1,60,60\n"), std::string::npos);
}

} // namespace
} // namespace brask::app
