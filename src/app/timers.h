// The shell's timers and what each tick does. Every tick runs on the UI thread from the event loop.
#pragma once

#include <chrono>

namespace brask::app {

class AppContext;

inline constexpr std::chrono::milliseconds clock_interval{500};
inline constexpr std::chrono::milliseconds delayed_call_interval{50};
inline constexpr std::chrono::milliseconds long_press_interval{500};
inline constexpr std::chrono::milliseconds resize_interval{80};

// Updates the status bar's play time.
void clock_tick(AppContext& context);
// Runs the script's pending delayed call, then refreshes (which starts the timer again while calls come).
void delayed_call_tick(AppContext& context);
// Turns a touch press still pending into a long-press selection.
void long_press_tick(AppContext& context);
// Redraws the board with the card images rendered anew at the current size.
void resize_tick(AppContext& context);

// Folds every redraw asked for until the event loop runs again into one redraw.
void schedule_redraw(AppContext& context);

} // namespace brask::app
