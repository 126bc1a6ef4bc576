// Running the compiled form: the functions its nodes carry and the loop of a compiled body, which the
// evaluator enters wherever it enters a closure whose body is compiled.
#pragma once

#include <cstddef>

#include "scheme/compiled.h"
#include "scheme/interpreter.h"

namespace brask::scheme {

// The state of one compiled body while it runs.
struct CompiledRun {
    Interpreter& interp;
    // The frame the running node sees, and the counted handle that keeps it.
    EnvFrame* frame;
    const Environment* env;
    // The depth the body runs at.
    std::size_t base;
    // Keeps the code of the body alive.
    const Closure* closure;
    // The frame of the body itself (not of a let inside it).
    Environment* body_env;
    // Where the evaluator goes on, for Jump; null in a body called in no tail position, whose tail
    // runs the evaluator to the end in place.
    Interpreter::Position* jump;
};

// The functions of a call answered in place on constants and variables: its value, its truth, its
// answer as an operand, and the ifs that test it and its `not` (for comparisons and predicates only; null
// for any other builtin, whose if runs if_node).
struct LeafCall {
    Exec exec;
    Test test;
    Answer answer;
    Exec if_exec;
    Exec if_not_exec;
};

class Compiled {
public:
    // Runs the compiled body of `procedure` in `frame` at the current depth, with the tail calls into
    // compiled bodies looping here (they replace both). Ok leaves the value in `out`, Jump the position in
    // `at`, which only a non-null `at` allows. The caller has checked the stack.
    static Status run_loop(Interpreter& interp, Value& procedure, Environment& frame, Value& out,
                           Interpreter::Position* at);
    // The same to the end, for the evaluator's calls in no tail position.
    static EvalResult call(Interpreter& interp, Value procedure, Environment frame);
    // The same in tail position.
    static Interpreter::Outcome enter(Interpreter& interp, Value procedure, Environment frame,
                                      Interpreter::Position& at);

