// Looks for a won game of cover on a native model: the four top cards and the stock in its known
// order. A top card that matches another in suit or rank may be covered by the next stock card; the
// search goes depth first, remembering the sets of top cards that led nowhere at each stock count. A
// line found is replayed through the game's own script before it counts as won.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Searches from the game's current position within a budget of positions and leaves the game back
// there; an error when the board is not cover's.
SearchResult find_cover_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
