// The commands that reach the shell as action ids from the toolbar, the menus, the keyboard shortcuts and
// the message dialog's responses.
#pragma once

#include <string_view>

namespace brask::app {

class AppContext;

// Runs the command the id names; ignored (but logged) while a dialog is open, and for unknown ids.
void dispatch_action(AppContext& context, std::string_view id);

// Deals again: the same deal for a restart, otherwise a new one from the clock (booking a started game).
void start_deal(AppContext& context, bool restart);

// Loads the named game and plays it from a new deal, booking the game left behind when it had started. A
// game that does not load is reported in an error message and the current game goes on.
void switch_game(AppContext& context, std::string_view name);

// Stops the delayed-call timer and drops the script's pending call, so a half-run animation of the
// script is abandoned rather than run on a restored position.
void cancel_delayed_call(AppContext& context);

} // namespace brask::app
