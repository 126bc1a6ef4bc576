// Start-up and the end of a run: restoring the settings, the card theme and the last game into the shared
// state, wiring the window's callbacks, and booking the game when the event loop has ended.
#pragma once

#include "app/settings.h"
#include "app/sounds.h"
#include "engine/game.h"
#include "engine/theme/card_theme.h"

#include <QStringList>

#include <future>
#include <memory>
#include <optional>

namespace brask::window {
class MainWindow;
}

namespace brask::app {

class AppContext;

// What start-up reads before the window is made: the settings, the game they name, and the card theme
// they name, which a worker thread parses while the window is being built. A game or theme that does not
// load gives way to the default one.
struct EarlyStart {
    Settings settings;
    std::future<std::optional<engine::CardTheme>> theme;
    engine::Game game;
};

// Reads the settings, starts parsing the card theme and loads the game. Needs the QGuiApplication, on its
// thread, which is the game's thread from then on.
EarlyStart begin_start_up();

// Everything between creating the window and running its event loop: the state restored from the
// settings, the input log opened when an argument asks for it, the handlers installed on the window's
// callbacks and the window filled in. Sound requests go to `sound`. The caller starts the clock timer and
// runs the loop.
std::shared_ptr<AppContext> start_app(window::MainWindow& window, EarlyStart early, const QStringList& arguments,
                                      SoundSink sound);
// The same, from a start-up begun just now.
std::shared_ptr<AppContext> start_app(window::MainWindow& window, const QStringList& arguments, SoundSink sound);

// After the event loop ended normally: counts the current game in its statistics when it has started.
void finish_app(AppContext& context);

} // namespace brask::app
