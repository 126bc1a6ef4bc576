// Looks for a won game of the spider family on the native model: a beam over the deals, where from each
// position kept after a deal a best-first search over the moves between deals finds the arrangements
// worth dealing on, ranked by how the position looks once the (known) next row is dealt. A line found
// is replayed through the game's own script before it counts as won.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

struct SpiderBudget {
    std::size_t positions = 20000; // positions searched from each position kept after a deal
    std::size_t beam = 20;         // positions kept after each deal
};

// Searches from the game's current position and leaves the game back there; an error when the board is
// not of the spider family.
SearchResult find_spider_win(engine::Game& game, const SpiderBudget& budget);

} // namespace brask::search
