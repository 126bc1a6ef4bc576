// Numeric builtins: integer arithmetic stays integer while the exact result fits 64 bits and becomes a
// float otherwise; comparisons compare doubles.
#include "scheme/builtins/args.h"
#include "scheme/builtins/functions.h"
#include "scheme/builtins/integer_math.h"
#include "scheme/builtins/utf8_text.h"
#include "scheme/reader.h"

#include <cmath>
#include <limits>
#include <span>

namespace brask::scheme::builtins {

namespace {

// Negating the minimum, or dividing it by -1, gives 2^63, one past the largest int64; those cases
// return two_pow_63 as a float instead.
constexpr std::int64_t min_int = std::numeric_limits<std::int64_t>::min();
constexpr double two_pow_63 = 9223372036854775808.0;

enum class Op { Add, Subtract, Multiply };

// The compiler builtins compute the full result and report overflow; this returns true only when
// the exact result fits, and only then is the value written to out used.
bool exact_op(Op op, std::int64_t a, std::int64_t b, std::int64_t* out) {
    switch (op) {
    case Op::Add: return !__builtin_add_overflow(a, b, out);
    case Op::Subtract: return !__builtin_sub_overflow(a, b, out);
    case Op::Multiply: return !__builtin_mul_overflow(a, b, out);
    }
    return false;
}

double float_op(Op op, double a, double b) {
    switch (op) {
    case Op::Add: return a + b;
    case Op::Subtract: return a - b;
    case Op::Multiply: return a * b;
    }
    return 0.0;
}

// The promotion rule: folds the arguments into the accumulator from left to right.
EvalResult fold(std::string_view name, Op op, Value acc, std::span<const Value> args) {
    for (const Value& arg : args) {
        // Only integer with integer stays exact; once acc is a float, every later step takes the
        // float path. (+ 9223372036854775807 1) overflows here, so the sum is redone in doubles
        // and gives 9223372036854775808.0.
        if (acc.kind() == Value::Integer && arg.kind() == Value::Integer) {
            std::int64_t a = acc.as_integer(), b = arg.as_integer(), exact = 0;
            acc = exact_op(op, a, b, &exact) ? Value::from_integer(exact)
                                             : Value::from_float(float_op(op, double(a), double(b)));
            continue;
        }
        // Mixed or float operands: expect_number turns either number kind into a double, and a
        // non-number fails naming the builtin.
        Checked<double> a = expect_number(name, acc);
        if (!a) return a.error;
        Checked<double> b = expect_number(name, arg);
        if (!b) return b.error;
        acc = Value::from_float(float_op(op, *a, *b));
    }
    return acc;
}

EvalResult compare(std::string_view name, Args args, bool (*holds)(double, double)) {
    // Adjacent pairs are compared and the first false pair ends the call, so later arguments are
    // not type-checked: (< 1 3 2 "x") gives #f. With one argument the loop does not run and the
    // answer is #t.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        Checked<double> left = expect_number(name, args[i]);
        if (!left) return left.error;
        Checked<double> right = expect_number(name, args[i + 1]);
        if (!right) return right.error;
        if (!holds(*left, *right)) return Value::from_bool(false);
    }
    return Value::from_bool(true);
}

enum class Division { Quotient, Remainder, Modulo };

EvalResult integer_division(std::string_view name, Division kind, Args args) {
    Checked<std::int64_t> a = expect_integer(name, args[0]);
    if (!a) return a.error;
    Checked<std::int64_t> b = expect_integer(name, args[1]);
    if (!b) return b.error;
    // Both operands are checked as integers before the zero test, so a float divisor is a type
    // error, not division by zero.
    if (*b == 0) return make_error("{}: division by zero", {name});
    switch (kind) {
    case Division::Quotient:
        // min_int / -1 would overflow; its true value 2^63 comes back as a float.
        if (*a == min_int && *b == -1) return Value::from_float(two_pow_63);
        // C++ division truncates toward zero: (quotient -7 2) gives -3.
        return Value::from_integer(*a / *b);
    case Division::Remainder: return Value::from_integer(truncate_remainder(*a, *b));
    case Division::Modulo: return Value::from_integer(floor_modulo(*a, *b));
    }
    return Value::unspecified();
}

EvalResult fold_extreme(std::string_view name, Args args, bool (*better)(double, double)) {
    // best keeps the original Value, so the winner's kind survives; the strict comparisons keep
    // the earlier of equal values.
    Value best = args[0];
    bool any_float = best.kind() == Value::Float;
    for (std::size_t i = 1; i < args.size(); ++i) {
        Checked<double> x = expect_number(name, args[i]);
        if (!x) return x.error;
        Checked<double> current = expect_number(name, best);
        if (!current) return current.error;
        // Example: (max 3 2.0) keeps 3 as best but sets any_float, so the result is 3.0; (max 1 2)
        // stays the integer 2.
        if (better(*x, *current)) best = args[i];
        any_float = any_float || args[i].kind() == Value::Float;
    }
    if (!any_float) return best;
    // best is a number here: either it passed expect_number inside the loop or it is the single
    // float argument that set any_float.
    return Value::from_float(*expect_number(name, best).value);
}

EvalResult rounding(std::string_view name, const Value& x, double (*op)(double)) {
    // An integer is already integral and comes back unchanged; a float stays a float after
    // rounding.
    if (x.kind() == Value::Integer) return x;
    if (x.kind() == Value::Float) return Value::from_float(op(x.as_float()));
    return expected(name, "number", x);
}

EvalResult sign_test(std::string_view name, const Value& x, bool (*holds)(double)) {
    Checked<double> n = expect_number(name, x);
    if (!n) return n.error;
    return Value::from_bool(holds(*n));
}

EvalResult parity(std::string_view name, const Value& x, std::int64_t remainder_bit) {
    Checked<std::int64_t> n = expect_integer(name, x);
    if (!n) return n.error;
    // The unsigned cast reads the low bit of the two's complement form, so negatives work: -3 has
    // low bit 1 and is odd.
    return Value::from_bool((static_cast<std::uint64_t>(*n) & 1) == static_cast<std::uint64_t>(remainder_bit));
}

} // namespace

