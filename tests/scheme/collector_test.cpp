#include <gtest/gtest.h>

#include "scheme/collector.h"
#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

using test::run;

// Named let, letrec and internal define each leave a frame and a closure that hold each other.
constexpr const char* cyclic_program =
    "(define (count-up n) (let loop ((i 0)) (if (< i n) (loop (+ i 1)) i)))"
    "(define (even-odd n) (letrec ((ev (lambda (k) (if (= k 0) #t (od (- k 1))))) (od (lambda (k) (if (= k 0) #f "
    "(ev (- k 1)))))) (ev n)))"
    "(define (inner n) (define (helper) n) (helper))"
    "(define (churn k) (if (= k 0) 'done (begin (count-up 3) (even-odd 4) (inner 5) (churn (- k 1)))))";

TEST(Collector, FreesFrameClosureCycles) {
    Interpreter interp;
    ASSERT_EQ(run(interp, cyclic_program), "");
    collect_cycles();
    std::size_t baseline = tracked_count();
    ASSERT_EQ(run(interp, "(churn 100)"), "done");
    EXPECT_GT(tracked_count(), baseline + 100);
    EXPECT_GT(collect_cycles(), 0u);
    EXPECT_EQ(tracked_count(), baseline);
}

// Code made by eval holds its quoted constants, and a constant can hold the closure made from that code.
TEST(Collector, FreesCyclesThroughAnalysedCode) {
    Interpreter interp;
    ASSERT_EQ(run(interp, "(define (quoting-self) (let ((cell (list #f)))"
                          " (set-car! cell (eval (list 'lambda '() (list 'quote cell)))) cell))"
                          "(define (mutating-self) (let ((f (eval (list 'lambda '() (list 'quote (list #f))))))"
                          " (set-car! (f) f) f))"
                          "(define (churn k) (if (> k 0) (begin (quoting-self) (mutating-self) (churn (- k 1)))))"
                          "(define kept (quoting-self))"
                          "(eq? kept ((car kept)))"),
              "#t");
    collect_cycles();
    std::size_t baseline = tracked_count();
    ASSERT_EQ(run(interp, "(churn 100)"), "");
    EXPECT_GT(collect_cycles(), 200u);
    EXPECT_EQ(tracked_count(), baseline);
    EXPECT_EQ(run(interp, "(eq? kept ((car kept)))"), "#t");
}

// The code of a closure a global binds is live and the search passes it by; once the global lets the
// closure go, its cycle through the code is garbage like any other.
TEST(Collector, FreesCodeCyclesOnceNoGlobalBindsThem) {
    Interpreter interp;
    ASSERT_EQ(run(interp, "(define (self-quoting) (let ((cell (list #f)))"
                          " (set-car! cell (eval (list 'lambda '() (list 'quote cell)))) (car cell)))"),
              "");
    collect_cycles();
    std::size_t baseline = tracked_count();
    ASSERT_EQ(run(interp, "(define bound (self-quoting)) (procedure? (car (bound)))"), "#t");
    EXPECT_EQ(collect_cycles(), 0u);
    EXPECT_EQ(run(interp, "(procedure? (car (bound)))"), "#t");
    ASSERT_EQ(run(interp, "(set! bound #f)"), "");
    EXPECT_GT(collect_cycles(), 0u);
    EXPECT_EQ(tracked_count(), baseline);
}

TEST(Collector, RunsOnItsOwnWhenGarbageGrows) {
    Interpreter interp;
    ASSERT_EQ(run(interp, cyclic_program), "");
    for (int i = 0; i < 20; ++i) ASSERT_EQ(run(interp, "(churn 500)"), "done");
    EXPECT_LT(tracked_count(), 30000u);
}

