// A game's chosen options as kept in the settings file under "{game}.options": "1" or "0" per option.
#pragma once

#include "engine/rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace brask::app {

// One flag per comma-separated piece (empty pieces included); a flag is on exactly when its piece is "1".
std::vector<bool> parse_option_flags(std::string_view text);

std::string option_flags_key(std::string_view game_name);

// "1" for each option that is on, "0" for each that is off, joined with ","; no options give "".
std::string option_flags_text(const std::vector<engine::GameOption>& options);

} // namespace brask::app
