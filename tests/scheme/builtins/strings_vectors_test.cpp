// String, symbol and vector builtins: character counts, byte order, index checks and shared vectors.
#include "../scheme_test_support.h"

#include <gtest/gtest.h>

namespace brask::scheme::test {
namespace {

// string-append always makes a new string: with one operand the result is not eq? to that operand.
// string=? stops at the first unequal pair, so ("a" "b" 5) answers #f without checking the 5,
// while ("a" "a" 5) reaches it and fails. string<? compares bytes: "B" sorts before "a", and 'z'
// (0x7A) sorts before a lead byte of 0xC3. string-length counts characters, so four bytes holding
// one two-byte character give 3.
TEST(StringBuiltins, JoinCompareMeasure) {
    expect_cases({
        {"(string-append)", "\"\""},
        {"(string-append \"a\" \"bc\" \"\")", "\"abc\""},
        {"(string-append 'a)", "error: string-append: expected string, got a"},
        {"(define s \"x\") (eq? (string-append s) s)", "#f"},
        {"(string=? 'a)", "error: string=?: expected string, got a"},
        {"(string=? \"a\")", "#t"},
        {"(string=? \"a\" \"a\" \"a\")", "#t"},
        {"(string=? \"a\" \"b\" 5)", "#f"},
        {"(string=? \"a\" \"a\" 5)", "error: string=?: expected string, got 5"},
        {"(string<? \"ab\" \"abc\")", "#t"},
        {"(string<? \"B\" \"a\")", "#t"},
        {"(string<? \"a\" \"a\")", "#f"},
        {"(string<? \"z\" \"\xC3\xA9\")", "#t"},
        {"(string<? \"a\" 1)", "error: string<?: expected string, got 1"},
        {"(string<? 1 'b)", "error: string<?: expected string, got 1"},
        {"(string-length \"ab\xC3\xA9\")", "3"},
        {"(string-length \"\")", "0"},
        {"(string-length 'ab)", "error: string-length: expected string, got ab"},
    });
}

// The end index defaults to the string's length, and a start equal to the length gives "". A start
// past the end, past the length, or any negative index is out of range. 1.0 passes as an integer
// but 1.5 does not. Indices count characters rather than bytes: in the five-character string, 1 to
// 3 take the second and third characters, which are one plain byte and one two-byte character.
TEST(StringBuiltins, Substring) {
    expect_cases({
        {"(substring \"hello\" 1 3)", "\"el\""},
        {"(substring \"hello\" 2)", "\"llo\""},
        {"(substring \"hello\" 5)", "\"\""},
        {"(substring \"hello\" 2 2)", "\"\""},
        {"(substring \"hello\" 3 2)", "error: substring: index out of range"},
        {"(substring \"hello\" 6)", "error: substring: index out of range"},
        {"(substring \"hello\" -1)", "error: substring: index out of range"},
        {"(substring \"hello\" 0 -1)", "error: substring: index out of range"},
        {"(substring \"hello\" 1.0 3)", "\"el\""},
        {"(substring \"hello\" 1.5)", "error: substring: expected integer, got 1.5"},
        {"(substring \"hello\" 1 'x)", "error: substring: expected integer, got x"},
        {"(substring 'hello 1)", "error: substring: expected string, got hello"},
        {"(substring \"\xC3\xA9t\xC3\xA9s\" 1 3)", "\"t\xC3\xA9\""},
        {"(substring \"\xC3\xA9t\xC3\xA9\" 3)", "\"\""},
    });
}

// string->symbol interns its text, so the result is eq? to the quoted symbol. Any text, including
// spaces, parentheses and the empty string, becomes a symbol that prints unquoted and converts
// back unchanged.
TEST(StringBuiltins, Symbols) {
    expect_cases({
        {"(symbol->string 'abc)", "\"abc\""},
        {"(symbol->string \"abc\")", "error: symbol->string: expected symbol, got \"abc\""},
        {"(string->symbol \"abc\")", "abc"},
        {"(eq? (string->symbol \"abc\") 'abc)", "#t"},
        {"(string->symbol \"a b(\")", "a b("},
        {"(symbol->string (string->symbol \"\"))", "\"\""},
        {"(string->symbol 'a)", "error: string->symbol: expected string, got a"},
        {"(list (string? \"a\") (string? 'a) (symbol? 'a) (symbol? \"a\") (vector? (vector)) (vector? '()))",
         "(#t #f #t #f #t #f)"},
    });
}

// make-vector puts the same fill value in every slot, so a set-car! through one slot shows in
// both. With no fill, an element prints as empty text. The index type is checked before the
// vector: (vector-ref 5 'x) reports the index. vector-set! prints a negative index as its unsigned
// 64-bit value (-1 becomes 2^64 − 1), while vector-ref prints -1. A second name for a vector sees
// writes made through the first.
TEST(VectorBuiltins, MakeReadWrite) {
    expect_cases({
        {"(vector)", "#()"},
        {"(vector 1 \"a\" 'b)", "#(1 \"a\" b)"},
        {"(make-vector 3 0)", "#(0 0 0)"},
        {"(vector-length (make-vector 3))", "3"},
        {"(vector-ref (make-vector 1) 0)", ""},
        {"(make-vector 0 'x)", "#()"},
        {"(define v (make-vector 2 (list 1))) (set-car! (vector-ref v 0) 'x) v", "#((x) (x))"},
        {"(make-vector -1)", "error: make-vector: count out of range"},
        {"(make-vector 16777217 0)", "error: make-vector: count out of range"},
        {"(make-vector 'n)", "error: make-vector: expected integer, got n"},
        {"(vector-ref (vector 'a 'b 'c) 1)", "b"},
        {"(vector-ref (vector 'a 'b 'c) 1.0)", "b"},
        {"(vector-ref (vector 'a 'b 'c) 3)", "error: vector-ref: index 3 out of range"},
        {"(vector-ref (vector 'a 'b 'c) -1)", "error: vector-ref: index -1 out of range"},
        {"(vector-ref 5 'x)", "error: vector-ref: expected integer, got x"},
        {"(vector-ref '(1) 0)", "error: vector-ref: expected vector, got (1)"},
        {"(define v (vector 1 2)) (vector-set! v 0 'x) v", "#(x 2)"},
        {"(define v (vector 1 2)) (define w v) (vector-set! v 0 'x) (vector-ref w 0)", "x"},
        {"(vector-set! (vector 1 2 3) -1 0)", "error: vector-set!: index 18446744073709551615 out of range"},
        {"(vector-set! (vector 1 2 3) 3 0)", "error: vector-set!: index 3 out of range"},
        {"(vector-set! 'v 0.5 0)", "error: vector-set!: expected integer, got 0.5"},
        {"(vector-set! 'v 0 0)", "error: vector-set!: expected vector, got v"},
        {"(vector-length '())", "error: vector-length: expected vector, got ()"},
    });
}

// list->vector rejects improper lists. vector->list hands back the same elements, so a list stored
// in a vector comes out eq? to itself.
TEST(VectorBuiltins, FillAndConvert) {
    expect_cases({
        {"(define v (vector 1 2 3)) (vector-fill! v 'z) v", "#(z z z)"},
        {"(define v (vector)) (vector-fill! v 'z) v", "#()"},
        {"(vector-fill! '(1) 0)", "error: vector-fill!: expected vector, got (1)"},
        {"(list->vector '(1 (2) x))", "#(1 (2) x)"},
        {"(list->vector '())", "#()"},
        {"(list->vector '(1 2 . 3))", "error: list->vector: expected list, got (1 2 . 3)"},
        {"(vector->list (vector))", "()"},
        {"(vector->list (vector 1 'a))", "(1 a)"},
        {"(vector->list '(1))", "error: vector->list: expected vector, got (1)"},
        {"(define p (list 1)) (eq? (car (vector->list (vector p))) p)", "#t"},
    });
}

} // namespace
} // namespace brask::scheme::test
