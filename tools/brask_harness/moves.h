// The moves the harness plays, how to play one straight through the script for a search, and the key
// that tells positions apart.
#pragma once

#include "engine/game.h"

#include <cstddef>
#include <string>

namespace brask::harness {

// One move of the player: a drag of the top count cards, a click, a double click or the deal.
struct HintMove {
    enum class Kind { Move, Click, DoubleClick, Deal } kind = Kind::Move;
    std::size_t from = 0;
    std::size_t count = 0;
    std::size_t to = 0;
};

// "drag 2 from 3 to 7", "click 0", "double-click 5", "deal".
std::string move_text(const HintMove& move);

// A card as rank and suit letters ("TH" the ten of hearts), "#" before a face-down card.
std::string card_text(const engine::Card& card);

// Whether the script would take the cards from position up of slot from onto slot to, asked as the board
// asks during a drag (the cards off their slot), leaving the board as it was.
bool would_drop(engine::Game& game, std::size_t from, std::size_t position, std::size_t to);

// Plays a move straight through the script, without the history and the questions after a move that
// the board also brings: only what it does to the position matters to a search. A refused move leaves
// the position as it was.
bool play_direct(engine::Game& game, const HintMove& move);

// Puts the game at a position taken earlier, its script state included.
void enter(engine::Game& game, const engine::Snapshot& snapshot);

// A text that identifies a position: every card of every slot, the score and the status.
std::string position_key(const engine::Board& board);

} // namespace brask::harness
