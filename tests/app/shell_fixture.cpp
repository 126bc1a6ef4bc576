/*
 * Drives the real main window for shell tests: start makes the window and the shell, with each
 * sound name recorded into sounds; set_cards rewrites the board in the shared state; press, move
 * and release raise the window's pointer callbacks; pump and wait run the Qt event loop so queued
 * work and timers take effect; slot_point and setting read the state back.
 */
#include "shell_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>

namespace brask::app::testing {

std::vector<engine::Card> suit_run(std::uint8_t suit, std::uint8_t up_to) {
    std::vector<engine::Card> cards;
    // Ranks run from 1 to up_to, so the default 13 gives a full suit and 12 leaves out the king.
    for (std::uint8_t rank = 1; rank <= up_to; ++rank) cards.push_back(card(rank, suit));
    return cards;
}

void ShellTest::set_cards(const std::vector<std::pair<std::size_t, std::vector<engine::Card>>>& slots) {
    auto state = context->state.borrow_mut();
    // Every slot is emptied first, so slots not named in the list end up empty; at() throws for an
    // index past the last slot.
    for (engine::Slot& slot : state->game.board.slots) slot.cards.clear();
    for (const auto& [index, cards] : slots) state->game.board.slots.at(index).cards = cards;
}

void ShellTest::press(QPointF at, int button, bool touch) {
    window->raise_pointer_pressed(at.x(), at.y(), button, touch);
}

void ShellTest::move(QPointF to) { window->raise_pointer_moved(to.x(), to.y()); }

void ShellTest::release(QPointF at) { window->raise_pointer_released(at.x(), at.y()); }

ShellTest::~ShellTest() {
    // The window owns the handlers that hold the context; dropping it first lets the context go too.
    window.reset();
    context.reset();
    pump();
}

void ShellTest::start(const std::string& settings, const QStringList& arguments) {
    if (!settings.empty()) env.write_settings(settings);
    window::MainWindowOrError made = window::MainWindow::create();
    // On failure ASSERT_TRUE returns from start, leaving window and context null.
    ASSERT_TRUE(made.window) << made.error.toStdString();
    window = std::move(made.window);
    context = start_app(*window, arguments, [this](std::string_view name) { sounds.emplace_back(name); });
}

void ShellTest::resize_board(double width, double height) {
    window->set_board_width(width);
    window->set_board_height(height);
    pump();
}

void ShellTest::wait(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void ShellTest::pump() {
    // Three passes let events that are posted while the first ones are handled run too.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QPointF ShellTest::slot_point(std::size_t slot) {
    const auto state = context->state.borrow();
    const engine::BoardView& view = state->board_view;
    const engine::Slot& s = state->game.board.slots.at(slot);
    const engine::FanLayout fan = view.slot_fan(s);
    // This is the index of the top card in the fan, and an empty slot uses position 0, the fan's
    // origin; for count 3 with step_y 20 from y 100, the top card sits at y 140.
    const int shown = fan.count == 0 ? 0 : static_cast<int>(fan.count) - 1;
    const double x = fan.x + fan.step_x * shown;
    const double y = fan.y + fan.step_y * shown;
    // Half a card is added to reach the centre, and dividing by scale turns board pixels into
    // logical pixels.
    return QPointF((x + view.card_width / 2.0) / view.scale, (y + view.card_height / 2.0) / view.scale);
}

std::string ShellTest::setting(const std::string& key) {
    const std::string* value = context->state.borrow()->settings.get(key);
    return value == nullptr ? "<missing>" : *value;
}

QString ShellTest::fake_opener() {
    const QString bin = env.root() + "/bin";
    QDir().mkpath(bin);
    QFile script(bin + "/xdg-open");
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + env.root() + "/opened.txt'\n").toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Putting bin first on PATH makes this script win over any real xdg-open.
    env.set("PATH", (bin + ":" + qgetenv("PATH")).toUtf8());
    return env.root() + "/localappdata/brask-solitaire/help/";
}

} // namespace brask::app::testing
