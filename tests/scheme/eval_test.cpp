/*
 * Runs whole programs and host calls through the evaluator to check several behaviours:
 * application and arity errors, the names procedures print with, scoping of define and set!,
 * globals looked up by symbol id, calling closures from C++, replacing builtins, typed host data,
 * tail calls, loops in constant memory and the recursion depth limit. add_probes gives a program
 * two builtins that report the interpreter's depth and the collector's tracked_count from inside
 * an evaluation. The tail-call, memory and depth tests compare those readings across loop sizes.
 * Many tests end by checking that depth is back to 0, after errors as well as successes.
 */
#include <gtest/gtest.h>

#include "scheme/collector.h"
#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

using test::expect_cases;
using test::run;

// Builtins that let a test observe the interpreter from inside an evaluation.
void add_probes(Interpreter& interp) {
    // Answers i.depth, the nesting depth of evaluation at the moment of the call.
    interp.define_builtin("probe-depth", 0, 0,
                          [](Interpreter& i, std::vector<Value>) -> EvalResult {
                              return Value::from_integer(static_cast<std::int64_t>(i.depth));
                          });
    // Answers the collector's tracked_count. MillionIterationLoopRunsInConstantMemory subtracts an
    // earlier reading from it.
    interp.define_builtin("probe-tracked", 0, 0, [](Interpreter&, std::vector<Value>) -> EvalResult {
        return Value::from_integer(static_cast<std::int64_t>(tracked_count()));
    });
}

// Operands are evaluated before the operator's type is checked, so (5 (car '())) reports the car
// error. A dotted tail in a call is dropped. With duplicate parameters, the last one binds. A
// lambda takes its name from the first define or let* that binds it, keeps that name when aliased,
// and gets an empty name under plain let.
TEST(Eval, Application) {
    expect_cases({
        {"()", "error: Missing procedure in application ()"},
        {"#(1 2)", "#(1 2)"},
        {"\"s\"", "\"s\""},
        {"undefined-thing", "error: Unbound variable: undefined-thing"},
        {"(5 1 2)", "error: Wrong type to apply: 5 in (5 1 2)"},
        {"(\"a\" 1)", "error: Wrong type to apply: \"a\" in (\"a\" 1)"},
        {"(5 (car '()))", "error: car: wrong type argument ()"},
        {"((lambda (a b) a) 1)", "error: Wrong number of arguments to #<lambda>: expected 2, got 1"},
        {"(define (f a . r) a) (f)", "error: Wrong number of arguments to f: expected 1, got 0"},
        {"(define (f a . r) r) (f 1 2 3)", "(2 3)"},
        {"(define (f a . r) r) (f 1)", "()"},
        {"(car)", "error: Wrong number of arguments to car"},
        {"(car 1 2)", "error: Wrong number of arguments to car"},
        {"(lambda (a 1) a)", "error: bad parameter list"},
        {"(lambda (a . 1) a)", "error: bad parameter list"},
        {"(lambda (a) . 1)", "error: bad lambda body"},
        {"((lambda x x) 1 2)", "(1 2)"},
        {"((lambda (a a) a) 1 2)", "2"},
        {"(define (f x) x) (f 1 . 2)", "1"},
        {"((lambda ()))", ""},
        {"((if #t car cdr) '(1 2))", "1"},
        {"(define f (lambda () 1)) f", "#<procedure f>"},
        {"(define f (lambda () 1)) (define g f) g", "#<procedure f>"},
        {"(let ((g (lambda () 1))) g)", "#<procedure >"},
        {"(let* ((g (lambda () 1))) g)", "#<procedure g>"},
        {"(define (f) (let* ((g (lambda () 1)) (h g)) (list g h))) (f)", "(#<procedure g> #<procedure g>)"},
        {"(define f (lambda (x) x)) (f)", "error: Wrong number of arguments to f: expected 1, got 0"},
        {"(define (twice f x) (f (f x))) (twice (lambda (n) (* n n)) 3)", "81"},
        {"(define (adder n) (lambda (x) (+ x n))) ((adder 3) 4)", "7"},
    });
}

// An internal define or a let binding shadows a global without changing it.
TEST(Eval, Environments) {
    expect_cases({
        {"(define x 1) (define x 2) x", "2"},
        {"(define y 5) (define (f) (define y 1) y) (f) y", "5"},
        {"(let ((a 1) (a 2)) a)", "2"},
        {"(let ((a 1) (a 2)) (set! a 3) a)", "3"},
        {"(define g 1) (define (f) (set! g 2)) (f) g", "2"},
        {"(define g 1) (let ((g 5)) (set! g 6)) g", "1"},
        {"(set! nowhere 1)", "error: Unbound variable in set!: nowhere"},
        {"(define car 5) car", "5"},
    });

    // A failed set! on an unbound name must not create the global.
    Interpreter interp;
    EXPECT_EQ(run(interp, "(set! nowhere 1)"), "error: Unbound variable in set!: nowhere");
    EXPECT_FALSE(interp.global_value("nowhere"));
}

