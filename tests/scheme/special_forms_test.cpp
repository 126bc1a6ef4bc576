/*
 * Checks the special forms by evaluating texts in fresh interpreters and comparing, with
 * expect_cases, the write form of the last value or "error: " and the message. Rows cover quoting,
 * conditionals, definition and assignment, the let family, and/or, cond, case, when, unless, do
 * and while, including malformed forms. An unspecified result writes as an empty text, so "" marks
 * forms such as a one-armed if whose test fails. The last test shares one interpreter to show that
 * an error keeps the effects made before it.
 */
#include <gtest/gtest.h>

#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

using test::expect_cases;
using test::run;

TEST(SpecialForms, QuoteIfDefineSet) {
    // A missing operand names its zero-based position and the operands present, e.g. "(if #t)"
    // lacks argument 1 of (#t). A special form name stays a form in operator position even after
    // being defined as a variable: with if bound to 5, "if" evaluates to 5 but "(if #f 1 2)" still
    // gives 2. Inner defines stay local to the procedure body.
    expect_cases({
        {"(quote a b)", "a"},
        {"(quote)", "error: missing form argument 0 in ()"},
        {"(if #f #f)", ""},
        {"(if)", "error: missing form argument 0 in ()"},
        {"(if #t)", "error: missing form argument 1 in (#t)"},
        {"(if #f)", ""},
        {"(if '() 1 2)", "1"},
        {"(if 0 1 2)", "1"},
        {"(if \"\" 1 2)", "1"},
        {"(define x) x", ""},
        {"(define 5 1)", "error: bad define"},
        {"(define (\"f\") 1)", "error: bad define"},
        {"(define)", "error: missing form argument 0 in ()"},
        {"(define x 1)", ""},
        {"(define-public (f) 3) (f)", "3"},
        {"(define (f) (define y 1) y) (f) y", "error: Unbound variable: y"},
        {"(set!)", "error: missing form argument 0 in ()"},
        {"(set! 5 1)", "error: bad set!"},
        {"(define x 1) (set! x)", "error: missing form argument 1 in (x)"},
        {"(define x 1) (set! x 2) x", "2"},
        {"(define if 5) if", "5"},
        {"(define if 5) (if #f 1 2)", "2"},
        {"(define (else x) x) (else 7)", "7"},
        {"(lambda)", "error: missing form argument 0 in ()"},
        {"(begin)", ""},
        {"(begin 1 2 3)", "3"},
        {"(begin 1 . 2)", "error: bad begin"},
        {"(define-module (games klondike)) (use-modules (games common) (games extra))", ""},
        {"(define-module (games klondike)) games", "error: Unbound variable: games"},
    });
}

TEST(SpecialForms, LetForms) {
    // let initialisers see the outer scope, so y gets 10, while let* and letrec see earlier
    // bindings. A named let's initialisers see the outer loop, not the procedure. A bare symbol in
    // a binding list binds to the unspecified value, and extra init forms are ignored. Only
    // procedures bound by letrec or named let carry a name when written.
    expect_cases({
        {"(define x 10) (let ((x 1) (y x)) y)", "10"},
        {"(let* ((x 1) (y x)) y)", "1"},
        {"(let* ((f (lambda () x)) (x 7)) (f))", "7"},
        {"(letrec ((even? (lambda (n) (if (= n 0) #t (odd? (- n 1))))) (odd? (lambda (n) (if (= n 0) #f (even? (- n "
         "1)))))) (even? 100))",
         "#t"},
        {"(letrec* ((a 1) (b (+ a 1))) b)", "2"},
        {"(let loop ((i 0)) (if (< i 1000) (loop (+ i 1)) i))", "1000"},
        {"(let loop ((i 0) (acc '())) (if (= i 3) acc (loop (+ i 1) (cons i acc))))", "(2 1 0)"},
        {"(define loop 5) (let loop ((i loop)) i)", "5"},
        {"(let (x (y 2)) x)", ""},
        {"(let (x (y 2)) y)", "2"},
        {"(let ((x 1 2)) x)", "1"},
        {"(let ((1 2)) 3)", "error: bad binding"},
        {"(let (5) 3)", "error: bad binding"},
        {"(let 5 3)", "3"},
        {"(let)", "error: missing form argument 0 in ()"},
        {"(let loop)", "error: missing form argument 1 in (loop)"},
        {"(let ((x 1)) . 2)", "error: bad body"},
        {"(let loop ((x 1)) . 2)", "error: bad lambda body"},
        {"(let* ((x 1)) . 2)", "error: bad body"},
        {"(let ((x 1)))", ""},
        {"(let ((f (lambda () 1))) f)", "#<procedure >"},
        {"(letrec ((f (lambda () 1))) f)", "#<procedure f>"},
        {"(let loop ((i 0)) loop)", "#<procedure loop>"},
    });
}

