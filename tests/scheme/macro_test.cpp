/*
 * Tests macros made with defmacro, define-macro and defmacro-public, and quasiquote templates. A
 * macro gets its operands unevaluated and is expanded again on every call, and its expansion runs
 * in the caller's scope. Templates build new pairs on every run, evaluating their unquoted parts
 * left to right.
 */
#include <gtest/gtest.h>

#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

using test::expect_cases;
using test::run;

// (swap! x y) expands to (let ((tmp x)) (set! x y) (set! y tmp)).
constexpr const char* swap_macro =
    "(defmacro swap! (a b) (list 'let (list (list 'tmp a)) (list 'set! a b) (list 'set! b 'tmp)))";

TEST(Macros, DefineAndExpand) {
    std::string swap = swap_macro;
    // A macro in head position wins over a global of the same name, as first shows, and even over
    // a let binding, as swap! bound to car shows; other uses of the name read the variable. A
    // macro named if is ignored, a redefinition reaches code defined before it, and a defmacro run
    // inside a procedure defines the macro globally.
    expect_cases({
        {swap + "(define x 1) (define y 2) (swap! x y) (list x y)", "(2 1)"},
        {"(define-macro (unless2 c . body) (quasiquote (if (unquote c) #f (begin (unquote-splicing body))))) "
         "(unless2 #f 1 2)",
         "2"},
        {"(defmacro car (x) ''macro) (list (car 1) (cdr (cons 1 2)))", "(macro 2)"},
        {"(defmacro first (x) (list 'car x)) (define first 'variable) (list (first '(1 2)) first)", "(1 variable)"},
        {swap + "(define x 1) (define y 2) (let ((swap! car)) (swap! x y) (list x y swap!))",
         "(2 1 #<primitive car>)"},
        {"(defmacro m () 1) (define (f) (m)) (defmacro m () 2) (f)", "2"},
        {"(defmacro 5 () 1)", "error: bad defmacro"},
        {"(defmacro)", "error: missing form argument 0 in ()"},
        {"(defmacro m)", "error: missing form argument 1 in (m)"},
        {"(defmacro m (1) 1)", "error: bad parameter list"},
        {"(define-macro m 1)", "error: bad define-macro"},
        {"(define-macro (5) 1)", "error: bad define-macro"},
        {"(defmacro m (x) x) (m 1 . 2)", "error: bad macro call"},
        {"(defmacro m (x) x) (m)", "error: Wrong number of arguments to m: expected 1, got 0"},
        {"(defmacro m (x) (car x)) (m 5)", "error: car: wrong type argument 5"},
        {"(defmacro-public twice (e) (list 'begin e e)) (define n 0) (twice (set! n (+ n 1))) n", "2"},
        {"(defmacro if (x) 1) (if #f 2 3)", "3"},
        {"(defmacro inner () (list 'outer)) (defmacro outer () 42) (inner)", "42"},
        {"(define (f) (defmacro late () 7)) (f) (late)", "7"},
        {"(defmacro m (x) (list 'quote x)) (let ((y 1)) (m y))", "y"},
    });
}

TEST(Macros, ExpansionSeesTheCallersEnvironment) {
    // The expansion is the bare symbol x, evaluated where get-x was called, so the let's binding
    // is the one seen.
    EXPECT_EQ(run("(defmacro get-x () 'x) (define x 'global) (let ((x 'local)) (get-x))"), "local");
}

TEST(Macros, SourceFormIsNeverChanged) {
    Interpreter interp;
    // count changes calls at each expansion; three calls giving 3 shows that f's body keeps the
    // macro call and not its first expansion.
    EXPECT_EQ(run(interp, "(define calls 0) (defmacro count () (set! calls (+ calls 1)) calls)"
                          "(define (f) (count)) (f) (f) (f)"),
              "3");
}

TEST(Quasiquote, Templates) {
    // Nested quasiquote raises the level, so only unquotes back at level zero run: (+ 1 3) becomes
    // 4 while the rest stays quoted. Splicing copies the pairs of the spliced list, even in last
    // position, but shares its elements.
    expect_cases({
        {"(quasiquote (1 (unquote (+ 1 1)) (unquote-splicing (list 3 4)) 5))", "(1 2 3 4 5)"},
        {"`(1 ,(+ 1 1) ,@(list 3 4) 5)", "(1 2 3 4 5)"},
        {"(quasiquote (1 (unquote-splicing (quote ())) 2))", "(1 2)"},
        {"(quasiquote (1 (unquote-splicing 5)))", "error: unquote-splicing: not a list"},
        {"`(1 ,@(cons 2 3))", "error: unquote-splicing: not a list"},
        {"(quasiquote #(1 (unquote (+ 1 1))))", "#(1 2)"},
        {"`#(1 ,@(list 2 3))", "#(1 2 3)"},
        {"(quasiquote (1 (quasiquote (2 (unquote (3 (unquote (+ 1 3))))))))",
         "(1 (quasiquote (2 (unquote (3 4)))))"},
        {"(quasiquote x)", "x"},
        {"(quasiquote (unquote-splicing x))", "(unquote-splicing x)"},
        {"`(a . ,(+ 1 2))", "(a . 3)"},
        {"`(1 `(2 ,@(3 ,@(list 4))))", "(1 (quasiquote (2 (unquote-splicing (3 (unquote-splicing (list 4)))))))"},
        {"(quasiquote)", "error: missing form argument 0 in ()"},
        {"`(1 (unquote))", "error: missing form argument 0 in ()"},
        {"`((unquote-splicing))", "error: missing form argument 0 in ()"},
        {"`(,(car '()))", "error: car: wrong type argument ()"},
        {"(define n 0) `(,(begin (set! n (+ n 1)) n) ,(begin (set! n (* n 10)) n))", "(1 10)"},
        {"(define l (list 2)) (define r `(1 ,@l)) (eq? (cdr r) l)", "#f"},
        {"(define l (list (list 2))) (define r `(1 ,@l)) (eq? (car (cdr r)) (car l))", "#t"},
    });
}

TEST(Quasiquote, BuildsNewPairs) {
    Interpreter interp;
    EXPECT_EQ(run(interp, "(define (make) `(a . b)) (define p (make)) (equal? p '(a . b))"), "#t");
    // Two evaluations of the same template give different pairs.
    EXPECT_EQ(run(interp, "(eq? (make) (make))"), "#f");
}

}  // namespace
}  // namespace brask::scheme