TEST(Collector, KeepsWhatIsStillReachable) {
    Interpreter interp;
    ASSERT_EQ(run(interp, "(define (make-counter) (define n 0) (define (next!) (set! n (+ n 1)) n) next!)"
                          "(define c (make-counter))"
                          "(define kept (list (let loop ((i 0)) loop)))"
                          "(c) (c)"),
              "2");
    auto held_by_host = interp.global_value("make-counter");
    ASSERT_EQ(run(interp, "(set! make-counter #f)"), "");
    Value host_counter = *interp.apply(*held_by_host, {});
    collect_cycles();
    EXPECT_EQ(run(interp, "(c)"), "3");
    EXPECT_EQ(run(interp, "((car kept) 5)"), "#<procedure loop>");
    EXPECT_EQ(interp.apply(host_counter, {})->as_integer(), 1);
}

// Builtins that collect in the middle of an evaluation, while C++ code holds values: the argument
// array of a host function, the rows of map, the items of sort.
void add_collecting_builtins(Interpreter& interp) {
    interp.define_builtin("collect!", 0, 0, [](Interpreter&, std::vector<Value>) -> EvalResult {
        return Value::from_integer(static_cast<std::int64_t>(collect_cycles()));
    });
    // Keeps its procedure only in a C++ local while it collects, then calls it.
    interp.define_builtin("call-after-collect", 1, 1, [](Interpreter& i, std::vector<Value> args) -> EvalResult {
        Value procedure = std::move(args[0]);
        args.clear();
        collect_cycles();
        return i.apply(procedure, {});
    });
}

// Each getter is a closure in a cycle with the frame of its internal define.
constexpr const char* getter_program = "(define (make-getter n) (define (get) n) get)";

TEST(Collector, RunsMidEvaluationWhileTheHostHoldsValues) {
    Interpreter interp;
    add_collecting_builtins(interp);
    ASSERT_EQ(run(interp, getter_program), "");
    EXPECT_EQ(run(interp, "(call-after-collect (make-getter 5))"), "5");
    EXPECT_EQ(run(interp, "(map (lambda (g) (g)) (map (lambda (n) (collect!) (make-getter n)) '(1 2 3)))"),
              "(1 2 3)");
    EXPECT_EQ(run(interp, "(map (lambda (g) (g)) (sort (map make-getter '(3 1 2)) (lambda (a b) (collect!) (< (a) (b)))))"),
              "(1 2 3)");
    EXPECT_EQ(run(interp, "(let loop ((i 0) (kept '())) (if (< i 3) (loop (+ i 1) (cons (make-getter i) kept))"
                          " (begin (collect!) (map (lambda (g) (g)) kept))))"),
              "(2 1 0)");
    // Garbage made earlier in the same evaluation is freed.
    EXPECT_EQ(run(interp, "(begin (make-getter 1) (make-getter 2) (> (collect!) 0))"), "#t");
}

TEST(Collector, KeepsLiveFramesBoundedInsideOneLongEvaluation) {
    // Every pass runs an inner named let, which leaves a frame and a closure holding each other: without
    // collections inside the evaluation, two million of them would be alive at its end. The loop runs as
    // a plain expression and inside a procedure whose body is analysed.
    for (const char* program : {
             "(let outer ((i 0)) (if (< i 1000000) (begin (let inner () i) (outer (+ i 1))) (tracked)))",
             "(define (run n) (let outer ((i 0)) (if (< i n) (begin (let inner () i) (outer (+ i 1))) (tracked))))"
             "(run 1000000)",
         }) {
        Interpreter interp;
        interp.define_builtin("tracked", 0, 0, [](Interpreter&, std::vector<Value>) -> EvalResult {
            return Value::from_integer(static_cast<std::int64_t>(tracked_count()));
        });
        collect_cycles();
        std::int64_t before = static_cast<std::int64_t>(tracked_count());
        EvalResult live = interp.eval_string(program);
        ASSERT_TRUE(live) << live.error().message;
        EXPECT_LT(live->as_integer() - before, 200000) << program;
    }
}

TEST(Collector, DroppingTheInterpreterFreesItsCycles) {
    std::size_t before = tracked_count();
    {
        Interpreter interp;
        ASSERT_EQ(run(interp, cyclic_program), "");
        ASSERT_EQ(run(interp, "(churn 10) (define keep (let loop ((i 0)) loop))"), "");
    }
    EXPECT_EQ(tracked_count(), before);
}

}  // namespace
}  // namespace brask::scheme
