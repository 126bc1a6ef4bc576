// Looks for a won game of the grid family (gaps, maze): a best-first search over every move into an
// empty cell the script accepts, each empty cell a target of its own (which gap a card fills is the whole
// game), each position ranked by the score the game shows and then by how many cards lie just before
// their successor in suit.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Searches from the game's current position within a budget of positions and leaves the game back there.
SearchResult find_grid_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
