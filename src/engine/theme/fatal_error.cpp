/*
 * Prints the given text as an internal error on standard error, then aborts the process.
 */
#include "engine/theme/fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace brask::engine {

void fatal_error(std::string_view what) {
    std::fprintf(stderr, "internal error: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace brask::engine
