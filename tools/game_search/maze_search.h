// Looks for a won game of maze on a native model of its 54 cells. The cards that run in sequence from the
// first card, in both directions around the grid, form a chain; each step searches breadth first, among
// the cells outside the chain and then also a few at its ends, for the shortest way to a longer chain,
// and once every card is in it the chain is turned around the grid until an ace comes first. The line
// found is replayed through the game's own script before it counts as won.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Searches from the deal; the budget caps the positions of each breadth-first step. Leaves the game at
// its deal; an error when the board is not a maze of 54 cells.
SearchResult find_maze_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
