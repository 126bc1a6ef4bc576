// Reading the argument of the "option:" action: the index of a game option.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brask::app {

// An optional leading "+" then at least one digit 0-9 and nothing else, within 64 bits; otherwise nothing.
std::optional<std::uint64_t> parse_option_index(std::string_view text);

} // namespace brask::app
