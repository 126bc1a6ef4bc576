// The record behind a builtin procedure: a host function with its registered name and arity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "scheme/value.h"

namespace brask::scheme {

class Interpreter;

// The evaluated arguments of one call. The caller owns them; the builtin may move them out.
using Args = std::span<Value>;

// The arguments moved into an array of their own.
inline std::vector<Value> take_args(Args args) {
    return std::vector<Value>(std::make_move_iterator(args.begin()), std::make_move_iterator(args.end()));
}

// A host function: receives the interpreter it runs in and owns its evaluated arguments.
using BuiltinFn = EvalResult (*)(Interpreter& interp, std::vector<Value> args);
// The dialect's own builtins take their arguments in place, so a call allocates nothing.
using NativeFn = EvalResult (*)(Interpreter& interp, Args args);

// The builtins the evaluator answers in place for their commonest arguments (small integers, a pair),
// leaving every other case, errors included, to the builtin itself. Only compiled code answers
// vector-set! in place.
enum class FastOp : std::uint8_t { None, Add, Subtract, Multiply, Equal, Less, Greater, LessEqual, GreaterEqual,
                                   Car, Cdr, Cons, IsNull, IsPair, Not, IsEq, VectorRef, VectorSet, Quotient,
                                   Remainder, Modulo };

struct Builtin : HeapObject {
    Builtin(std::string_view n, std::size_t min, std::optional<std::size_t> max, BuiltinFn f)
        : HeapObject(HeapKind::Builtin), name(n), min_args(min), max_args(max), func(f) {}
    Builtin(std::string_view n, std::size_t min, std::optional<std::size_t> max, NativeFn f, FastOp op)
        : HeapObject(HeapKind::Builtin), name(n), min_args(min), max_args(max), native(f), fast(op) {}
    std::string_view name;  // static text
    std::size_t min_args;
    std::optional<std::size_t> max_args;  // none: no upper bound
    // Exactly one of the two is set.
    BuiltinFn func = nullptr;
    NativeFn native = nullptr;
    FastOp fast = FastOp::None;
    // The interpreter that made it, which keeps it for as long as it lives, and the builtin it made before.
    const Interpreter* maker = nullptr;
    Builtin* made_before = nullptr;
};

inline Builtin& Value::as_builtin() const { return *static_cast<Builtin*>(payload_.object); }

}  // namespace brask::scheme
