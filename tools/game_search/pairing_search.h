// Looks for a won game of the pairing and adding family (cards discarded alone or in pairs, cells filled
// from a stock): a depth-first search over every top card dropped on every slot that takes it, each
// empty slot tried on its own, since where a card lies in a grid decides what it may pair with later;
// then the stock click and the deal. Drops onto a card or a foundation (a discard) come first; no
// position is entered twice.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Searches from the game's current position within a budget of positions and leaves the game back there.
SearchResult find_pairing_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
