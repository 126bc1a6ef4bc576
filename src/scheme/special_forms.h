// The shared pieces of the special forms: picking a form's arguments and parsing binding lists.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "scheme/value.h"

namespace brask::scheme {

// The argument at a position, or "missing form argument {} in {}".
Result<Value> form_arg(const Value& args, std::size_t position);
std::optional<Value> form_arg_opt(const Value& args, std::size_t position);
// The cdr of a pair, the empty list for anything else.
Value form_rest(const Value& list);

struct Bindings {
    std::vector<SymbolId> names;
    std::vector<Value> inits;
};
// x, (x) and (x init ...) bind x; anything else is "bad binding".
Result<Bindings> parse_bindings(const Value& list);

}  // namespace brask::scheme
