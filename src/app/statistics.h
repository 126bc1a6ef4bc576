// Per-game statistics as kept in the settings file under "{game}.statistics": "won,played,best,worst".
#pragma once

#include "app/settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brask::app {

struct Statistics {
    std::uint32_t won = 0;
    std::uint32_t played = 0;
    std::uint32_t best_time = 0;   // whole seconds of the fastest won game; 0 = none yet
    std::uint32_t worst_time = 0;  // whole seconds of the slowest won game; 0 = none yet

    friend bool operator==(const Statistics&, const Statistics&) = default;
};

// Reads a stored value: the first four comma-separated fields; a missing or unreadable field is 0.
Statistics parse_statistics(std::string_view text);
std::string statistics_text(const Statistics& statistics);

Statistics load_statistics(const Settings& settings, std::string_view game_name);
// Stores the record for the game and saves the settings file.
void save_statistics(Settings& settings, std::string_view game_name, const Statistics& statistics);

// A play time in whole seconds: the integer part of seconds + 0.5, held to the unsigned 32-bit range.
std::uint32_t play_seconds(double seconds);

// The record after one more game left behind, won or not, that was played for that many seconds.
Statistics count_game(Statistics statistics, bool won, double seconds);

} // namespace brask::app
