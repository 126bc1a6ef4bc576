// Looks for a won game of accordion on a native model. Merging only ever joins piles already in the
// row, so dealing the whole stock first loses nothing; the search then looks depth first through the
// merges on the row of top cards, remembering rows that led nowhere. A line found is replayed through
// the game's own script before it counts as won.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Searches from the deal (nothing merged yet) within a budget of rows and leaves the game back there;
// an error when the board is not accordion's.
SearchResult find_accordion_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
