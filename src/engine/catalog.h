// The embedded game scripts: lookup by name for the interpreter's loader, and the playable games in
// table order and in the order they are offered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::engine {

// The shared base loaded before every game script; not a game itself.
inline constexpr std::string_view base_script = "api.scm";

// The script text for a name such as "klondike", "klondike.scm" or "games/klondike.scm"; nothing
// when no embedded script has that name.
std::optional<std::string> script_source(std::string_view name);

// Every embedded game (all scripts but "api.scm"), without ".scm", in table order.
std::vector<std::string> game_list();

// game_list ordered by compare_display_names, stable.
std::vector<std::string> sorted_game_list();

// The display name of each game, in the same order.
std::vector<std::string> game_display_names(const std::vector<std::string>& games);

} // namespace brask::engine
