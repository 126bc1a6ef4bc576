// Violated internal preconditions of the theme code: no input reaches one, so they end the program.
#pragma once

#include <string_view>

namespace brask::engine {

[[noreturn]] void fatal_error(std::string_view what);

} // namespace brask::engine
