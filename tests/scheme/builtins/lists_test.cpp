// Pair and list builtins: accessors, index walks, cutting, joining, sharing and changes in place.
#include "../scheme_test_support.h"

#include <gtest/gtest.h>

namespace brask::scheme::test {
namespace {

TEST(ListBuiltins, Accessors) {
    // The letters read from right to left, so cdaddr on (1 2 3) takes cdr, cdr, car to reach 3 and
    // fails on the final cdr; the error names the whole original argument, not the part that
    // failed. Five-letter caddddr is accepted.
    expect_cases({
        {"(car '(1 2))", "1"},
        {"(cdr '(1 2))", "(2)"},
        {"(car '())", "error: car: wrong type argument ()"},
        {"(cdr \"ab\")", "error: cdr: wrong type argument \"ab\""},
        {"(caddr '(1 2 3))", "3"},
        {"(cdar '((1 . 2)))", "2"},
        {"(caddddr '(1 2 3 4 5))", "5"},
        {"(cddddr '(1 2 3 4 5))", "(5)"},
        {"(caaaar '((((x)))))", "x"},
        {"(cadr 5)", "error: cadr: wrong type argument 5"},
        {"(cadr '(1))", "error: cadr: wrong type argument (1)"},
        {"(cdaddr '(1 2 3))", "error: cdaddr: wrong type argument (1 2 3)"},
        {"(cons 1 2)", "(1 . 2)"},
        {"(list)", "()"},
        {"(list 1 \"a\" 'b)", "(1 \"a\" b)"},
    });
}

TEST(ListBuiltins, Predicates) {
    expect_cases({
        {"(list (null? '()) (nil? '()) (null? '(1)) (null? #f))", "(#t #t #f #f)"},
        {"(list (pair? '(1)) (pair? '()) (pair? (vector 1)))", "(#t #f #f)"},
        {"(list (list? '()) (list? '(1 2)) (list? '(1 . 2)) (list? 5))", "(#t #t #f #f)"},
    });
}

TEST(ListBuiltins, LengthAppendReverse) {
    // append copies every argument except the last, which is shared (the eq? case) and may be any
    // value, so (append 5) is 5; earlier arguments must be proper lists. append! and reverse!
    // report as append and reverse, and in the l and m case both lists are left unchanged.
    // list-copy always builds new pairs.
    expect_cases({
        {"(length '())", "0"},
        {"(length '(1 2 3))", "3"},
        {"(length '(1 2 . 3))", "error: length: expected list, got (1 2 . 3)"},
        {"(length \"ab\")", "error: length: expected list, got \"ab\""},
        {"(append)", "()"},
        {"(append '() '())", "()"},
        {"(append '(1) '(2) '(3 4))", "(1 2 3 4)"},
        {"(append '(1) 2)", "(1 . 2)"},
        {"(append 5)", "5"},
        {"(append 1 2 '(3))", "error: append: expected list, got 2"},
        {"(append! '(1 . 2) '(3))", "error: append: expected list, got (1 . 2)"},
        {"(define x (list 2 3)) (eq? (cdr (append '(1) x)) x)", "#t"},
        {"(define l (list 1 2)) (define m (list 3)) (append! l m) (reverse! l) (list l m)", "((1 2) (3))"},
        {"(reverse '(1 2 3))", "(3 2 1)"},
        {"(reverse '())", "()"},
        {"(reverse! 5)", "error: reverse: expected list, got 5"},
        {"(list-copy '(1 2))", "(1 2)"},
        {"(define l (list 1 2)) (eq? (list-copy l) l)", "#f"},
        {"(list-copy '(1 . 2))", "error: list-copy: expected list, got (1 . 2)"},
    });
}

TEST(ListBuiltins, IndexWalks) {
    // Indexes may be whole floats. list-ref rejects negative and past-the-end indexes and the
    // improper tail; list-tail may return an improper tail such as 3 and returns the list
    // unchanged for a negative count. drop and take report as list-tail and list-head. On a
    // two-element list list-set! at 2 reaches () and reports it, while 3 is out of range, and -1
    // sets the first element.
    expect_cases({
        {"(list-ref '(a b c) 1)", "b"},
        {"(list-ref '(a b c) 1.0)", "b"},
        {"(list-ref '(a b c) 3)", "error: list-ref: index 3 out of range"},
        {"(list-ref '(a b c) 1.5)", "error: list-ref: expected integer, got 1.5"},
        {"(list-ref '(a b . c) 2)", "error: list-ref: index 2 out of range"},
        {"(list-ref '(a b) -1)", "error: list-ref: index -1 out of range"},
        {"(list-tail '(1 2 3) 3)", "()"},
        {"(list-tail '(1 2 3) 1)", "(2 3)"},
        {"(list-tail '(1 2 3) 4)", "error: list-tail: index out of range"},
        {"(list-tail '(1 2 . 3) 2)", "3"},
        {"(list-tail '(1 2) -5)", "(1 2)"},
        {"(drop 5 0)", "5"},
        {"(drop '(1) 2)", "error: list-tail: index out of range"},
        {"(drop '(1) 'x)", "error: list-tail: expected integer, got x"},
        {"(define l (list 1 2 3)) (eq? (list-tail l 1) (cdr l))", "#t"},
        {"(list-head '(1 2 3) 2)", "(1 2)"},
        {"(list-head '(1 2) 3)", "error: list-head: index out of range"},
        {"(list-head '(1 2) -1)", "error: list-head: index out of range"},
        {"(take '(1 2) 3)", "error: list-head: index out of range"},
        {"(take '(1 2 . 3) 2)", "(1 2)"},
        {"(list-head 5 0)", "()"},
        {"(define l (list 'a 'b)) (list-set! l 1 'x) l", "(a x)"},
        {"(define l (list 'a 'b)) (list-set! l -1 'x) l", "(x b)"},
        {"(define l (list 'a 'b)) (list-set! l 2 'x)", "error: list-set!: expected pair, got ()"},
        {"(define l (list 'a 'b)) (list-set! l 3 'x)", "error: list-set!: index out of range"},
        {"(list-set! (list 1) 0.5 'x)", "error: list-set!: expected integer, got 0.5"},
    });
}

TEST(ListBuiltins, EndsAndCuts) {
    // last-pair returns a non-pair argument as it is; drop-right with a count past the length or
    // below zero gives (), and take-right with a negative count gives the whole list. The list is
    // checked before the count, so (drop-right 5 'x) reports 5. take-right returns new pairs, not
    // a shared tail.
    expect_cases({
        {"(last '(1 2 3))", "3"},
        {"(last '())", "error: last: empty list"},
        {"(last '(1 2 . 3))", "error: last: expected list, got (1 2 . 3)"},
        {"(last-pair '())", "()"},
        {"(last-pair 5)", "5"},
        {"(last-pair '(1 2 . 3))", "(2 . 3)"},
        {"(last-pair '(1 2 3))", "(3)"},
        {"(drop-right '(1 2 3) 1)", "(1 2)"},
        {"(drop-right '(1 2 3) 5)", "()"},
        {"(drop-right '(1 2 3) -1)", "()"},
        {"(drop-right 5 1)", "error: drop-right: expected list, got 5"},
        {"(drop-right 5 'x)", "error: drop-right: expected list, got 5"},
        {"(drop-right '(1) 'x)", "error: drop-right: expected integer, got x"},
        {"(take-right '(1 2 3) 2)", "(2 3)"},
        {"(take-right '(1 2 3) -1)", "(1 2 3)"},
        {"(define l (list 1 2 3)) (eq? (take-right l 2) (cdr l))", "#f"},
        {"(take-right '(1 . 2) 1)", "error: take-right: expected list, got (1 . 2)"},
    });
}

TEST(ListBuiltins, MakeListAndIota) {
    // Without a fill value the elements print as nothing, and a fill value is shared by every
    // element, not copied. Counts must be whole, non-negative and below 16777217. iota's count may
    // be a whole float but start and step must be integers; a negative step counts down, and at
    // the int64 maximum the next element wraps to the minimum instead of becoming a float.
    expect_cases({
        {"(make-list 0 'x)", "()"},
        {"(make-list 3 'x)", "(x x x)"},
        {"(length (make-list 2))", "2"},
        {"(car (make-list 1))", ""},
        {"(define l (make-list 2 (list 1))) (eq? (car l) (cadr l))", "#t"},
        {"(make-list 1.5)", "error: make-list: expected integer, got 1.5"},
        {"(make-list -1)", "error: make-list: count out of range"},
        {"(make-list 16777217)", "error: make-list: count out of range"},
        {"(iota 5)", "(0 1 2 3 4)"},
        {"(iota 3 1)", "(1 2 3)"},
        {"(iota 3 0 2)", "(0 2 4)"},
        {"(iota 3 5 -2)", "(5 3 1)"},
        {"(iota 0)", "()"},
        {"(iota 2.0)", "(0 1)"},
        {"(iota 3 0.5)", "error: iota: expected integer, got 0.5"},
        {"(iota 'a 0.5)", "error: iota: expected integer, got a"},
        {"(iota -2)", "error: iota: count out of range"},
        {"(iota 1e10)", "error: iota: count out of range"},
        {"(iota 2 9223372036854775807)", "(9223372036854775807 -9223372036854775808)"},
    });
}

TEST(ListBuiltins, CopyTreeAndSetters) {
    // Pairs and vectors are copied at every depth, so changing the copy leaves t untouched, but a
    // string inside is shared with the original; a non-pair is returned as it is.
    expect_cases({
        {"(copy-tree '(1 (2 #(3 (4))) . 5))", "(1 (2 #(3 (4))) . 5)"},
        {"(define t (list (list 1) (vector (list 2)))) (define c (copy-tree t))"
         " (set-car! (car c) 'x) (vector-set! (cadr c) 0 'y) t",
         "((1) #((2)))"},
        {"(define s \"s\") (eq? (car (copy-tree (list s))) s)", "#t"},
        {"(copy-tree 5)", "5"},
        {"(define p (list 1 2)) (set-cdr! p 5) p", "(1 . 5)"},
        {"(define p (list 1 2)) (set-car! p 'a) p", "(a 2)"},
        {"(set-car! '() 1)", "error: set-car!: expected pair, got ()"},
        {"(set-cdr! 'x 1)", "error: set-cdr!: expected pair, got x"},
    });
}

} // namespace
} // namespace brask::scheme::test
