// The playing surface of a game: its slots (id = index), score and status texts, and size in card units.
#pragma once

#include "engine/slot.h"

#include <string>
#include <vector>

namespace brask::engine {

struct Board {
    std::vector<Slot> slots;
    std::string score;  // display form of the value the script last gave update-score
    std::string status; // the status message the script last set
    double width = 0.0; // in card units, from the new-game answer
    double height = 0.0;

    friend bool operator==(const Board&, const Board&) = default;
};

} // namespace brask::engine
