// The answers the evaluator gives in place for the commonest arguments of some builtins (see FastOp).
#pragma once

#include <optional>

#include "scheme/builtin.h"

namespace brask::scheme {

// The builtin's result for its commonest arguments, or nothing to leave the call to the builtin, which
// then decides every other case and reports every error. `a` and `b` are the first operands of `n`.
[[gnu::always_inline]] inline std::optional<Value> fast_result(FastOp op, std::size_t n, const Value* a, const Value* b) {
    auto integers = [&] { return n == 2 && a->kind() == Value::Integer && b->kind() == Value::Integer; };
    std::int64_t r = 0;
    switch (op) {
    case FastOp::None:
    case FastOp::VectorSet: break;
    case FastOp::Add:
        if (integers() && !__builtin_add_overflow(a->as_integer(), b->as_integer(), &r)) return Value::from_integer(r);
        break;
    case FastOp::Subtract:
        if (integers() && !__builtin_sub_overflow(a->as_integer(), b->as_integer(), &r)) return Value::from_integer(r);
        break;
    case FastOp::Multiply:
        if (integers() && !__builtin_mul_overflow(a->as_integer(), b->as_integer(), &r)) return Value::from_integer(r);
        break;
    // The builtins compare as doubles; so does this.
    case FastOp::Equal:
        if (integers()) return Value::from_bool(double(a->as_integer()) == double(b->as_integer()));
        break;
    case FastOp::Less:
        if (integers()) return Value::from_bool(double(a->as_integer()) < double(b->as_integer()));
        break;
    case FastOp::Greater:
        if (integers()) return Value::from_bool(double(a->as_integer()) > double(b->as_integer()));
        break;
    case FastOp::LessEqual:
        if (integers()) return Value::from_bool(double(a->as_integer()) <= double(b->as_integer()));
        break;
    case FastOp::GreaterEqual:
        if (integers()) return Value::from_bool(double(a->as_integer()) >= double(b->as_integer()));
        break;
    case FastOp::Car:
        if (n == 1 && a->is_pair()) return a->as_pair().car;
        break;
    case FastOp::Cdr:
        if (n == 1 && a->is_pair()) return a->as_pair().cdr;
        break;
    case FastOp::Cons:
        if (n == 2) return Value::cons(*a, *b);
        break;
    case FastOp::IsNull:
        if (n == 1) return Value::from_bool(a->is_nil());
        break;
    case FastOp::IsPair:
        if (n == 1) return Value::from_bool(a->is_pair());
        break;
    case FastOp::Not:
        if (n == 1) return Value::from_bool(a->is_false());
        break;
    case FastOp::IsEq:
        if (n == 2) return Value::from_bool(a->is_eq(*b));
        break;
    // A divisor of -1 goes to the builtin, which knows what the most negative integer gives.
    case FastOp::Quotient:
        if (integers() && b->as_integer() != 0 && b->as_integer() != -1) return Value::from_integer(a->as_integer() / b->as_integer());
        break;
    case FastOp::Remainder:
        if (integers() && b->as_integer() != 0 && b->as_integer() != -1) return Value::from_integer(a->as_integer() % b->as_integer());
        break;
    case FastOp::Modulo:
        if (integers() && b->as_integer() != 0 && b->as_integer() != -1) {
            r = a->as_integer() % b->as_integer();
            if (r != 0 && (r < 0) != (b->as_integer() < 0)) r += b->as_integer();
            return Value::from_integer(r);
        }
        break;
    case FastOp::VectorRef:
        if (n == 2 && a->kind() == Value::Vector && b->kind() == Value::Integer && b->as_integer() >= 0 &&
            static_cast<std::uint64_t>(b->as_integer()) < a->as_vector().size())
            return a->as_vector()[static_cast<std::size_t>(b->as_integer())];
        break;
    }
    return std::nullopt;
}

}  // namespace brask::scheme