TEST(Eval, GlobalsByName) {
    // Defining a freshly interned symbol grows globals to that symbol's id plus one, so globals is
    // indexed by SymbolId.
    Interpreter interp;
    SymbolId far = intern("global-far-beyond-the-end");
    interp.define_global(far, Value::from_integer(1));
    EXPECT_EQ(interp.globals.size(), far + 1u);
    EXPECT_EQ(run(interp, "global-far-beyond-the-end"), "1");

    // get looks up n when it is called, not when the closure was made, so the later set! shows and
    // the result is 2.
    EXPECT_FALSE(interp.global_value("never-used-before-this-test"));
    EXPECT_EQ(run(interp, "(define n 1) (define (get) n)"), "");
    Value get = *interp.global_value("get");
    EXPECT_EQ(run(interp, "(set! n 2)"), "");
    EXPECT_EQ(interp.apply(get, {})->as_integer(), 2);
}

// Host apply takes arguments in order, so (cons b a) gives (2 . 1). Its error messages match the
// in-language ones but omit the " in (...)" suffix, and depth returns to 0 after each error.
TEST(Eval, ApplyFromTheHost) {
    Interpreter interp;
    EXPECT_EQ(run(interp, "(define (f a b) (cons b a))"), "");
    auto f = interp.global_value("f");
    ASSERT_TRUE(f);
    EvalResult r = interp.apply(*f, {Value::from_integer(1), Value::from_integer(2)});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->to_text(true), "(2 . 1)");
    EXPECT_EQ(interp.apply(Value::from_integer(5), {}).error().message, "Wrong type to apply: 5");
    EXPECT_EQ(interp.apply(*interp.global_value("car"), {}).error().message, "Wrong number of arguments to car");
    EXPECT_EQ(interp.apply(*f, {}).error().message, "Wrong number of arguments to f: expected 2, got 0");
    EXPECT_EQ(interp.depth, 0u);
}

// define_builtin on an existing name replaces the old value. The global keeps printing as the
// primitive car.
TEST(Eval, BuiltinRedefinitionReplacesTheOldValue) {
    Interpreter interp;
    interp.define_builtin("car", 1, 1, [](Interpreter&, std::vector<Value>) -> EvalResult {
        return Value::from_integer(99);
    });
    EXPECT_EQ(run(interp, "(car '(1))"), "99");
    EXPECT_EQ(run(interp, "car"), "#<primitive car>");
}

// HostData::make stores a Host. host.get<Host>() returns a pointer to it, and get with any other
// type returns null. Two calls bring moves to 2.
TEST(Eval, HostDataIsReachedByItsType) {
    struct Host {
        int moves = 0;
    };
    Interpreter interp({}, HostData::make(Host{}));
    interp.define_builtin("count-move!", 0, 0, [](Interpreter& i, std::vector<Value>) -> EvalResult {
        Host* host = i.host.get<Host>();
        if (!host) return Error{"no host"};
        return Value::from_integer(++host->moves);
    });
    EXPECT_EQ(run(interp, "(count-move!) (count-move!)"), "2");
    EXPECT_EQ(interp.host.get<int>(), nullptr);
}

// Each definition puts the recursive call in a tail position of a different form, including a
// macro expansion. If the depth at the base case is the same for 2000 calls as for 10, those calls
// did not nest.
TEST(Eval, TailCallsDoNotNest) {
    const char* tail_positions[] = {
        "(define (loop n) (if (= n 0) (probe-depth) (loop (- n 1))))",
        "(define (loop n) (if (= n 0) (probe-depth) (begin 0 (loop (- n 1)))))",
        "(define (loop n) (cond ((= n 0) (probe-depth)) (else (loop (- n 1)))))",
        "(define (loop n) (cond ((= n 0) (probe-depth)) ((> n 0) 1 (loop (- n 1)))))",
        "(define (loop n) (case (= n 0) ((#t) (probe-depth)) (else (loop (- n 1)))))",
        "(define (loop n) (if (= n 0) (probe-depth) (when #t (loop (- n 1)))))",
        "(define (loop n) (if (= n 0) (probe-depth) (unless #f (loop (- n 1)))))",
        "(define (loop n) (if (= n 0) (probe-depth) (and #t (loop (- n 1)))))",
        "(define (loop n) (if (= n 0) (probe-depth) (or #f (loop (- n 1)))))",
        "(define (loop n) (if (= n 0) (probe-depth) (let ((m (- n 1))) (loop m))))",
        "(define (loop n) (if (= n 0) (probe-depth) (let* ((m (- n 1))) (loop m))))",
        "(define (loop n) (if (= n 0) (probe-depth) (letrec ((m (- n 1))) (loop m))))",
        "(define (loop n) (let inner ((k n)) (if (= k 0) (probe-depth) (inner (- k 1)))))",
        "(defmacro go (x) (list 'loop x)) (define (loop n) (if (= n 0) (probe-depth) (go (- n 1))))",
    };
    for (const char* definition : tail_positions) {
        Interpreter interp;
        add_probes(interp);
        ASSERT_EQ(run(interp, definition), "") << definition;
        std::string shallow = run(interp, "(loop 10)");
        EXPECT_EQ(run(interp, "(loop 2000)"), shallow) << definition;
        // The same loop entered from an operand of an analysed body.
        ASSERT_EQ(run(interp, "(define (outer n) (list (loop n)))"), "") << definition;
        std::string inner = run(interp, "(outer 10)");
        EXPECT_EQ(run(interp, "(outer 2000)"), inner) << definition;
    }
}

