// Keeping the window a picture of the state: the step after every change of the game, the board and drag
// pictures, the play-time text and the copy of the state into the window's properties. Each reads the
// state under a borrow, releases it, and only then writes the window.
#pragma once

#include "engine/game.h"

#include <string>

namespace brask::window {
class MainWindow;
}

namespace brask::app {

class AppContext;

// After a change of the game: starts the delayed-call timer when a call is pending; otherwise shows the
// end-of-game message (once per deal, with its sound); redraws the board and syncs the window.
void refresh_after_move(AppContext& context, bool delayed);

// Draws the board (and the dragged cards) at the board area's size. The card images are rendered anew
// when the card size changed only when allowed; otherwise the window keeps its previous picture and this
// gives false.
bool redraw_board(AppContext& context, bool rerender);

// Starts rendering the card images for the board area's present size on a worker thread, for the first
// redraw to take; nothing when the cards are rendered already or the area has no size yet.
void render_cards_ahead(AppContext& context);

// Whether the window's board picture was drawn at the board area's present size and scale.
bool board_picture_fits(AppContext& context);

// Moves the drag picture to the BoardView's drag position, without drawing anything.
void update_drag_position(AppContext& context);

// The play-time text of the game now.
std::string game_clock_text(const engine::Game& game);

// Writes the play-time text when it differs from the window's.
void update_clock(window::MainWindow& window, const std::string& text);

// Writes the title, texts, enabled states, view flags, pointer shape and clock into the window.
void sync_ui(AppContext& context);

} // namespace brask::app
