// The status bar's play-time text.
#pragma once

#include <cstdint>
#include <string>

namespace brask::app {

// "HH:MM:SS"; the hours are not limited, so 100 hours print as "100:00:00".
std::string clock_text(std::uint64_t seconds);

} // namespace brask::app
