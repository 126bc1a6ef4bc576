// The per-thread table that turns symbol names into small dense ids; every interpreter on a thread
// shares it, so ids stay valid when a new interpreter is made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brask::scheme {

using SymbolId = std::uint32_t;

// The id of the name on the calling thread; a new name gets the next free id.
SymbolId intern(std::string_view name);

// The name of an id handed out by intern on this thread.
const std::string& symbol_name(SymbolId id);

}  // namespace brask::scheme
