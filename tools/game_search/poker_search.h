// Looks for a won game of poker squares.  Once dealt, the 25 cards to come are known (the turned card,
// then the stock from its top) and any arrangement of them can be played, each card into its own cell in
// turn; a local search over arrangements, ranked by the points table the options choose, looks for one
// that reaches the winning score, and the line that places it is replayed through the script before it
// counts.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Tries up to budget rearrangements; leaves the game at its deal. An error when the board has no waste
// card, no stock or not 25 cells.
SearchResult find_poker_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
