// The record shared by every window callback handler and timer: the game list, the window handle, the
// application state in its borrow-checked cell, the shell's timers and the sound channel.
#pragma once

#include "app/app_state.h"
#include "app/borrow_cell.h"
#include "app/cards_ahead.h"
#include "app/input_log/input_log.h"
#include "app/sounds.h"

#include "window/main_window.h"

#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace brask::app {

class AppContext : public std::enable_shared_from_this<AppContext> {
public:
    // Made on the UI thread, which becomes the only thread allowed to use the window.
    static std::shared_ptr<AppContext> create(window::MainWindow& window, AppState state,
                                              std::vector<std::string> games);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The window, when it still exists and the caller runs on the thread that made it.
    window::MainWindow* window() const { return window_.upgrade(); }

    // The window's scale factor (device pixels per logical pixel), or 1 without a live window.
    float scale_factor() const;

    const std::vector<std::string> games;  // playable games, sorted by display name
    InputLog input_log;  // its time base is the moment the context was made
    BorrowCell<AppState> state;
    QTimer resize_timer;
    QTimer delayed_call_timer;
    QTimer long_press_timer;
    SoundSink sound;  // empty: sounds are dropped
    bool redraw_pending = false;
    CardsAhead cards_ahead;  // the first card images, taken by the redraw that renders the cards

private:
    AppContext(window::MainWindow& window, AppState state, std::vector<std::string> games);

    window::WeakHandle window_;
};

} // namespace brask::app