// With no arguments the identity comes back: 0 here, 1 for *. It is also the starting accumulator
// for the overflow promotion.
EvalResult add(Interpreter&, Args args) { return fold("+", Op::Add, Value::from_integer(0), args); }

EvalResult multiply(Interpreter&, Args args) {
    return fold("*", Op::Multiply, Value::from_integer(1), args);
}

EvalResult subtract(Interpreter&, Args args) {
    // Two or more arguments fold from the first; a single argument is negated.
    if (args.size() > 1) return fold("-", Op::Subtract, args[0], std::span(args).subspan(1));
    const Value& x = args[0];
    if (x.kind() == Value::Integer) {
        if (x.as_integer() == min_int) return Value::from_float(two_pow_63);
        return Value::from_integer(-x.as_integer());
    }
    if (x.kind() == Value::Float) return Value::from_float(-x.as_float());
    return expected("-", "number", x);
}

EvalResult divide(Interpreter&, Args args) {
    // One argument means the reciprocal: (/ 4) divides 1 by 4 and gives 0.25.
    Value acc = args.size() == 1 ? Value::from_integer(1) : args[0];
    for (std::size_t i = args.size() == 1 ? 0 : 1; i < args.size(); ++i) {
        const Value& divisor = args[i];
        if (acc.kind() == Value::Integer && divisor.kind() == Value::Integer) {
            std::int64_t a = acc.as_integer(), b = divisor.as_integer();
            // Only two integers reach this zero check; a float operand goes through double
            // division, which gives an infinity or NaN instead.
            if (b == 0) return make_error("Numerical overflow: division by zero");
            if (a == min_int && b == -1) acc = Value::from_float(two_pow_63);
            else if (a % b == 0) acc = Value::from_integer(a / b);
            else acc = Value::from_float(double(a) / double(b));
            continue;
        }
        Checked<double> a = expect_number("/", acc);
        if (!a) return a.error;
        Checked<double> b = expect_number("/", divisor);
        if (!b) return b.error;
        acc = Value::from_float(*a / *b);
    }
    return acc;
}

EvalResult num_equal(Interpreter&, Args args) {
    return compare("=", args, [](double a, double b) { return a == b; });
}
EvalResult num_less(Interpreter&, Args args) {
    return compare("<", args, [](double a, double b) { return a < b; });
}
EvalResult num_greater(Interpreter&, Args args) {
    return compare(">", args, [](double a, double b) { return a > b; });
}
EvalResult num_less_equal(Interpreter&, Args args) {
    return compare("<=", args, [](double a, double b) { return a <= b; });
}
EvalResult num_greater_equal(Interpreter&, Args args) {
    return compare(">=", args, [](double a, double b) { return a >= b; });
}

EvalResult quotient(Interpreter&, Args args) {
    return integer_division("quotient", Division::Quotient, args);
}
EvalResult remainder(Interpreter&, Args args) {
    return integer_division("remainder", Division::Remainder, args);
}
EvalResult modulo(Interpreter&, Args args) {
    return integer_division("modulo", Division::Modulo, args);
}

EvalResult minimum(Interpreter&, Args args) {
    return fold_extreme("min", args, [](double x, double best) { return x < best; });
}
EvalResult maximum(Interpreter&, Args args) {
    return fold_extreme("max", args, [](double x, double best) { return x > best; });
}

EvalResult absolute(Interpreter&, Args args) {
    const Value& x = args[0];
    if (x.kind() == Value::Integer) {
        std::int64_t n = x.as_integer();
        if (n == min_int) return Value::from_float(two_pow_63);
        return Value::from_integer(n < 0 ? -n : n);
    }
    if (x.kind() == Value::Float) return Value::from_float(std::fabs(x.as_float()));
    return expected("abs", "number", x);
}

