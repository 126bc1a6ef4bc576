#include "scheme/builtins/registry.h"

#include <cstdint>
#include <optional>

#include "scheme/interpreter.h"
#include "scheme/message.h"

namespace brask::scheme {

namespace {

using Args = std::vector<Value>;

Result<double> expect_number(std::string_view name, const Value& v) {
    if (v.kind() == Value::Integer) return static_cast<double>(v.as_integer());
    if (v.kind() == Value::Float) return v.as_float();
    return make_error("{}: expected number, got {}", {name, v});
}

enum class Op { Add, Sub, Mul };

// Integers stay integers while the exact result fits; otherwise, and with any float, the result is a float.
EvalResult combine(std::string_view name, Op op, const Value& acc, const Value& arg) {
    if (acc.kind() == Value::Integer && arg.kind() == Value::Integer) {
        std::int64_t a = acc.as_integer(), b = arg.as_integer(), out = 0;
        bool overflow = op == Op::Add   ? __builtin_add_overflow(a, b, &out)
                        : op == Op::Sub ? __builtin_sub_overflow(a, b, &out)
                                        : __builtin_mul_overflow(a, b, &out);
        if (!overflow) return Value::from_integer(out);
    }
    auto x = expect_number(name, acc);
    if (!x) return std::move(x).error();
    auto y = expect_number(name, arg);
    if (!y) return std::move(y).error();
    double r = op == Op::Add ? *x + *y : op == Op::Sub ? *x - *y : *x * *y;
    return Value::from_float(r);
}

EvalResult fold(std::string_view name, Op op, Value acc, const Args& args, std::size_t from) {
    for (std::size_t i = from; i < args.size(); ++i) {
        EvalResult next = combine(name, op, acc, args[i]);
        if (!next) return next;
        acc = std::move(next).value();
    }
    return acc;
}

EvalResult add(Interpreter&, Args args) { return fold("+", Op::Add, Value::from_integer(0), args, 0); }

EvalResult multiply(Interpreter&, Args args) { return fold("*", Op::Mul, Value::from_integer(1), args, 0); }

EvalResult subtract(Interpreter&, Args args) {
    if (args.size() == 1) {
        const Value& v = args[0];
        if (v.kind() == Value::Integer) {
            if (v.as_integer() == INT64_MIN) return Value::from_float(9223372036854775808.0);
            return Value::from_integer(-v.as_integer());
        }
        if (v.kind() == Value::Float) return Value::from_float(-v.as_float());
        return make_error("{}: expected number, got {}", {"-", v});
    }
    if (args[0].kind() != Value::Integer && args[0].kind() != Value::Float)
        return make_error("{}: expected number, got {}", {"-", args[0]});
    return fold("-", Op::Sub, args[0], args, 1);
}

template <class Compare>
EvalResult compare(std::string_view name, const Args& args, Compare holds) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        auto a = expect_number(name, args[i]);
        if (!a) return std::move(a).error();
        auto b = expect_number(name, args[i + 1]);
        if (!b) return std::move(b).error();
        if (!holds(*a, *b)) return Value::from_bool(false);
    }
    return Value::from_bool(true);
}

EvalResult num_eq(Interpreter&, Args args) { return compare("=", args, [](double a, double b) { return a == b; }); }
EvalResult num_lt(Interpreter&, Args args) { return compare("<", args, [](double a, double b) { return a < b; }); }
EvalResult num_gt(Interpreter&, Args args) { return compare(">", args, [](double a, double b) { return a > b; }); }

EvalResult not_(Interpreter&, Args args) { return Value::from_bool(args[0].is_false()); }
EvalResult eq(Interpreter&, Args args) { return Value::from_bool(args[0].is_eq(args[1])); }
EvalResult equal(Interpreter&, Args args) { return Value::from_bool(args[0].is_equal(args[1])); }
EvalResult null(Interpreter&, Args args) { return Value::from_bool(args[0].is_nil()); }
EvalResult pair_p(Interpreter&, Args args) { return Value::from_bool(args[0].is_pair()); }

EvalResult cons(Interpreter&, Args args) { return Value::cons(std::move(args[0]), std::move(args[1])); }

EvalResult car(Interpreter&, Args args) {
    if (auto v = args[0].car()) return std::move(*v);
    return make_error("car: wrong type argument {}", {args[0]});
}

EvalResult cdr(Interpreter&, Args args) {
    if (auto v = args[0].cdr()) return std::move(*v);
    return make_error("cdr: wrong type argument {}", {args[0]});
}

EvalResult list(Interpreter&, Args args) { return Value::from_vec(std::move(args)); }

}  // namespace

void register_builtins(Interpreter& interp) {
    interp.define_builtin("+", 0, std::nullopt, add);
    interp.define_builtin("*", 0, std::nullopt, multiply);
    interp.define_builtin("-", 1, std::nullopt, subtract);
    interp.define_builtin("=", 1, std::nullopt, num_eq);
    interp.define_builtin("<", 1, std::nullopt, num_lt);
    interp.define_builtin(">", 1, std::nullopt, num_gt);
    interp.define_builtin("not", 1, 1, not_);
    interp.define_builtin("eq?", 2, 2, eq);
    interp.define_builtin("eqv?", 2, 2, eq);
    interp.define_builtin("equal?", 2, 2, equal);
    interp.define_builtin("null?", 1, 1, null);
    interp.define_builtin("pair?", 1, 1, pair_p);
    interp.define_builtin("cons", 2, 2, cons);
    interp.define_builtin("car", 1, 1, car);
    interp.define_builtin("cdr", 1, 1, cdr);
    interp.define_builtin("list", 0, std::nullopt, list);
    interp.define_global(intern("%default-port-encoding"), Value::unspecified());
}

}  // namespace brask::scheme
