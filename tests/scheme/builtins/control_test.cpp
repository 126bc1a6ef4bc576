// Control and predicate builtins: apply, eval, error, multiple values, loading, identity and kinds.
#include "../scheme_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace brask::scheme::test {
namespace {

// The last argument must be a proper list and is checked before the procedure, so "(apply 5 7)"
// reports the list error while "(apply 5 '())" reaches the wrong-type one.
TEST(ControlBuiltins, Apply) {
    expect_cases({
        {"(apply + 1 2 '(3 4))", "10"},
        {"(apply list '(1 2))", "(1 2)"},
        {"(apply list '())", "()"},
        {"(apply (lambda () 'none) '())", "none"},
        {"(apply + 1 2)", "error: apply: expected list, got 2"},
        {"(apply list 1 '(2 . 3))", "error: apply: expected list, got (2 . 3)"},
        {"(apply 5 '())", "error: Wrong type to apply: 5"},
        {"(apply 5 7)", "error: apply: expected list, got 7"},
        {"(apply apply list '((1 2)))", "(1 2)"},
    });
}

// The second argument is ignored (a symbol, #f or current-module all work) and evaluation sees
// only globals, so x finds the global binding and the let-bound y is unbound.
TEST(ControlBuiltins, EvalRunsInTheGlobalEnvironment) {
    expect_cases({
        {"(eval '(+ 1 2) 'anything)", "3"},
        {"(eval 7)", "7"},
        {"(define x 'global) (define (f) (let ((x 'local)) (eval 'x (current-module)))) (f)", "global"},
        {"(define (f) (let ((y 'local)) (eval 'y (current-module)))) (f)", "error: Unbound variable: y"},
        {"(define v 1) (define (g name) (eval (list 'set! name (list 'quote 5)) (current-module))) (g 'v) v", "5"},
        {"(eval '(set! nowhere 1) #f)", "error: Unbound variable in set!: nowhere"},
        {"(eval '(car '()))", "error: car: wrong type argument ()"},
    });
}

// Arguments are written in display form, strings unquoted even inside lists, joined by single
// spaces; no arguments give empty text, and the error stops f before 'after.
TEST(ControlBuiltins, ErrorJoinsDisplayForms) {
    expect_cases({
        {"(error 'bad 'slot 5)", "error: bad slot 5"},
        {"(error \"a\" \"b\")", "error: a b"},
        {"(error)", "error: "},
        {"(error \"list:\" '(1 \"s\") 2.5)", "error: list: (1 s) 2.5"},
        {"(define (f) (error \"inner\") 'after) (f)", "error: inner"},
    });
}

// Several values travel as one value that is not eq? even to itself and prints as "1 2";
// call-with-values spreads them, passes a plain value as one argument, and lets a producer's error
// through.
TEST(ControlBuiltins, MultipleValues) {
    expect_cases({
        {"(values 5)", "5"},
        {"(values)", ""},
        {"(values 1 \"a\")", "1 \"a\""},
        {"(eq? (values 1 2) (values 1 2))", "#f"},
        {"(let ((v (values 1 2))) (eq? v v))", "#f"},
        {"(+ (values 1 2) 3)", "error: +: expected number, got 1 2"},
        {"(call-with-values (lambda () (values 1 2)) +)", "3"},
        {"(call-with-values (lambda () (values)) list)", "()"},
        {"(call-with-values (lambda () 7) list)", "(7)"},
        {"(call-with-values (lambda () (car 1)) list)", "error: car: wrong type argument 1"},
        {"(call-with-values 5 list)", "error: Wrong type to apply: 5"},
    });
}

// Only #f is false; eq? holds for equal flonums and two empty strings but not for 0.0 against
// -0.0, 2 against 2.0, or two "ab" strings, while equal? compares contents yet keeps exact and
// inexact apart.
TEST(ControlBuiltins, TruthIdentityAndKinds) {
    expect_cases({
        {"(list (not #f) (not '()) (not 0) (not \"\") (not #t))", "(#t #f #f #f #f)"},
        {"(list (eq? 1.5 1.5) (eq? 0.0 -0.0) (eq? 2 2.0) (eqv? 'a 'a) (eq? \"\" \"\"))", "(#t #f #f #t #t)"},
        {"(list (eq? \"ab\" \"ab\") (equal? \"ab\" \"ab\") (equal? 2 2.0))", "(#f #t #f)"},
        {"(define p (list 1)) (list (eq? p p) (eq? p (list 1)) (equal? p (list 1)))", "(#t #f #t)"},
        {"(equal? (vector 1 '(2) \"s\") (vector 1 '(2) \"s\"))", "#t"},
        {"(list (procedure? car) (procedure? (lambda () 1)) (procedure? 'car) (procedure? '(lambda)))",
         "(#t #t #f #f)"},
        {"(list (boolean? #f) (boolean? #t) (boolean? '()) (boolean? 0))", "(#t #t #f #f)"},
    });
}

// fluid-set! on a quoted symbol leaves the variable at 1, and gettext hands back the very string
// it was given.
TEST(ControlBuiltins, NoOperationsAndGettext) {
    expect_cases({
        {"(current-module)", ""},
        {"(define x 1) (fluid-set! 'x 2) x", "1"},
        {"(fluid-set! %default-port-encoding \"UTF-8\")", ""},
        {"%default-port-encoding", ""},
        {"(gettext 5)", "5"},
        {"(define s \"text\") (eq? (gettext s \"domain\") s)", "#t"},
    });
}

// Each test owns one interpreter whose loader logs every requested name and answers from the map,
// so scripts loaded within a test share their definitions.
class LoadBuiltins : public ::testing::Test {
protected:
    // The loader reaches scripts and requested through this only when a load runs, by which time
    // every member is constructed even though interp is declared first.
    Interpreter interp{[this](std::string_view name) -> std::optional<std::string> {
        requested.emplace_back(name);
        auto found = scripts.find(std::string(name));
        // An unknown name gives nullopt, which the interpreter reports as "cannot find" and the
        // name.
        if (found == scripts.end()) return std::nullopt;
        return found->second;
    }};
    // unreadable breaks off on its second line, fails errors between two definitions, and nested
    // loads fails so error prefixes stack.
    std::map<std::string, std::string> scripts{
        {"lib", "(define from-lib 42) (define (lib-double x) (* 2 x))"},
        {"unreadable", "(define never 1)\n(define x"},
        {"fails", "(define before 1) (car '()) (define after 2)"},
        {"nested", "(primitive-load-path \"fails\")"},
        {"local", "(define made-by-local 'yes)"},
    };
    std::vector<std::string> requested;
};

TEST_F(LoadBuiltins, LoadsThroughTheScriptLoader) {
    EXPECT_EQ(run(interp, "(primitive-load-path \"lib\" 'ignored)"), "");
    EXPECT_EQ(run(interp, "(list from-lib (lib-double 4))"), "(42 8)");
    EXPECT_EQ(run(interp, "(load \"lib\")"), "");
    // Both loads reach the loader, so loading a name twice is never skipped.
    EXPECT_EQ(requested, (std::vector<std::string>{"lib", "lib"}));
    // Definitions of a script loaded from inside a procedure are global.
    EXPECT_EQ(run(interp, "(define (f) (load \"local\")) (f) made-by-local"), "yes");
}

TEST_F(LoadBuiltins, Failures) {
    EXPECT_EQ(run(interp, "(primitive-load-path 42)"), "error: load: expected string, got 42");
    EXPECT_EQ(run(interp, "(load 'lib)"), "error: load: expected string, got lib");
    EXPECT_EQ(run(interp, "(load \"missing.scm\")"), "error: cannot find missing.scm");
    // A read error stops the script before any form runs, so never stays unbound.
    EXPECT_EQ(run(interp, "(load \"unreadable\")"), "error: unreadable:2: unterminated list");
    EXPECT_EQ(run(interp, "never"), "error: Unbound variable: never");
    EXPECT_EQ(run(interp, "(load \"fails\")"), "error: fails: car: wrong type argument ()");
    // An evaluation error keeps the definitions made before it and skips those after.
    EXPECT_EQ(run(interp, "before"), "1");
    EXPECT_EQ(run(interp, "after"), "error: Unbound variable: after");
    // Prefixes nest from the outermost script inwards.
    EXPECT_EQ(run(interp, "(load \"nested\")"), "error: nested: fails: car: wrong type argument ()");
}

} // namespace
} // namespace brask::scheme::test
