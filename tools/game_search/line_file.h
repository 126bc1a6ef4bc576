// A winning line file: "seed N", then any "option K" lines, then one move a line as move_text writes
// it, or "hints" for playing what the game's hints suggest.
#pragma once

#include "tools/brask_harness/harness.h"
#include "tools/game_search/search.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brask::search {

struct WinningLine {
    std::uint64_t seed = 0;
    std::vector<std::size_t> options;
    std::vector<SearchMove> moves;
    bool hints = false;
    std::string error; // the file could not be read or has a line that is none of the above
};

WinningLine read_line_file(const std::string& path);

// Deals the line's seed with its options, plays its moves through the board's own operations (then the
// hints, for a "hints" line) and says why it did not end in a win; empty when it won.
std::string replay_line(std::string_view game, const WinningLine& line, const harness::ScriptLoader& loader);

} // namespace brask::search