TEST(SpecialForms, Conditionals) {
    // and and or return the deciding value and stop evaluating, so (car '()) never runs. A cond
    // clause with only a test returns the test value, => passes that value to the procedure, and
    // an empty else clause gives #t. case never matches equal strings and does not match 2 against
    // 2.0, while '() does match ().
    expect_cases({
        {"(and)", "#t"},
        {"(or)", "#f"},
        {"(and 1 2)", "2"},
        {"(or #f 3)", "3"},
        {"(and 1 #f (car '()))", "#f"},
        {"(or 1 (car '()))", "1"},
        {"(and 1 . 2)", "#t"},
        {"(cond (#f 1) (else 2))", "2"},
        {"(cond ((+ 1 1)))", "2"},
        {"(define alist '((1 a) (2 b))) (cond ((car (cdr alist)) => cdr))", "(b)"},
        {"(cond (1 => (lambda (x) (+ x 1)) ignored))", "2"},
        {"(cond (1 =>))", "error: missing form argument 1 in (=>)"},
        {"(cond (#f 1))", ""},
        {"(cond 5)", "error: bad cond clause"},
        {"(cond (else))", "#t"},
        {"(cond (else 1) (#t 2))", "1"},
        {"(cond (#t . 5))", "error: bad body"},
        {"(case (* 2 3) ((2 3 5 7) 'prime) ((1 4 6 8 9) 'composite))", "composite"},
        {"(case \"a\" ((\"a\") 1) (else 2))", "2"},
        {"(case 1 (1 'x))", ""},
        {"(case 'b ((a b) 1))", "1"},
        {"(case 2 ((2.0) 'float) (else 'none))", "none"},
        {"(case '() ((()) 'empty))", "empty"},
        {"(case 1 5)", "error: bad case clause"},
        {"(case)", "error: missing form argument 0 in ()"},
        {"(when #f 1)", ""},
        {"(unless #t 1)", ""},
        {"(when 0 1 2)", "2"},
        {"(unless #f 1 2)", "2"},
        {"(when)", "error: missing form argument 0 in ()"},
    });
}

TEST(SpecialForms, Loops) {
    // do updates all variables from the previous round's values, so j takes the old i and ends at
    // 2. Each round gets fresh bindings, so closures made in it keep 2 and 0. A define inside a
    // while body lands in the enclosing procedure's scope and is still visible after the loop.
    expect_cases({
        {"(do ((i 0 (+ i 1)) (acc '() (cons i acc))) ((= i 3) acc))", "(2 1 0)"},
        {"(do ((i 0 (+ i 1))) ((= i 3)))", ""},
        {"(do ((x)) (#t))", "error: missing form argument 1 in (x)"},
        {"(do (5) (#t))", "error: bad do"},
        {"(do ((i 0)) ())", "error: missing form argument 0 in ()"},
        {"(do ((i 0 (+ i 1))))", "error: missing form argument 1 in (((i 0 (+ i 1))))"},
        {"(do ((i 0 (+ i 1)) (j 0 i)) ((= i 3) j))", "2"},
        {"(do ((i 0)) ((= i 3) 'done) (set! i (+ i 1)))", "done"},
        {"(define fs '()) (do ((i 0 (+ i 1))) ((= i 3)) (set! fs (cons (lambda () i) fs))) ((car fs))", "2"},
        {"(define fs '()) (do ((i 0 (+ i 1))) ((= i 3)) (set! fs (cons (lambda () i) fs))) ((car (cdr (cdr fs))))",
         "0"},
        {"(while #f)", ""},
        {"(let ((i 0)) (while (< i 3) (set! i (+ i 1))) i)", "3"},
        {"(while)", "error: missing form argument 0 in ()"},
        {"(define (f) (let ((i 0)) (while (< i 1) (define inner 5) (set! i 1)) inner)) (f)", "5"},
    });
}

TEST(SpecialForms, ErrorsLeaveEarlierEffects) {
    // Using one interpreter across both runs lets the second call see what the first left behind.
    Interpreter interp;
    // Evaluation stops at the failing car, so the first set! stays in effect and the last never
    // runs.
    EXPECT_EQ(run(interp, "(define a 1) (begin (set! a 2) (car '()) (set! a 3))"), "error: car: wrong type argument ()");
    EXPECT_EQ(run(interp, "a"), "2");
    // The depth counter is back at zero, so the failed evaluation left no nesting behind.
    EXPECT_EQ(interp.depth, 0u);
}

}  // namespace
}  // namespace brask::scheme
