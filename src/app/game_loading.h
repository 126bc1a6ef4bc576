// Loading a game by name with its stored options, and the list of recently played games.
#pragma once

#include "app/app_state.h"
#include "app/settings.h"
#include "engine/game.h"
#include "scheme/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brask::app {

inline constexpr std::string_view default_game = "klondike";
inline constexpr std::string_view default_theme = "anglo.svgz";

// A seed from the wall clock: nanoseconds since 1970 modulo 2^64, or 0x5EED when the clock reads earlier.
std::uint64_t clock_seed();

// The game dealt with a clock seed; when the settings hold as many option flags as the game has options,
// they are applied and the game is dealt again.
scheme::Result<engine::Game> load_game(const Settings& settings, std::string_view name);

// The stored "recent-games" value as a list: split at ",", empty pieces dropped, the rest as they are.
std::vector<std::string> parse_recent_games(std::string_view text);

// Puts the current game at the front of the recent games (at most five, no repeats), stores "game" and
// "recent-games" and saves the settings file.
void remember_game(AppState& state);

// Counts the current game in its statistics (played, and when won the best and worst times) and saves
// the settings file. Called only for a game that has started.
void record_game_result(AppState& state);

// Stores the current game's option values under "{game}.options" and saves the settings file.
void save_options(AppState& state);

} // namespace brask::app
