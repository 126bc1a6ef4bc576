// Where the stored winning lines are.
#pragma once

#include "tools/game_search/line_file.h"

#include <string>

namespace brask::search {

// The path of the line file of a game.
std::string line_file_path(const std::string& game);

} // namespace brask::search
