// Looks for a won game of hopscotch on a native model: four foundations that each want one rank next,
// four reserve piles, a waste of one card and the stock in its known order. Which rank a foundation
// takes on which it learns by asking the script's droppable; suits play no part, so positions are told
// apart by ranks alone. The search goes depth first, foundation moves before the waste card is parked,
// remembering positions that led nowhere; a line found is replayed through the game's own script before
// it counts as won.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Searches from the game's current position within a budget of positions and leaves the game back
// there; an error when the board is not hopscotch's.
SearchResult find_hopscotch_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
