// The Statistics dialog's figures as the player reads them.
#pragma once

#include <cstdint>
#include <string>

namespace brask::app {

// A count in decimal.
std::string count_text(std::uint32_t count);

// "N/A" when nothing was played, otherwise the share won as "{}%", rounded half up.
std::string win_rate_text(std::uint32_t won, std::uint32_t played);

// "N/A" for 0, otherwise minutes (not limited) and two-digit seconds: 75 gives "1:15".
std::string game_time_text(std::uint32_t seconds);

} // namespace brask::app
