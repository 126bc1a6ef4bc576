// Looks for a won game of the discard family (golf, the pyramids, the peaks): the open cards of the
// tableau go one at a time onto a discard pile, and a stock turns one card at a time onto it. The native
// model knows only which cards lie on which, read from the board (a card on a pile lies on the one under
// it; a one-card pile half a card lower and to the side lies on the one above); which card may go on
// which it learns by asking the script's droppable once for every pair. The search goes depth first,
// plays before deals, remembering positions that led nowhere; a line found is replayed through the
// game's own script before it counts as won.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <cstddef>

namespace brask::search {

// Searches from the game's current position within a budget of positions and leaves the game back
// there; an error when the board is not of the discard family.
SearchResult find_discard_win(engine::Game& game, std::size_t budget);

} // namespace brask::search