EvalResult power(Interpreter&, Args args) {
    const Value& base = args[0];
    const Value& exponent = args[1];
    // Negative integer exponents fall through to floats: (expt 2 -1) is 0.5.
    if (base.kind() == Value::Integer && exponent.kind() == Value::Integer && exponent.as_integer() >= 0) {
        if (std::optional<std::int64_t> exact = checked_power(base.as_integer(), exponent.as_integer()))
            return Value::from_integer(*exact);
        // checked_power answered nothing because the exact value leaves the 64-bit range, so (expt
        // 10 19) becomes 1e19 as a float.
        return Value::from_float(std::pow(double(base.as_integer()), double(exponent.as_integer())));
    }
    Checked<double> b = expect_number("expt", base);
    if (!b) return b.error;
    Checked<double> e = expect_number("expt", exponent);
    if (!e) return e.error;
    return Value::from_float(std::pow(*b, *e));
}

EvalResult logand(Interpreter&, Args args) {
    // -1 has every bit set, the identity for &, so (logand) with no arguments gives -1.
    std::int64_t acc = -1;
    for (const Value& arg : args) {
        Checked<std::int64_t> n = expect_integer("logand", arg);
        if (!n) return n.error;
        acc &= *n;
    }
    return Value::from_integer(acc);
}

// round_half_even sends halves to the even neighbour: 2.5 gives 2.0 and 3.5 gives 4.0.
EvalResult round(Interpreter&, Args args) { return rounding("round", args[0], round_half_even); }
EvalResult floor(Interpreter&, Args args) {
    return rounding("floor", args[0], [](double x) { return std::floor(x); });
}
EvalResult ceiling(Interpreter&, Args args) {
    return rounding("ceiling", args[0], [](double x) { return std::ceil(x); });
}
EvalResult truncate(Interpreter&, Args args) {
    return rounding("truncate", args[0], [](double x) { return std::trunc(x); });
}

EvalResult inexact_to_exact(Interpreter&, Args args) {
    // Only a float with no fractional part becomes an integer, saturated to the 64-bit range; 2.5,
    // integers and non-numbers are returned unchanged.
    if (args[0].kind() == Value::Float)
        if (std::optional<std::int64_t> whole = integral_float_to_int(args[0].as_float()))
            return Value::from_integer(*whole);
    return args[0];
}

EvalResult exact_to_inexact(Interpreter&, Args args) {
    Checked<double> x = expect_number("exact->inexact", args[0]);
    if (!x) return x.error;
    return Value::from_float(*x);
}

EvalResult is_zero(Interpreter&, Args args) {
    return sign_test("zero?", args[0], [](double x) { return x == 0.0; });
}
EvalResult is_positive(Interpreter&, Args args) {
    return sign_test("positive?", args[0], [](double x) { return x > 0.0; });
}
EvalResult is_negative(Interpreter&, Args args) {
    return sign_test("negative?", args[0], [](double x) { return x < 0.0; });
}

EvalResult is_even(Interpreter&, Args args) { return parity("even?", args[0], 0); }
EvalResult is_odd(Interpreter&, Args args) { return parity("odd?", args[0], 1); }

EvalResult is_number(Interpreter&, Args args) {
    return Value::from_bool(args[0].kind() == Value::Integer || args[0].kind() == Value::Float);
}

EvalResult is_integer(Interpreter&, Args args) {
    const Value& x = args[0];
    // A float counts as an integer when it has no fractional part, so 2.0 is an integer while 2.5,
    // infinities and NaN are not.
    return Value::from_bool(x.kind() == Value::Integer || (x.kind() == Value::Float && integral_float_to_int(x.as_float())));
}

EvalResult increment(Interpreter& interp, Args args) {
    // Reusing add and subtract with 1 gives 1+ and 1- the same overflow promotion and type errors.
    Value operands[] = {args[0], Value::from_integer(1)};
    return add(interp, operands);
}

EvalResult decrement(Interpreter& interp, Args args) {
    Value operands[] = {args[0], Value::from_integer(1)};
    return subtract(interp, operands);
}

EvalResult number_to_string(Interpreter&, Args args) {
    const Value& x = args[0];
    if (x.kind() != Value::Integer && x.kind() != Value::Float) return expected("number->string", "number", x);
    return Value::new_string(x.to_text(false));
}

EvalResult string_to_number(Interpreter&, Args args) {
    if (std::optional<Error> error = check_string("string->number", args[0])) return *error;
    // Surrounding white space is trimmed first; text that does not parse gives #f rather than an
    // error.
    if (std::optional<Value> number = parse_number(trim_white_space(args[0].as_string()))) return *number;
    return Value::from_bool(false);
}

EvalResult number_to_locale_string(Interpreter&, Args args) {
    // Formats any value with to_text, without checking that it is a number.
    return Value::new_string(args[0].to_text(false));
}

} // namespace brask::scheme::builtins