    // The functions nodes carry, by shape.
    static const Value* peek_const(const CNode& n, CompiledRun& run);
    static const Value* peek_own_slot(const CNode& n, CompiledRun& run);
    static const Value* peek_local(const CNode& n, CompiledRun& run);
    static const Value* peek_global(const CNode& n, CompiledRun& run);
    static Status leaf(const CNode& n, CompiledRun& run, Value& out);
    // The same for a slot of the body's own frame, which is always there.
    static Status own_slot(const CNode& n, CompiledRun& run, Value& out);
    static int test_value(const CNode& n, CompiledRun& run);
    static int test_leaf(const CNode& n, CompiledRun& run);
    template <FastOp Op, Leaf A, Leaf B, bool Unary>
    static Status if_leaves(const CNode& n, CompiledRun& run, Value& out);
    // The same for an if whose test is (not x), x such a call: as test_not takes its truth.
    template <FastOp Op, Leaf A, Leaf B, bool Unary>
    static Status if_not_leaves(const CNode& n, CompiledRun& run, Value& out);
    static int test_not(const CNode& n, CompiledRun& run);
    // The truth of and / or: each operand's truth in turn, with no value made.
    static int test_and(const CNode& n, CompiledRun& run);
    static int test_or(const CNode& n, CompiledRun& run);
    [[gnu::noinline]] static Status if_node(const CNode& n, CompiledRun& run, Value& out);
    static Status begin(const CNode& n, CompiledRun& run, Value& out);
    static Status and_node(const CNode& n, CompiledRun& run, Value& out);
    static Status or_node(const CNode& n, CompiledRun& run, Value& out);
    static Status when(const CNode& n, CompiledRun& run, Value& out);
    static Status unless(const CNode& n, CompiledRun& run, Value& out);
    static Status cond(const CNode& n, CompiledRun& run, Value& out);
    static Status let(const CNode& n, CompiledRun& run, Value& out);
    static Status let_star(const CNode& n, CompiledRun& run, Value& out);
    template <bool Tail>
    static Status named_let(const CNode& n, CompiledRun& run, Value& out);
    static Status set(const CNode& n, CompiledRun& run, Value& out);
    static Status define(const CNode& n, CompiledRun& run, Value& out);
    static Status lambda(const CNode& n, CompiledRun& run, Value& out);
    template <bool Tail>
    static Status call_node(const CNode& n, CompiledRun& run, Value& out);
    // A call in no tail position of a variable head and one to three operands (call_node for others).
    static Exec pick_closure_call(std::size_t operands);
    // The same in tail position.
    static Exec pick_tail_call(std::size_t operands);
    template <FastOp Op>
    static Status fast_call(const CNode& n, CompiledRun& run, Value& out);
    // fast_call with a builtin the node does not remember: found again, and held while the operands run.
    template <FastOp Op>
    [[gnu::noinline]] static Status fast_call_held(const CNode& n, CompiledRun& run, Value& out);
    template <FastOp Op>
    static Status fast_call_with(const CNode& n, CompiledRun& run, const Builtin& builtin, Value& out);
    static Exec pick_fast_call(FastOp op);
    // fast_call for two operands that are neither constants nor variables and not answered in place.
    template <FastOp Op>
    static Status fast_call_runs(const CNode& n, CompiledRun& run, Value& out);
    static Exec pick_fast_call_runs(FastOp op);
    // A builtin's call with its arguments made, at the node's depth.
    [[gnu::noinline]] static Status call_builtin_with(const CNode& n, CompiledRun& run, const Builtin& builtin,
                                                      Value* args, std::size_t count, Value& out);
    // The truth of such a call whose every operand is answered in place, with no value made.
    template <FastOp Op>
    static int test_fast_call(const CNode& n, CompiledRun& run);
    static Test pick_fast_test(FastOp op);
    // The functions of a call answered in place whose operands are constants or variables, by the
    // builtin and the way each operand is read.
    static LeafCall pick_leaves(FastOp op, Leaf a, Leaf b, std::size_t operands);
    template <bool Tail>
    static Status vector_set(const CNode& n, CompiledRun& run, Value& out);
    template <bool Tail>
    static Status fallback(const CNode& n, CompiledRun& run, Value& out);

private:
    // run_loop's body, inlined into the calls in no tail position: one native frame per call.
    static Status loop(Interpreter& interp, Value& procedure, Environment& frame, Value& out,
                       Interpreter::Position* at);
    // The body of `procedure` run once in `frame`: Tail hands a call on to resume, which runs the calls
    // handed on until one gives a value.
    static Status enter_body(CompiledRun& run, Value& procedure, Environment& frame, Value& out);
    static Status run_body(CompiledRun& run, const Lambda& lambda, Value& out);
    [[gnu::noinline]] static Status resume(CompiledRun& run, Value& procedure, Environment& frame, Value& out);
    [[gnu::noinline]] static Status near_limit(CompiledRun& run, Environment& frame, Value& out);
    // The peek of a leaf, with the common cases in place.
    static const Value* look(const CNode& k, CompiledRun& run);
    // The value of a constant or a variable found with no search and no call, or null.
    static const Value* peek_at_hand(const CNode& k, CompiledRun& run);
    template <Leaf K>
    static const Value* leaf_value(const CNode& k, CompiledRun& run);
    [[gnu::noinline]] static const Value* refresh_global(const CNode& k, CompiledRun& run);
    // The builtin the head of a call answered in place names, or null when it names another value now.
    static const Value* fast_head(const CNode& n, CompiledRun& run);
    [[gnu::noinline]] static const Value* refresh_head(const CNode& n, CompiledRun& run);
    // What the head of a call names now, with what the node remembers: null for a macro or nothing.
    static const Value* call_head(const CNode& n, CompiledRun& run);
    [[gnu::noinline]] static const Value* refresh_call_head(const CNode& n, CompiledRun& run);
    static const Value* closure_head(const CNode& n, CompiledRun& run);
    template <FastOp Op, Leaf A, Leaf B, bool Unary>
    static Status fast_leaves(const CNode& n, CompiledRun& run, Value& out);
    // Such a call not answered in place: the builtin's call, or the usual way when the head names another.
    [[gnu::noinline]] static Status leaves_call(const CNode& n, CompiledRun& run, Value& out);
    template <FastOp Op, Leaf A, Leaf B, bool Unary>
    static int test_leaves(const CNode& n, CompiledRun& run);
    // The truth of such a call answered in place, or -1 when it must go the usual way; with Remembered,
    // -1 too when the node remembers nothing of its head.
    template <FastOp Op, Leaf A, Leaf B, bool Unary, bool Remembered>
    static int truth_in_place(const CNode& n, CompiledRun& run);
    // The branch of an if its test chose.
    static Status branch(const CNode& n, bool chosen, CompiledRun& run, Value& out);
    template <FastOp Op, Leaf A, Leaf B, bool Unary>
    static bool answer_leaves(const CNode& n, CompiledRun& run, Value& out);
    static Status fail(CompiledRun& run, Error error);
    static Status operand(const CNode& k, CompiledRun& run, Value& held, const Value*& value);
    static bool answer_operands(const CNode& n, CompiledRun& run, std::size_t count, Value* held,
                                const Value** operands);
    // The operands of a call in order, each read in place or evaluated into `held`.
    static Status evaluate_in_order(const CNode& n, CompiledRun& run, std::size_t count, Value* held,
                                    const Value** operands);
    // Evaluates the operands of a call, in order, onto the end of operands.
    template <class List>
    static Status evaluate_operands(const CNode& n, CompiledRun& run, List& operands);
    static Status builtin_call(const CNode& n, CompiledRun& run, const Builtin& builtin, Value& out);
    // `callee` holds the closure called, or nothing when it is the running one.
    template <std::size_t N>
    static Status refill(const CNode& n, CompiledRun& run, const Closure& closure, Value& callee);
    static Status refill_frame(CompiledRun& run, const Closure& closure, Value& callee, Value* arguments,
                               std::size_t count);
    template <bool Tail>
    static Status closure_call(const CNode& n, CompiledRun& run, Value& procedure, Environment& frame, Value& out);
    // Evaluates the operands of a call into the callee's new frame: N of them, or as many as the node has
    // for 0.
    template <std::size_t N>
    static Status bind_operands(const CNode& n, CompiledRun& run, const Lambda& lambda, EnvFrame& frame);
    // A call in no tail position of a closure whose frame may live on the native stack; `held` holds the
    // closure, or is null when the running body's caller does.
    template <std::size_t N>
    static Status stack_call(const CNode& n, CompiledRun& run, const Closure& closure, Value* held, Value& out);
    [[gnu::noinline]] static Status resume_held(CompiledRun& run, Value* held, Environment& frame, Value& out);
    [[gnu::noinline]] static Status run_held(Interpreter& interp, const Closure& closure, Value* held,
                                             Environment& frame, Value& out);
    template <std::size_t N>
    static Status closure_call_n(const CNode& n, CompiledRun& run, Value& out);
    template <std::size_t N>
    static Status tail_call_n(const CNode& n, CompiledRun& run, Value& out);
    // Out of line, so that tail_call_n saves no registers on its way to either.
    template <std::size_t N>
    [[gnu::noinline]] static Status self_tail_call(const CNode& n, CompiledRun& run);
    template <std::size_t N>
    [[gnu::noinline]] static Status other_tail_call(const CNode& n, CompiledRun& run, const Value& procedure);
    template <std::size_t N>
    static Status evaluate_into(const CNode& n, CompiledRun& run, Value* held);
    // Moves a frame made on the native stack to the heap before anything else may come to hold it; the
    // handle then holds the new frame.
    [[gnu::noinline]] static void to_heap(Environment& frame);
    // Runs the evaluator from the node to the end, at the given depth.
    static Status evaluate(CompiledRun& run, std::size_t depth, Interpreter::Position at, Value& out);
    // Drops a frame, freeing it at once when nothing else holds it.
    static void drop(Environment& frame);
    // The procedure of a named let and the frame it is bound in hold each other. When the closure is
    // such a procedure, held only by that binding and by the run, whose frame only it and `frame` (the
    // frame of the run, about to go, whose parent it is) hold, the binding goes: the two are then freed
    // by their counts as the run drops them, and the collector need not find them.
    [[gnu::noinline]] static void end_loop(const Closure& closure, const EnvFrame& frame);
    static Status sequence(const CNode& n, std::size_t first, CompiledRun& run, Value& out);
};

}  // namespace brask::scheme
