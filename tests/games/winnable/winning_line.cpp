/*
 * Builds a game's line file path from the configured winning-lines directory.
 */
#include "tests/games/winnable/winning_line.h"

namespace brask::search {

std::string line_file_path(const std::string& game) { return std::string(BRASK_WINNING_LINES_DIR) + "/" + game + ".txt"; }

} // namespace brask::search
