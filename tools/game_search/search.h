// Looks for a won game from the current deal: a best-first search over the moves the script accepts
// (drags of every pickable run onto every slot that takes it, one empty slot standing for the others of
// its kind; clicks on the stock; the deal; where asked, clicks and double clicks on every slot), each ranked by how close to a win the position it would
// give looks, never visiting a position twice, within a budget of positions.
// Moves are played through the same Game operations as the board.
#pragma once

#include "engine/game.h"

#include <cstddef>
#include <string>
#include <vector>

namespace brask::search {

struct SearchMove {
    enum class Kind { Drag, Click, DoubleClick, Deal } kind = Kind::Drag;
    std::size_t from = 0;
    std::size_t position = 0; // index from the bottom of the first card that moves
    std::size_t to = 0;
};

struct SearchResult {
    bool won = false;
    std::size_t positions = 0;    // positions expanded
    std::vector<SearchMove> line; // the winning moves from the start, when won
    std::string error;            // why the search could not run; empty when it did
};

struct SearchLimits {
    std::size_t budget = 20000; // positions expanded at most
    // Games played by clicking cards (removing a pair, a card sent off) need these; elsewhere they only
    // cost a refused script call per slot and position.
    bool click_every_slot = false;
    bool double_click_every_slot = false;
};

// Searches from the game's current position and leaves the game back there.
SearchResult find_win(engine::Game& game, const SearchLimits& limits);

// Plays one move as the board would; false when the script refuses it (for a drag, refuses to pick the
// cards up or to take them).
bool play(engine::Game& game, const SearchMove& move);

// Puts the game at a stored position without keeping the one it leaves: no history, no move under way
// and no delayed call, and running.
void enter(engine::Game& game, const engine::Snapshot& snapshot, bool dealable);

// A move as text ("drag 3 5 7", "click 0", "double-click 4", "deal") and back.
std::string move_text(const SearchMove& move);
bool parse_move(std::string_view text, SearchMove& move);

} // namespace brask::search
