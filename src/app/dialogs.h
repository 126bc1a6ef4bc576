// Showing and hiding the window's dialogs, and recording which one is open.
#pragma once

#include "app/app_state.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace brask::app {

class AppContext;

// One message-dialog button: the id sent back with the response, and the label.
struct ButtonText {
    const char* id;
    const char* label;
};

// Shows the message dialog with the text and buttons (left to right) and records the kind as open.
void show_message(AppContext& context, OpenDialog kind, const std::string& text,
                  std::initializer_list<ButtonText> buttons);

// Records that no dialog is open and hides every dialog of the window.
void hide_dialogs(AppContext& context);

// The message dialog's answer: a button id, "default" (Return) or "dismiss" (Escape).
void on_message_response(AppContext& context, std::string_view id);

// Shows the Select Game dialog with the game list, the current game chosen.
void show_select_game(AppContext& context);

// The Select Game dialog's answer: a chosen game in the list is loaded afresh, even the current one.
void on_select_game_response(AppContext& context, bool accepted, int index);

// Shows the Statistics dialog with the current game's figures.
void show_statistics(AppContext& context);

// The Statistics dialog's answer: "Reset" stores zeros and shows them; anything else closes it.
void on_statistics_response(AppContext& context, bool reset);

// The Shortcuts window was closed.
void on_shortcuts_closed(AppContext& context);

// Writes the help page of the topic and opens it; a failure is shown as an error message.
void open_help(AppContext& context, std::string_view topic);

} // namespace brask::app
