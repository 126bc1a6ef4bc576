// Numeric builtins: promotion to floats on overflow, division rules, comparisons, rounding, conversions.
#include "../scheme_test_support.h"

#include <gtest/gtest.h>

namespace brask::scheme::test {
namespace {

// 2^63 and 2^64 as floats are checked with eqv?, which compares kind and bits, since their printed
// digits belong to the printer.
TEST(NumericBuiltins, SumProductAndDifference) {
    // Integer results that leave the int64 range come back as floats, while (+ min 0) stays exact.
    // With one argument - negates, so 0.0 becomes -0.0 and negating the minimum turns into a
    // float; 1+ and 1- report errors as + and -.
    expect_cases({
        {"(+)", "0"},
        {"(*)", "1"},
        {"(+ 5)", "5"},
        {"(+ 1.5)", "1.5"},
        {"(+ 1 2 3)", "6"},
        {"(+ 1 2.5)", "3.5"},
        {"(* 2 3.0)", "6.0"},
        {"(eqv? (+ 9223372036854775807 1) 9223372036854775808.0)", "#t"},
        {"(eqv? (* 4294967296 4294967296) 18446744073709551616.0)", "#t"},
        {"(eqv? (- 9223372036854775807 -1) 9223372036854775808.0)", "#t"},
        {"(+ -9223372036854775808 0)", "-9223372036854775808"},
        {"(+ 1 'a)", "error: +: expected number, got a"},
        {"(+ \"x\" 1)", "error: +: expected number, got \"x\""},
        {"(* 2 '(1))", "error: *: expected number, got (1)"},
        {"(- 5)", "-5"},
        {"(- 0.0)", "-0.0"},
        {"(- 10 1 2)", "7"},
        {"(- 'a 1)", "error: -: expected number, got a"},
        {"(- 'a)", "error: -: expected number, got a"},
        {"(eqv? (- -9223372036854775808) 9223372036854775808.0)", "#t"},
        {"(1+ 5)", "6"},
        {"(1- 5)", "4"},
        {"(1+ 'a)", "error: +: expected number, got a"},
        {"(1- 'a)", "error: -: expected number, got a"},
        {"(eqv? (1+ 9223372036854775807) 9223372036854775808.0)", "#t"},
    });
}

TEST(NumericBuiltins, Division) {
    // Exact operands give an integer only when the division is exact: 104/8 is 13, 100/8 is 12.5.
    // One argument gives its reciprocal. An exact zero divisor is an error, while a float zero on
    // either side gives inf, -inf or NaN; the minimum divided by -1 becomes a float.
    expect_cases({
        {"(/ 2)", "0.5"},
        {"(/ 0)", "error: Numerical overflow: division by zero"},
        {"(/ 0.0)", "inf"},
        {"(/ 12 2 3)", "2"},
        {"(/ 100 8)", "12.5"},
        {"(/ 104 8)", "13"},
        {"(/ 7 2)", "3.5"},
        {"(/ 1.0 0)", "inf"},
        {"(/ -1 0.0)", "-inf"},
        {"(/ 0 0.0)", "NaN"},
        {"(/ 5 0)", "error: Numerical overflow: division by zero"},
        {"(/ 'a 2)", "error: /: expected number, got a"},
        {"(/ 2 'a)", "error: /: expected number, got a"},
        {"(eqv? (/ -9223372036854775808 -1) 9223372036854775808.0)", "#t"},
    });
}

TEST(NumericBuiltins, Comparisons) {
    // A single argument gives #t without a type check. The chain stops at the first pair that
    // fails, so (= 1 2 'x) gives #f without looking at x, but once 1 and 1 match, x is reached and
    // rejected. Integers compare as doubles, so 2^53 and 2^53 + 1 come out equal, and any
    // comparison with NaN is false.
    expect_cases({
        {"(= 'x)", "#t"},
        {"(< 'a)", "#t"},
        {"(< 1 2 3)", "#t"},
        {"(< 1 3 2)", "#f"},
        {"(<= 1 1 2)", "#t"},
        {"(>= 3 3 1)", "#t"},
        {"(> 3 2 2)", "#f"},
        {"(> 2 1 'x)", "error: >: expected number, got x"},
        {"(= 1 2 'x)", "#f"},
        {"(= 1 1 'x)", "error: =: expected number, got x"},
        {"(= 1 1.0)", "#t"},
        {"(= 9007199254740992 9007199254740993)", "#t"},
        {"(< 1 (/ 0.0 0))", "#f"},
        {"(let ((nan (/ 0.0 0))) (= nan nan))", "#f"},
    });
}

TEST(NumericBuiltins, IntegerDivision) {
    // Whole floats are accepted and the result is exact, a float zero divisor is an error as well,
    // quotient truncates toward zero, remainder takes the dividend's sign and modulo the
    // divisor's: -7 mod 2 is 1 since floor(-3.5) is -4, and 7 mod -2 is -1. The minimum divided by
    // -1 becomes a float, with both remainders 0.
    expect_cases({
        {"(quotient 7.0 2)", "3"},
        {"(quotient 7.5 2)", "error: quotient: expected integer, got 7.5"},
        {"(remainder 7 'a)", "error: remainder: expected integer, got a"},
        {"(quotient 1 0)", "error: quotient: division by zero"},
        {"(remainder 1 0)", "error: remainder: division by zero"},
        {"(modulo 1 0.0)", "error: modulo: division by zero"},
        {"(quotient -7 2)", "-3"},
        {"(remainder -7 2)", "-1"},
        {"(modulo -7 2)", "1"},
        {"(modulo 7 -2)", "-1"},
        {"(modulo -7 -2)", "-1"},
        {"(remainder 7 -2)", "1"},
        {"(modulo 0 5)", "0"},
        {"(modulo 9223372036854775806 9223372036854775807)", "9223372036854775806"},
        {"(modulo -9223372036854775808 9223372036854775807)", "9223372036854775806"},
        {"(eqv? (quotient -9223372036854775808 -1) 9223372036854775808.0)", "#t"},
        {"(remainder -9223372036854775808 -1)", "0"},
        {"(modulo -9223372036854775808 -1)", "0"},
    });
}

TEST(NumericBuiltins, ExtremesAndAbs) {
    // A float anywhere among the arguments makes the result a float, so (max 3 1.0) is 3.0; a
    // single argument is returned without a type check, but from two arguments on a non-number
    // fails in either position. abs turns -0.0 into 0.0 and the minimum into a float.
    expect_cases({
        {"(max 'a)", "a"},
        {"(max 1 3 2)", "3"},
        {"(max 1 2.0)", "2.0"},
        {"(max 3 1.0)", "3.0"},
        {"(min 1 2.0)", "1.0"},
        {"(min 2 1 1.0)", "1.0"},
        {"(max 'a 1)", "error: max: expected number, got a"},
        {"(max 1 'a)", "error: max: expected number, got a"},
        {"(min 1 \"b\")", "error: min: expected number, got \"b\""},
        {"(abs -5)", "5"},
        {"(abs -2.5)", "2.5"},
        {"(abs -0.0)", "0.0"},
        {"(eqv? (abs -9223372036854775808) 9223372036854775808.0)", "#t"},
        {"(abs 'a)", "error: abs: expected number, got a"},
    });
}

TEST(NumericBuiltins, PowersAndLogand) {
    // Integer powers stay exact while they fit and otherwise become floats; with an exponent of
    // 2^32, base 2 reaches inf while bases 1 and -1 stay exact, -1 keeping the exponent's parity.
    // Negative exponents give floats, 0 to the -1 gives inf, and integer-expt reports as expt.
    // logand of nothing is -1, all bits set, and whole floats are accepted.
    expect_cases({
        {"(expt 2 10)", "1024"},
        {"(expt -2 63)", "-9223372036854775808"},
        {"(eqv? (expt 2 63) 9223372036854775808.0)", "#t"},
        {"(eqv? (expt 2 64) 18446744073709551616.0)", "#t"},
        {"(expt 0 0)", "1"},
        {"(expt 0.0 0)", "1.0"},
        {"(expt 2 4294967296)", "inf"},
        {"(expt 1 4294967296)", "1"},
        {"(expt -1 4294967297)", "-1"},
        {"(expt 2 -1)", "0.5"},
        {"(expt 0 -1)", "inf"},
        {"(expt 2.0 3)", "8.0"},
        {"(expt 4 0.5)", "2.0"},
        {"(integer-expt 2 3)", "8"},
        {"(integer-expt 'a 2)", "error: expt: expected number, got a"},
        {"(expt 2 'b)", "error: expt: expected number, got b"},
        {"(logand)", "-1"},
        {"(logand 12 10)", "8"},
        {"(logand 12 10.0)", "8"},
        {"(logand 1.5)", "error: logand: expected integer, got 1.5"},
    });
}

TEST(NumericBuiltins, Rounding) {
    // Halves round to the even neighbour, so 2.5 gives 2.0, 3.5 gives 4.0 and -0.5 gives -0.0;
    // floats stay floats and integers pass through exact.
    expect_cases({
        {"(round 7)", "7"},
        {"(round 2.5)", "2.0"},
        {"(round 3.5)", "4.0"},
        {"(round -2.5)", "-2.0"},
        {"(round 0.5)", "0.0"},
        {"(round -0.5)", "-0.0"},
        {"(round 2.6)", "3.0"},
        {"(round -2.4)", "-2.0"},
        {"(floor -2.5)", "-3.0"},
        {"(ceiling -2.5)", "-2.0"},
        {"(truncate -2.5)", "-2.0"},
        {"(floor 3)", "3"},
        {"(ceiling (/ 1.0 0))", "inf"},
        {"(round 'a)", "error: round: expected number, got a"},
        {"(truncate \"1\")", "error: truncate: expected number, got \"1\""},
    });
}

TEST(NumericBuiltins, ConversionsAndPredicates) {
    // inexact->exact keeps a fractional float as it is, clamps a float beyond int64 to the nearest
    // bound and returns a non-number unchanged. -0.0 counts as zero and not positive, NaN is not
    // negative, whole floats pass even?, and integer? rejects infinity and non-numbers without an
    // error.
    expect_cases({
        {"(inexact->exact 2.0)", "2"},
        {"(inexact->exact 2.5)", "2.5"},
        {"(inexact->exact 1e19)", "9223372036854775807"},
        {"(inexact->exact -1e19)", "-9223372036854775808"},
        {"(inexact->exact 'a)", "a"},
        {"(exact->inexact 3)", "3.0"},
        {"(exact->inexact 'a)", "error: exact->inexact: expected number, got a"},
        {"(zero? -0.0)", "#t"},
        {"(zero? 0)", "#t"},
        {"(positive? 0)", "#f"},
        {"(positive? -0.0)", "#f"},
        {"(negative? -1)", "#t"},
        {"(negative? (/ 0.0 0))", "#f"},
        {"(zero? 'a)", "error: zero?: expected number, got a"},
        {"(even? -4)", "#t"},
        {"(even? 2.0)", "#t"},
        {"(even? 2.5)", "error: even?: expected integer, got 2.5"},
        {"(even? 1e19)", "#f"},
        {"(odd? -3)", "#t"},
        {"(odd? 'a)", "error: odd?: expected integer, got a"},
        {"(number? 'a)", "#f"},
        {"(number? 1.5)", "#t"},
        {"(integer? 2.0)", "#t"},
        {"(integer? 2.5)", "#f"},
        {"(integer? (/ 1.0 0))", "#f"},
        {"(integer? 'a)", "#f"},
    });
}

TEST(NumericBuiltins, NumbersAndText) {
    // string->number trims Unicode white space such as the no-break and ideographic spaces, turns
    // a fraction into a float, and gives #f for empty or blank text, a #x prefix or a zero
    // denominator. number->locale-string prints 1234567 without grouping and returns a
    // non-number's text.
    expect_cases({
        {"(number->string 3.0)", "\"3.0\""},
        {"(number->string 42)", "\"42\""},
        {"(number->string 255 16)", "\"255\""},
        {"(number->string 'x)", "error: number->string: expected number, got x"},
        {"(string->number \" 42 \")", "42"},
        {"(string->number \"\\t7\\n\")", "7"},
        {"(string->number \"\xC2\xA0" "42\xE3\x80\x80\")", "42"},
        {"(string->number \"1/2\")", "0.5"},
        {"(string->number \"1e3\")", "1000.0"},
        {"(string->number \"-12\" 10)", "-12"},
        {"(string->number \"abc\")", "#f"},
        {"(string->number \"\")", "#f"},
        {"(string->number \"   \")", "#f"},
        {"(string->number \"#x10\")", "#f"},
        {"(string->number \"1/0\")", "#f"},
        {"(string->number 42)", "error: string->number: expected string, got 42"},
        {"(number->locale-string 1234567)", "\"1234567\""},
        {"(number->locale-string 'x)", "\"x\""},
        {"(number->locale-string \"s\" 2)", "\"s\""},
    });
}

} // namespace
} // namespace brask::scheme::test
