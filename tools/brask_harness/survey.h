// The survey: follow the hints on seeds 1 (or a later first seed) to N of a game and sort how each deal ends, searching every
// lost deal for a way to progress that game-over missed; for one game or for all, several at a time.
#pragma once

#include "tools/brask_harness/harness.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::harness {

struct SurveyOptions {
    std::uint64_t first_seed = 1; // a later first seed surveys part of the range, say one deal
    std::uint64_t seeds = 100;
    std::size_t search_positions = 20000;
    std::size_t hint_move_limit = 5000;
    ScriptLoader loader;
};

// How the deals of one game ended.
struct SurveyCounts {
    std::size_t won = 0;
    std::size_t lost_proved = 0;  // game over, and the search saw every position without progress
    std::size_t way_home = 0;     // game over while the search found a line that makes progress
    std::size_t undecided = 0;    // game over, and the search reached its bound first
    std::size_t cycling = 0;      // the hints only turn the stock round
    std::size_t other_ends = 0;   // hint play stopped by a fault (a repeat, a refused hint, no hint)
    std::size_t faulty_deals = 0; // deals with any fault
    // Deals that fail each check: the hints bring a position back, a run dropped back on its own slot
    // is taken, a hint detours through an empty slot, and any other fault.
    std::size_t repeats = 0;
    std::size_t self_drops = 0;
    std::size_t detours = 0;
    std::size_t other_faults = 0;
    std::size_t positions = 0;    // positions the searches reached
    double search_seconds = 0;    // time the searches took
    double seconds = 0;           // time the whole survey of the game took
};

// Told how each deal ended ("seed 3: no moves left after 40 moves, ...") and its faults.
using DealReport = std::function<void(const std::string& deal, const std::vector<std::string>& faults)>;

// Surveys one game, telling report (when set) about each deal. False, and the error told, when the game
// does not load.
bool survey_game(std::string_view name, const SurveyOptions& options, SurveyCounts& counts, const DealReport& report);

// The counts as one row of the survey's table, and its header.
std::string survey_row(std::string_view name, const SurveyCounts& counts);
std::string survey_header();

// Surveys every game in its own process, jobs at a time, and prints each game's row, with the first
// faults of its first faulty deals, in the order of the games. Answers 0 when no deal had a fault.
int survey_all(const std::vector<std::string>& names, const SurveyOptions& options, std::size_t jobs);

} // namespace brask::harness
