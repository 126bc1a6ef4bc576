// Test fixture: the real main window (offscreen) with the shell started on it, a temporary APPDATA and
// LOCALAPPDATA, and the sound requests recorded instead of played.
#pragma once

#include "app/app_context.h"
#include "app/startup.h"
#include "temp_env.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brask::app::testing {

// A card as the engine stores it: rank 1..13, suit 0 clubs, 1 diamonds, 2 hearts, 3 spades.
inline engine::Card card(std::uint8_t rank, std::uint8_t suit, bool face_up = true) {
    return engine::Card{face_up, suit, rank};
}

// The thirteen cards of a suit, ace first, face up.
std::vector<engine::Card> suit_run(std::uint8_t suit, std::uint8_t up_to = 13);

class ShellTest : public ::testing::Test {
protected:
    ~ShellTest() override;

    // Writes the settings file (unless empty) and starts the shell as the program does.
    void start(const std::string& settings = "", const QStringList& arguments = {"brask-solitaire"});
    // Gives the board area a size, as the window's layout does, and lets the resize reach the shell.
    void resize_board(double width, double height);
    // Runs the event loop for a while, so that timers fire.
    static void wait(int milliseconds);
    // Runs what is queued in the event loop right now.
    static void pump();

    // The centre of a slot's top card (or of the empty slot), in the board area's logical pixels.
    QPointF slot_point(std::size_t slot);

    std::string setting(const std::string& key);

    // The open dialog, the deal's seed and the game's file name, read from the state.
    OpenDialog open_dialog() { return context->state.borrow()->open_dialog; }
    std::uint64_t seed() { return context->state.borrow()->game.seed; }
    std::string game_name() { return context->state.borrow()->game.rules.name(); }

    // Puts a fake "xdg-open" first on PATH that appends what it was asked to open to opened.txt in the
    // scratch folder; returns the help folder the pages are written to.
    QString fake_opener();

    // Replaces the cards of the current board: one list per slot (bottom card first), other slots emptied.
    void set_cards(const std::vector<std::pair<std::size_t, std::vector<engine::Card>>>& slots);

    // Raises the pointer callbacks as the board area does.
    void press(QPointF at, int button = 1, bool touch = false);
    void move(QPointF to);
    void release(QPointF at);

    TempEnv env;
    std::unique_ptr<window::MainWindow> window;
    std::shared_ptr<AppContext> context;
    std::vector<std::string> sounds;
};

} // namespace brask::app::testing
