// The record behind a builtin procedure: a host function with its registered name and arity.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "scheme/value.h"

namespace brask::scheme {

class Interpreter;

// Every builtin receives the interpreter it runs in and owns its evaluated arguments.
using BuiltinFn = EvalResult (*)(Interpreter& interp, std::vector<Value> args);

struct Builtin : HeapObject {
    Builtin(std::string_view n, std::size_t min, std::optional<std::size_t> max, BuiltinFn f)
        : HeapObject(HeapKind::Builtin), name(n), min_args(min), max_args(max), func(f) {}
    std::string_view name;  // static text
    std::size_t min_args;
    std::optional<std::size_t> max_args;  // none: no upper bound
    BuiltinFn func;
};

inline Builtin& Value::as_builtin() const { return *static_cast<Builtin*>(payload_.object); }

}  // namespace brask::scheme
