// Whether a line proposed by a native model wins when played through the game's own script: the
// model only proposes, the script decides.
#pragma once

#include "engine/game.h"
#include "tools/game_search/search.h"

#include <vector>

namespace brask::search {

// Plays the line from the current position and leaves the game back there.
bool line_wins(engine::Game& game, const std::vector<SearchMove>& line);

} // namespace brask::search
