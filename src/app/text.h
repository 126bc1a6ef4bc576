// Small text helpers shared by the settings file and the stored per-game values.
#pragma once

#include <string_view>
#include <vector>

namespace brask::app {

// The pieces between the separators, empty pieces included ("a,,b," gives a, "", b, "").
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace brask::app
