// Micro-benchmarks of the evaluator: non-tail recursion, a tail loop, list building and reversing, and
// a loop that makes and calls a closure per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "scheme/interpreter.h"

namespace {

using brask::scheme::Interpreter;

// Evaluates the definitions once in a fresh interpreter, outside the timed loop, then times only
// the call on each iteration, so the definitions stay in place across iterations. A failed
// definition or a failed call skips the benchmark with an error and returns, so a broken program
// is reported instead of timed.
void run_program(benchmark::State& state, const char* definitions, const std::string& call) {
    Interpreter interp;
    if (!interp.eval_string(definitions)) {
        state.SkipWithError("definitions failed");
        return;
    }
    for (auto _ : state) {
        auto result = interp.eval_string(call);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
}

// With an argument of 20 the naive recursion makes 21,891 calls to fib per iteration (2·fib(21) −
// 1), almost all of them non-tail calls.
void BM_Fib(benchmark::State& state) {
    run_program(state, "(define (fib n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))",
                "(fib " + std::to_string(state.range(0)) + ")");
}
BENCHMARK(BM_Fib)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_TailLoop(benchmark::State& state) {
    run_program(state, "(define (count-down n) (if (= n 0) 'done (count-down (- n 1))))",
                "(count-down " + std::to_string(state.range(0)) + ")");
    // The item rate counts one step per count-down; at 100000 that is 100000 self-calls in tail
    // position per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TailLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

// build conses n down to 1 onto the accumulator, giving (1 2 … n), and rev walks that list into a
// second one, so each iteration makes 2n pairs while the item count is n.
void BM_ListBuildReverse(benchmark::State& state) {
    run_program(state,
                "(define (build n acc) (if (= n 0) acc (build (- n 1) (cons n acc))))"
                "(define (rev l acc) (if (null? l) acc (rev (cdr l) (cons (car l) acc))))",
                "(rev (build " + std::to_string(state.range(0)) + " '()) '())");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListBuildReverse)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ClosureLoop(benchmark::State& state) {
    // Each step makes a new closure that captures i and calls it at once on the accumulator, so
    // the result is 0 + 1 + … + (n − 1); for example, n = 3 gives 3.
    run_program(state,
                "(define (make-adder n) (lambda (x) (+ x n)))"
                "(define (sum-adders i n acc) (if (= i n) acc (sum-adders (+ i 1) n ((make-adder i) acc))))",
                "(sum-adders 0 " + std::to_string(state.range(0)) + " 0)");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClosureLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
