// The search behind the game-over check: from a position, breadth first over every legal move, is there
// a way to make progress, bounded by the number of positions it may reach rather than by a depth.
#pragma once

#include "engine/game.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brask::harness {

enum class SearchEnd {
    Found,     // a line of moves makes progress
    NoneLeft,  // every position reachable was seen and none makes progress
    Undecided, // the bound was reached first: nothing is proved
};

std::string_view search_end_text(SearchEnd end);

struct ProgressSearch {
    SearchEnd end = SearchEnd::NoneLeft;
    std::string line;          // the moves that make progress, when found ("drag 1 from 3 to 7 [6C], ...")
    std::size_t positions = 0; // positions reached, the start included
    double seconds = 0;        // how long it took
};

// Searches from the game's position for a line that makes progress: a card to a foundation, a
// face-down card turned up, a pile or cell emptied, a card of the stock or waste put into play, or the
// score raised. Every run the script lets be picked up is tried on every slot that takes it, empty
// slots each on their own (a game may treat them differently), with every click, double click and the
// deal. Positions count as the same only when their cards, score, status and script state agree. The
// game is left as it was.
ProgressSearch search_progress(engine::Game& game, std::size_t max_positions);

} // namespace brask::harness