// before is read once as text and spliced into each program, so each answer is the count of
// objects that stayed alive beyond the baseline.
TEST(Eval, MillionIterationLoopRunsInConstantMemory) {
    Interpreter interp;
    add_probes(interp);
    std::string before = run(interp, "(probe-tracked)");
    // Only the loop's closure and the frame of its current call stay alive.
    EXPECT_EQ(run(interp, "(define (loop n) (if (= n 0) (probe-tracked) (loop (- n 1)))) (- (loop 1000000) " + before +
                              ")"),
              "2");
    // The global loop as before, and the named let's own frame, closure and current call frame.
    EXPECT_EQ(run(interp, "(let loop ((i 0)) (if (< i 1000000) (loop (+ i 1)) (- (probe-tracked) " + before + ")))"),
              "4");
}

// 150000 non-tail calls stay under the depth limit. Depth is back to 0 afterwards.
TEST(Eval, DeepRecursionGrowsTheStack) {
    Interpreter interp;
    EXPECT_EQ(run(interp, "(define (f n) (if (= n 0) 0 (+ 1 (f (- n 1))))) (f 150000)"), "150000");
    EXPECT_EQ(interp.depth, 0u);
}

// Code built at run time may nest far deeper than any script is written: analysing it when the closure is
// made moves to fresh stack segments as evaluation does, and past the depth limit fails as evaluation does.
TEST(Eval, DeeplyNestedBodiesAreAnalysedWithoutCrashing) {
    // nest wraps x in (+ 1 ...) n times. Depth 100000 analyses and runs. Depth 250000 overflows,
    // whether the code is reached through define or through a bare lambda.
    Interpreter interp;
    ASSERT_EQ(run(interp, "(define (nest n x) (if (= n 0) x (nest (- n 1) (list '+ 1 x))))"), "");
    EXPECT_EQ(run(interp, "(eval (list 'define '(f) (nest 100000 0))) (f)"), "100000");
    EXPECT_EQ(run(interp, "(eval (list 'define '(g) (nest 250000 0))) (g)"), "error: Stack overflow (recursion too deep)");
    EXPECT_EQ(run(interp, "((eval (list 'lambda '() (nest 250000 0))))"), "error: Stack overflow (recursion too deep)");
    EXPECT_EQ(interp.depth, 0u);
}

// In (f n) the body of the innermost call runs n + 1 levels deep and its test's operands two deeper.
TEST(Eval, DepthLimitIsExactlyTwoHundredThousand) {
    // (f 199997): the innermost body runs at 199998, and the operands of = run at 200000, which is
    // allowed. (f 199998) needs 200001 and fails, so the limit lets depth reach 200000 and no
    // further. (not (= ...)) adds one level, so g fails one n sooner. (f 3) afterwards shows the
    // interpreter is still usable after an overflow.
    Interpreter interp;
    add_probes(interp);
    ASSERT_EQ(run(interp, "(define (f n) (if (= n 0) (probe-depth) (+ 0 (f (- n 1)))))"), "");
    EXPECT_EQ(run(interp, "(f 199997)"), "199998");
    EXPECT_EQ(run(interp, "(f 199998)"), "error: Stack overflow (recursion too deep)");
    EXPECT_EQ(interp.depth, 0u);
    EXPECT_EQ(run(interp, "(f 3)"), "4");
    // A test nested one call deeper reaches the limit one level earlier.
    ASSERT_EQ(run(interp, "(define (g n) (if (not (= n 0)) (+ 0 (g (- n 1))) (probe-depth)))"), "");
    EXPECT_EQ(run(interp, "(g 199996)"), "199997");
    EXPECT_EQ(run(interp, "(g 199997)"), "error: Stack overflow (recursion too deep)");
    EXPECT_EQ(interp.depth, 0u);
}

}  // namespace
}  // namespace brask::scheme
