// Start-up and the end of a run: restoring the settings, the card theme and the last game into the shared
// state, wiring the window's callbacks, and booking the game when the event loop has ended.
#pragma once

#include "app/sounds.h"

#include <QStringList>

#include <memory>

namespace brask::window {
class MainWindow;
}

namespace brask::app {

class AppContext;

// Everything between creating the window and running its event loop: the state restored from the
// settings, the input log opened when an argument asks for it, the handlers installed on the window's
// callbacks and the window filled in. Sound requests go to `sound`. The caller starts the clock timer and
// runs the loop.
std::shared_ptr<AppContext> start_app(window::MainWindow& window, const QStringList& arguments, SoundSink sound);

// After the event loop ended normally: counts the current game in its statistics when it has started.
void finish_app(AppContext& context);

} // namespace brask::app
