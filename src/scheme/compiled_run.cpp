// The functions compiled nodes carry. Each keeps the rules of the analysed evaluator it stands in for:
// the same order of evaluation, the same errors, the same depth at every call out of the body; the
// depth limit itself is checked once per body, whose entry makes sure no node of it can reach the limit
// (a body closer to the limit runs on its analysed nodes instead).
#include "scheme/compiled_run.h"

#include <cassert>
#include <new>

#include "scheme/code.h"
#include "scheme/collector.h"
#include "scheme/fast_result.h"
#include "scheme/message.h"
#include "scheme/native_stack.h"

namespace brask::scheme {

namespace {

// The evaluated operands of a builtin call, constructed only as they are evaluated.
class Operands {
public:
    static constexpr std::size_t capacity = 8;
    Operands() = default;
    Operands(const Operands&) = delete;
    Operands& operator=(const Operands&) = delete;
    ~Operands() {
        for (std::size_t i = 0; i < size_; ++i) data()[i].~Value();
    }
    void push_back(Value value) { ::new (data() + size_++) Value(std::move(value)); }
    void push_copy(const Value& value) { ::new (data() + size_++) Value(value); }
    // A new operand for an evaluation to write into; it counts as made even when the evaluation fails.
    Value& push_empty() { return *::new (data() + size_++) Value(); }
    Value* data() { return std::launder(reinterpret_cast<Value*>(storage_)); }
    std::size_t size() const { return size_; }

private:
    alignas(Value) unsigned char storage_[capacity * sizeof(Value)];
    std::size_t size_ = 0;
};

// The head of a call names a macro now: the call expands as written.
[[gnu::always_inline]] inline bool head_is_macro(const Interpreter& interp, const Node* node, const MacroTable& macros) {
    return node->flag && interp.head_kind(node->id) == Interpreter::macro_head && macros.contains(node->id);
}

}  // namespace

Status Compiled::fail(CompiledRun& run, Error error) {
    run.interp.compiled_error_ = std::move(error);
    return Status::Fail;
}

const Value* Compiled::peek_const(const CNode& n, CompiledRun&) { return &n.node->datum; }

// A slot the frame bound when it was made: it holds the name for the frame's whole life.
const Value* Compiled::peek_own_slot(const CNode& n, CompiledRun& run) {
    return &run.frame->bindings.begin()[n.node->index].value;
}

const Value* Compiled::peek_local(const CNode& n, CompiledRun& run) {
    const Node* node = n.node;
    if (detail::unforeseen_frames == 0) {
        EnvFrame* frame = run.frame;
        for (std::uint32_t hops = node->hops; hops && frame; --hops) frame = frame->parent.get();
        if (frame && frame->bindings.size() > node->index) {
            Binding& binding = frame->bindings.begin()[node->index];
            if (binding.id == node->id) return &binding.value;
        }
    }
    return run.interp.variable_slot(node, Op::Local, *run.env);
}

const Value* Compiled::peek_global(const CNode& n, CompiledRun& run) {
    SymbolId id = n.node->id;
    Interpreter& interp = run.interp;
    if (detail::unforeseen_frames == 0) {
        if (id < interp.globals.size() && interp.globals[id]) return &*interp.globals[id];
        return nullptr;
    }
    return interp.variable_slot(n.node, Op::Global, *run.env);
}

// A local where the node found it when compiled, while no frame has gained a binding it did not foresee;
// null otherwise.
[[gnu::always_inline]] static inline const Value* local_at_hand(const CNode& k, CompiledRun& run) {
    if (detail::unforeseen_frames == 0) {
        EnvFrame* frame = run.frame;
        for (std::uint32_t hops = k.hops; hops && frame; --hops) frame = frame->parent.get();
        if (frame && frame->bindings.size() > k.index) {
            Binding& binding = frame->bindings.begin()[k.index];
            if (binding.id == k.id) return &binding.value;
        }
    }
    return nullptr;
}

[[gnu::always_inline]] inline const Value* Compiled::look(const CNode& k, CompiledRun& run) {
    switch (k.leaf) {
    case Leaf::Const: return k.datum;
    case Leaf::OwnSlot: return &run.frame->bindings.begin()[k.index].value;
    case Leaf::Global:
        if (k.epoch == detail::global_epoch && k.owner == &run.interp) return k.cached;
        return refresh_global(k, run);
    case Leaf::Local:
        if (const Value* value = local_at_hand(k, run)) return value;
        return k.peek(k, run);
    default: return k.peek(k, run);
    }
}

// A bound global stays where it is until the table of globals grows.
const Value* Compiled::refresh_global(const CNode& k, CompiledRun& run) {
    const Value* value = peek_global(k, run);
    if (value && detail::unforeseen_frames == 0) {
        k.epoch = detail::global_epoch;
        k.owner = &run.interp;
        k.cached = value;
    }
    return value;
}

template <Leaf K>
[[gnu::always_inline]] inline const Value* Compiled::leaf_value(const CNode& k, CompiledRun& run) {
    if constexpr (K == Leaf::Const) return k.datum;
    else if constexpr (K == Leaf::OwnSlot) return &run.frame->bindings.begin()[k.index].value;
    else return look(k, run);
}

[[gnu::always_inline]] inline const Value* Compiled::peek_at_hand(const CNode& k, CompiledRun& run) {
    switch (k.leaf) {
    case Leaf::Const: return k.datum;
    case Leaf::OwnSlot: return &run.frame->bindings.begin()[k.index].value;
    case Leaf::Global: return k.epoch == detail::global_epoch && k.owner == &run.interp ? k.cached : nullptr;
    case Leaf::Local: return local_at_hand(k, run);
    default: return nullptr;
    }
}

[[gnu::always_inline]] inline const Value* Compiled::fast_head(const CNode& n, CompiledRun& run) {
    if (n.epoch == detail::global_epoch && n.owner == &run.interp) return n.cached;
    return refresh_head(n, run);
}

const Value* Compiled::refresh_head(const CNode& n, CompiledRun& run) {
    Interpreter& interp = run.interp;
    const Value* op = look(*n.kid[0], run);
    if (!op || op->kind() != Value::Primitive || op->as_builtin().fast != n.fast ||
        head_is_macro(interp, n.node, interp.macros))
        return nullptr;
    // Only a builtin the interpreter made and keeps is remembered (see fast_call).
    if (detail::unforeseen_frames == 0 && interp.head_kind(n.node->id) != Interpreter::macro_head &&
        op->as_builtin().maker == &interp) {
        n.epoch = detail::global_epoch;
        n.owner = &interp;
        n.cached = op;
    }
    return op;
}

template <FastOp Op, Leaf A, Leaf B, bool Unary>
Status Compiled::fast_leaves(const CNode& n, CompiledRun& run, Value& out) {
    if (n.epoch == detail::global_epoch && n.owner == &run.interp) {
        const Value* a = leaf_value<A>(*n.kid[1], run);
        const Value* b = Unary ? nullptr : leaf_value<B>(*n.kid[2], run);
        if (a && (Unary || b))
            if (std::optional<Value> result = fast_result(Op, Unary ? 1 : 2, a, b)) {
                out = std::move(*result);
                return Status::Ok;
            }
    }
    return leaves_call(n, run, out);
}

// The head looked at again, as nothing has run since fast_leaves looked at what the node remembers of it.
Status Compiled::leaves_call(const CNode& n, CompiledRun& run, Value& out) {
    const Value* op = fast_head(n, run);
    if (!op) return n.tail ? call_node<true>(n, run, out) : call_node<false>(n, run, out);
    Value builtin = *op;
    return builtin_call(n, run, builtin.as_builtin(), out);
}

template <FastOp Op, Leaf A, Leaf B, bool Unary, bool Remembered>
[[gnu::always_inline]] inline int Compiled::truth_in_place(const CNode& n, CompiledRun& run) {
    if (Remembered ? n.epoch == detail::global_epoch && n.owner == &run.interp : fast_head(n, run) != nullptr) {
        const Value* a = leaf_value<A>(*n.kid[1], run);
        const Value* b = Unary ? nullptr : leaf_value<B>(*n.kid[2], run);
        if (a && (Unary || b))
            if (std::optional<Value> result = fast_result(Op, Unary ? 1 : 2, a, b)) return result->is_true();
    }
    return -1;
}

template <FastOp Op, Leaf A, Leaf B, bool Unary>
int Compiled::test_leaves(const CNode& n, CompiledRun& run) {
    int chosen = truth_in_place<Op, A, B, Unary, false>(n, run);
    return chosen >= 0 ? chosen : test_value(n, run);
}

template <FastOp Op, Leaf A, Leaf B, bool Unary>
bool Compiled::answer_leaves(const CNode& n, CompiledRun& run, Value& out) {
    if (!fast_head(n, run)) return false;
    const Value* a = leaf_value<A>(*n.kid[1], run);
    const Value* b = Unary ? nullptr : leaf_value<B>(*n.kid[2], run);
    if (!a || !(Unary || b)) return false;
    std::optional<Value> result = fast_result(Op, Unary ? 1 : 2, a, b);
    if (!result) return false;
    out = std::move(*result);
    return true;
}

Status Compiled::leaf(const CNode& n, CompiledRun& run, Value& out) {
    if (const Value* value = look(n, run)) {
        out = *value;
        return Status::Ok;
    }
    return fail(run, make_error("Unbound variable: {}", {symbol_name(n.node->id)}));
}

Status Compiled::own_slot(const CNode& n, CompiledRun& run, Value& out) {
    out = run.frame->bindings.begin()[n.index].value;
    return Status::Ok;
}

int Compiled::test_value(const CNode& n, CompiledRun& run) {
    Value value;
    if (n.exec(n, run, value) == Status::Fail) return -1;
    return value.is_true();
}

int Compiled::test_leaf(const CNode& n, CompiledRun& run) {
    if (const Value* value = look(n, run)) return value->is_true();
    return test_value(n, run);
}

// The value of an operand: in place for a constant or a bound variable, otherwise evaluated into `held`.
[[gnu::always_inline]] inline Status Compiled::operand(const CNode& k, CompiledRun& run, Value& held,
                                                       const Value*& value) {
    if (k.peek && (value = look(k, run))) return Status::Ok;
    value = &held;
    return k.exec(k, run, held);
}

// Operands read in place stay where they are only while nothing runs: before an operand that runs
// something (which may assign a variable read so far, or define a global and move the table), those
// read so far are copied.
[[gnu::always_inline]] inline Status Compiled::evaluate_in_order(const CNode& n, CompiledRun& run, std::size_t count,
                                                                 Value* held, const Value** operands) {
    for (std::size_t i = 0; i < count; ++i) {
        const CNode& k = *n.kid[i + 1];
        if (!k.peek)
            for (std::size_t j = 0; j < i; ++j)
                if (operands[j] != &held[j]) {
                    held[j] = *operands[j];
                    operands[j] = &held[j];
                }
        if (operand(k, run, held[i], operands[i]) == Status::Fail) return Status::Fail;
    }
    return Status::Ok;
}

// The operands of a call whose every operand is a constant, a variable or a call with an answer, each
// read or answered in place (into `held` where made); false, with nothing changed, when a part must go
// the usual way.
[[gnu::always_inline]] inline bool Compiled::answer_operands(const CNode& n, CompiledRun& run, std::size_t count,
                                                             Value* held, const Value** operands) {
    for (std::size_t i = 0; i < count; ++i) {
        const CNode& k = *n.kid[i + 1];
        if (k.answer) {
            if (!k.answer(k, run, held[i])) return false;
            operands[i] = &held[i];
        } else if (!(operands[i] = look(k, run))) {
            return false;
        }
    }
    return true;
}

// A test not answered in place with what the nodes remember of their heads goes to if_node, whose test
// looks at the heads again: nothing has run since. The ifs then call nothing but the branch they take.
template <FastOp Op, Leaf A, Leaf B, bool Unary>
Status Compiled::if_leaves(const CNode& n, CompiledRun& run, Value& out) {
    int chosen = truth_in_place<Op, A, B, Unary, true>(*n.kid[0], run);
    if (chosen < 0) return if_node(n, run, out);
    return branch(n, chosen, run, out);
}

template <FastOp Op, Leaf A, Leaf B, bool Unary>
Status Compiled::if_not_leaves(const CNode& n, CompiledRun& run, Value& out) {
    const CNode& test = *n.kid[0];
    bool remembered = test.epoch == detail::global_epoch && test.owner == &run.interp;
    int chosen = remembered ? truth_in_place<Op, A, B, Unary, true>(*test.kid[1], run) : -1;
    if (chosen < 0) return if_node(n, run, out);
    return branch(n, !chosen, run, out);
}

[[gnu::always_inline]] inline Status Compiled::branch(const CNode& n, bool chosen, CompiledRun& run, Value& out) {
    if (chosen) return n.kid[1]->exec(*n.kid[1], run, out);
    if (n.count > 2) return n.kid[2]->exec(*n.kid[2], run, out);
    out = Value::unspecified();
    return Status::Ok;
}

// (not x) for an x with a test of its own: its truth turned over, with no value made.
int Compiled::test_not(const CNode& n, CompiledRun& run) {
    if (fast_head(n, run)) {
        const CNode& operand = *n.kid[1];
        int chosen = operand.test(operand, run);
        return chosen < 0 ? chosen : !chosen;
    }
    return test_value(n, run);
}

Status Compiled::if_node(const CNode& n, CompiledRun& run, Value& out) {
    const CNode& test = *n.kid[0];
    int chosen = test.test(test, run);
    if (chosen < 0) return Status::Fail;
    return branch(n, chosen, run, out);
}

[[gnu::always_inline]] inline Status Compiled::sequence(const CNode& n, std::size_t first, CompiledRun& run, Value& out) {
    if (first >= n.count) {
        out = Value::unspecified();
        return Status::Ok;
    }
    for (std::size_t i = first; i + 1 < n.count; ++i) {
        Value ignored;
        if (n.kid[i]->exec(*n.kid[i], run, ignored) == Status::Fail) return Status::Fail;
    }
    const CNode& last = *n.kid[n.count - 1];
    return last.exec(last, run, out);
}

Status Compiled::begin(const CNode& n, CompiledRun& run, Value& out) { return sequence(n, 0, run, out); }

// and (stop_on false) and or (stop_on true): each operand in turn until one's truth is stop_on; the
// last operand in tail position.
namespace {
template <bool stop_on>
Status short_circuit(const CNode& n, CompiledRun& run, Value& out) {
    if (n.count == 0) {
        out = Value::from_bool(!stop_on);
        return Status::Ok;
    }
    for (std::size_t i = 0; i + 1 < n.count; ++i) {
        Status s = n.kid[i]->exec(*n.kid[i], run, out);
        if (s == Status::Fail || out.is_true() == stop_on) return s;
    }
    const CNode& last = *n.kid[n.count - 1];
    return last.exec(last, run, out);
}

// The same for the truth alone: the same operands run, up to the same one.
template <bool stop_on>
int short_circuit_test(const CNode& n, CompiledRun& run) {
    for (std::size_t i = 0; i < n.count; ++i) {
        const CNode& k = *n.kid[i];
        int chosen = k.test(k, run);
        if (chosen < 0 || chosen == static_cast<int>(stop_on)) return chosen;
    }
    return !stop_on;
}
} // namespace

int Compiled::test_and(const CNode& n, CompiledRun& run) { return short_circuit_test<false>(n, run); }

int Compiled::test_or(const CNode& n, CompiledRun& run) { return short_circuit_test<true>(n, run); }

Status Compiled::and_node(const CNode& n, CompiledRun& run, Value& out) { return short_circuit<false>(n, run, out); }

Status Compiled::or_node(const CNode& n, CompiledRun& run, Value& out) { return short_circuit<true>(n, run, out); }

Status Compiled::when(const CNode& n, CompiledRun& run, Value& out) {
    int chosen = n.kid[0]->test(*n.kid[0], run);
    if (chosen < 0) return Status::Fail;
    if (!chosen) {
        out = Value::unspecified();
        return Status::Ok;
    }
    return sequence(n, 1, run, out);
}

Status Compiled::unless(const CNode& n, CompiledRun& run, Value& out) {
    int chosen = n.kid[0]->test(*n.kid[0], run);
    if (chosen < 0) return Status::Fail;
    if (chosen) {
        out = Value::unspecified();
        return Status::Ok;
    }
    return sequence(n, 1, run, out);
}

Status Compiled::cond(const CNode& n, CompiledRun& run, Value& out) {
    for (std::uint32_t c = 0; c < n.count; ++c) {
        const CNode* clause = n.kid[c];
        const CNode* test = clause->kid[0];
        if (test && clause->count > 1) {
            // Only the truth of the test counts.
            int chosen = test->test(*test, run);
            if (chosen < 0) return Status::Fail;
            if (!chosen) continue;
            return sequence(*clause, 1, run, out);
        }
        Value value = Value::from_bool(true);
        if (test) {
            if (test->exec(*test, run, value) == Status::Fail) return Status::Fail;
            if (value.is_false()) continue;
        }
        if (clause->count == 1) {
            out = std::move(value);
            return Status::Ok;
        }
        return sequence(*clause, 1, run, out);
    }
    out = Value::unspecified();
    return Status::Ok;
}

// Runs the rest of a body in a frame of its own.
namespace {
struct InFrame {
    InFrame(CompiledRun& run, const Environment& frame) : run_(run), frame_(run.frame), env_(run.env) {
        run.frame = frame.get();
        run.env = &frame;
    }
    ~InFrame() {
        run_.frame = frame_;
        run_.env = env_;
    }
    CompiledRun& run_;
    EnvFrame* frame_;
    const Environment* env_;
};
}  // namespace

Status Compiled::let(const CNode& n, CompiledRun& run, Value& out) {
    const Node* node = n.node;
    Environment frame = Environment::adopt(new EnvFrame(*run.env));
    for (std::size_t i = 0; i < node->index; ++i) {
        Value value;
        if (n.kid[i]->exec(*n.kid[i], run, value) == Status::Fail) return Status::Fail;
        frame->bindings.push_back(node->names[i], std::move(value));
    }
    InFrame in(run, frame);
    return sequence(n, node->index, run, out);
}

Status Compiled::let_star(const CNode& n, CompiledRun& run, Value& out) {
    const Node* node = n.node;
    Environment frame = Environment::adopt(new EnvFrame(*run.env));
    auto bind = [&](SymbolId id, Value value) {
        if (Binding* binding = frame->bindings.find(id)) binding->value = std::move(value);
        else frame->bindings.push_back(id, std::move(value));
    };
    if (node->flag)
        for (SymbolId id : node->names) bind(id, Value::unspecified());
    InFrame in(run, frame);
    for (std::size_t i = 0; i < node->index; ++i) {
        Value value;
        if (n.kid[i]->exec(*n.kid[i], run, value) == Status::Fail) return Status::Fail;
        // Only a procedure takes the name.
        if (value.kind() == Value::Procedure) value = name_closure(std::move(value), node->names[i]);
        // Names bound so far, all different from this one, and nothing else: it is new to the frame.
        if (n.distinct && frame->bindings.size() == i) frame->bindings.push_back(node->names[i], std::move(value));
        else bind(node->names[i], std::move(value));
    }
    return sequence(n, node->index, run, out);
}

template <bool Tail>
Status Compiled::named_let(const CNode& n, CompiledRun& run, Value& out) {
    const Node* node = n.node;
    Operands inits;
    if (n.count > Operands::capacity) return fallback<Tail>(n, run, out);
    for (std::uint32_t i = 0; i < n.count; ++i) {
        const CNode* init = n.kid[i];
        Value value;
        const Value* at;
        if (operand(*init, run, value, at) == Status::Fail) return Status::Fail;
        inits.push_back(at == &value ? std::move(value) : *at);
    }
    Environment loop_frame = Environment::adopt(new EnvFrame(*run.env));
    Value procedure = run.interp.make_analysed_closure(*node->lambda, loop_frame);
    loop_frame->bindings.push_back(node->id, procedure);
    const Lambda& lambda = *node->lambda;
    if (!lambda.compiled) {
        Args args(inits.data(), inits.size());
        run.interp.depth = run.base + n.level;
        if (Tail && run.jump) {
            run.jump->code = run.closure->code;
            Interpreter::Outcome done = run.interp.enter_closure(procedure.as_closure(), args, *run.jump);
            run.interp.depth = run.base;
            if (!done) return Status::Jump;
            if (!*done) return fail(run, std::move(*done).error());
            out = std::move(**done);
            return Status::Ok;
        }
        EvalResult r = run.interp.apply_in_place(procedure, args);
        run.interp.depth = run.base;
        if (!r) return fail(run, std::move(r).error());
        out = std::move(r).value();
        return Status::Ok;
    }
    collect_if_due();
    Environment frame = Environment::adopt(new EnvFrame(loop_frame));
    for (std::size_t i = 0; i < inits.size(); ++i) frame->bindings.push_back(lambda.params[i], std::move(inits.data()[i]));
    return closure_call<Tail>(n, run, procedure, frame, out);
}

Status Compiled::set(const CNode& n, CompiledRun& run, Value& out) {
    const Node* node = n.node;
    Interpreter& interp = run.interp;
    Value value;
    if (n.kid[0]->exec(*n.kid[0], run, value) == Status::Fail) return Status::Fail;
    out = Value::unspecified();
    if (node->target == Op::Global) {
        const EnvFrame* frame = run.frame;
        while (frame && !frame->unforeseen) frame = frame->parent.get();
        if (!frame && node->id < interp.globals.size() && interp.globals[node->id]) {
            interp.define_global(node->id, std::move(value));
            return Status::Ok;
        }
    } else if (Value* slot = interp.variable_slot(node, Op::Local, *run.env)) {
        interp.assign(*slot, std::move(value));
        return Status::Ok;
    }
    if (auto r = interp.set_variable(node->id, std::move(value), *run.env); !r) return fail(run, std::move(r).error());
    return Status::Ok;
}

Status Compiled::define(const CNode& n, CompiledRun& run, Value& out) {
    const Node* node = n.node;
    Value value = Value::unspecified();
    if (node->flag) {
        value = run.interp.make_analysed_closure(*node->kids[0]->lambda, *run.env);
    } else if (n.count) {
        if (n.kid[0]->exec(*n.kid[0], run, value) == Status::Fail) return Status::Fail;
    }
    EnvFrame& frame = *run.frame;
    value = name_closure(std::move(value), node->id);
    if (Binding* binding = frame.bindings.find(node->id)) binding->value = std::move(value);
    else frame.bindings.push_back(node->id, std::move(value));
    out = Value::unspecified();
    return Status::Ok;
}

Status Compiled::lambda(const CNode& n, CompiledRun& run, Value& out) {
    out = run.interp.make_analysed_closure(*n.node->lambda, *run.env);
    return Status::Ok;
}

// Whatever the compiled form does not cover: the evaluator runs the node where it stands.
template <bool Tail>
Status Compiled::fallback(const CNode& n, CompiledRun& run, Value& out) {
    if (run.frame->on_stack) {
        // A body whose frame is on the stack makes no inner frame: its own frame is the running one.
        assert(run.env == run.body_env);
        to_heap(*run.body_env);
        run.frame = run.body_env->get();
    }
    if (Tail && run.jump) {
        Interpreter::Position& at = *run.jump;
        at.expr = Value();
        at.node = n.node;
        at.code = run.closure->code;
        at.env = *run.env;
        run.interp.depth = run.base + n.level;
        return Status::Jump;
    }
    return evaluate(run, run.base + n.level, Interpreter::Position{Value(), n.node, nullptr, *run.env}, out);
}

Status Compiled::evaluate(CompiledRun& run, std::size_t depth, Interpreter::Position at, Value& out) {
    Interpreter& interp = run.interp;
    interp.depth = depth;
    EvalResult r = interp.run(std::move(at));
    interp.depth = run.base;
    if (!r) return fail(run, std::move(r).error());
    out = std::move(r).value();
    return Status::Ok;
}

[[gnu::always_inline]] inline void Compiled::drop(Environment& frame) {
    EnvFrame* released = frame.release_ownership();
    if (--released->refcount != 0) return;
    if (!released->on_stack) {
        delete released;
        return;
    }
    // Its owner destroys it; what it holds goes now, as it would with a frame on the heap.
    released->bindings.clear();
    released->parent = nullptr;
}

void Compiled::to_heap(Environment& frame) {
    EnvFrame& local = *frame;
    Environment moved = Environment::adopt(new EnvFrame(local.parent));
    for (Binding& binding : local.bindings) moved->bindings.push_back(binding.id, std::move(binding.value));
    drop(frame);
    frame = std::move(moved);
}

void Compiled::end_loop(const Closure& closure, const EnvFrame& frame) {
    EnvFrame* loop_frame = closure.env.get();
    if (closure.refcount != 2 || frame.refcount != 1 || frame.parent.get() != loop_frame || loop_frame->refcount != 2 ||
        loop_frame->unforeseen || loop_frame->bindings.size() != 1 ||
        loop_frame->bindings.begin()->value.heap_object() != &closure)
        return;
    loop_frame->bindings.clear();
}

template <class List>
[[gnu::always_inline]] inline Status Compiled::evaluate_operands(const CNode& n, CompiledRun& run, List& operands) {
    for (std::size_t i = 1; i < n.count; ++i) {
        const CNode& k = *n.kid[i];
        if (k.peek)
            if (const Value* value = look(k, run)) {
                operands.push_copy(*value);
                continue;
            }
        if (k.exec(k, run, operands.push_empty()) == Status::Fail) return Status::Fail;
    }
    return Status::Ok;
}

Status Compiled::builtin_call(const CNode& n, CompiledRun& run, const Builtin& builtin, Value& out) {
    std::size_t count = n.count - 1;
    Operands operands;
    if (evaluate_operands(n, run, operands) == Status::Fail) return Status::Fail;
    Value* args = operands.data();
    if (builtin.fast != FastOp::None)
        if (std::optional<Value> result = fast_result(builtin.fast, count, &args[0], &args[1])) {
            out = std::move(*result);
            return Status::Ok;
        }
    Interpreter& interp = run.interp;
    interp.depth = run.base + n.level;
    EvalResult r = interp.call_builtin(builtin, Args(args, count));
    interp.depth = run.base;
    if (!r) return fail(run, std::move(r).error());
    out = std::move(r).value();
    return Status::Ok;
}

template <bool Tail>
[[gnu::always_inline]] inline Status Compiled::closure_call(const CNode& n, CompiledRun& run, Value& procedure,
                                                            Environment& frame, Value& out) {
    if constexpr (Tail) {
        run.interp.tail_next_ = std::move(procedure);
        run.interp.tail_env_ = std::move(frame);
        return Status::Tail;
    } else {
        Interpreter& interp = run.interp;
        interp.depth = run.base + n.level;
        Status s = has_stack_reserve() ? loop(interp, procedure, frame, out, nullptr)
                                       : with_stack([&] { return run_loop(interp, procedure, frame, out, nullptr); });
        interp.depth = run.base;
        drop(frame);
        return s;
    }
}

// A tail call from the body's own frame: once the operands are evaluated, a frame nothing else holds
// that has the shape the callee needs takes the arguments in place of a new one. With N, the count of
// operands, known, the arguments wait in values of their own rather than in a list of any length.
template <std::size_t N>
[[gnu::always_inline]] inline Status Compiled::refill(const CNode& n, CompiledRun& run, const Closure& closure,
                                                      Value& callee) {
    if constexpr (N == 0) {
        Operands operands;
        if (evaluate_operands(n, run, operands) == Status::Fail) return Status::Fail;
        return refill_frame(run, closure, callee, operands.data(), operands.size());
    } else {
        Value held[N];
        if (evaluate_into<N>(n, run, held) == Status::Fail) return Status::Fail;
        return refill_frame(run, closure, callee, held, N);
    }
}

// As evaluate_operands does, into values of their own.
template <std::size_t N>
[[gnu::always_inline]] inline Status Compiled::evaluate_into(const CNode& n, CompiledRun& run, Value* held) {
    for (std::size_t i = 0; i < N; ++i) {
        const CNode& k = *n.kid[i + 1];
        const Value* value;
        if (k.peek && (value = look(k, run))) held[i] = *value;
        else if (k.exec(k, run, held[i]) == Status::Fail) return Status::Fail;
    }
    return Status::Ok;
}

[[gnu::always_inline]] inline Status Compiled::refill_frame(CompiledRun& run, const Closure& closure, Value& callee,
                                                            Value* arguments, std::size_t count) {
    const Lambda& lambda = *closure.lambda;
    Interpreter& interp = run.interp;
    EnvFrame* own = run.frame;
    if (own->refcount == 1 && !own->unforeseen && own->bindings.size() == count && own->parent == closure.env &&
        (!own->on_stack || lambda.stack_frame)) {
        Binding* binding = own->bindings.begin();
        for (std::size_t i = 0; i < count; ++i) {
            binding[i].id = lambda.params[i];
            // The old values go with the arguments.
            binding[i].value.swap(arguments[i]);
        }
        interp.tail_refilled_ = true;
    } else {
        Environment frame = Environment::adopt(new EnvFrame(closure.env));
        for (std::size_t i = 0; i < count; ++i) frame->bindings.push_back(lambda.params[i], std::move(arguments[i]));
        interp.tail_env_ = std::move(frame);
        // The running closure goes on in a frame of its own: the loop takes it as any other.
        if (callee.is_nil()) callee = Value::procedure(Ref<Closure>::share(const_cast<Closure*>(&closure)));
    }
    interp.tail_next_ = std::move(callee);
    return Status::Tail;
}

// (vector-set! v k x) on a vector and an index within it, in place; the builtin for everything else.
template <bool Tail>
Status Compiled::vector_set(const CNode& n, CompiledRun& run, Value& out) {
    Interpreter& interp = run.interp;
    const Value* op = fast_head(n, run);
    if (!op) return call_node<Tail>(n, run, out);
    auto in_place = [&](const Value& vector, const Value& index, const Value& item) {
        if (vector.kind() != Value::Vector || index.kind() != Value::Integer || index.as_integer() < 0 ||
            static_cast<std::uint64_t>(index.as_integer()) >= vector.as_vector().size())
            return false;
        vector.as_vector()[static_cast<std::size_t>(index.as_integer())] = item;
        out = Value::unspecified();
        return true;
    };
    if (n.leaf_operands) {
        // Reading constants and variables changes nothing: no copy of anything is needed.
        const Value* vector = look(*n.kid[1], run);
        const Value* index = look(*n.kid[2], run);
        const Value* item = look(*n.kid[3], run);
        if (vector && index && item && in_place(*vector, *index, *item)) return Status::Ok;
    } else if (n.pure) {
        // Nor does answering calls in place; any part that cannot leaves nothing behind.
        Value held[3];
        const Value* operands[3];
        if (answer_operands(n, run, 3, held, operands) && in_place(*operands[0], *operands[1], *operands[2]))
            return Status::Ok;
    }
    Value builtin = *op;
    Value held[3];
    const Value* operands[3];
    if (evaluate_in_order(n, run, 3, held, operands) == Status::Fail) return Status::Fail;
    if (in_place(*operands[0], *operands[1], *operands[2])) return Status::Ok;
    Value args[3];
    for (std::size_t i = 0; i < 3; ++i) args[i] = operands[i] == &held[i] ? std::move(held[i]) : *operands[i];
    interp.depth = run.base + n.level;
    EvalResult r = interp.call_builtin(builtin.as_builtin(), Args(args, 3));
    interp.depth = run.base;
    if (!r) return fail(run, std::move(r).error());
    out = std::move(r).value();
    return Status::Ok;
}

template <std::size_t N>
[[gnu::always_inline]] inline Status Compiled::bind_operands(const CNode& n, CompiledRun& run, const Lambda& lambda,
                                                             EnvFrame& frame) {
    if constexpr (N != 0) {
        // A new frame nothing sees yet: each operand is evaluated straight into its binding.
#pragma GCC unroll 3
        for (std::uint32_t i = 0; i < N; ++i) {
            const CNode& k = *n.kid[i + 1];
            const Value* value;
            if (k.peek && (value = look(k, run))) {
                frame.bindings.bind_inline(i, lambda.params[i], *value);
                continue;
            }
            if (k.exec(k, run, frame.bindings.bind_inline(i, lambda.params[i])) == Status::Fail) return Status::Fail;
        }
    } else {
        for (std::size_t i = 0; i + 1 < n.count; ++i) {
            const CNode& k = *n.kid[i + 1];
            const Value* value;
            if (k.peek && (value = look(k, run))) {
                frame.bindings.push_back(lambda.params[i], *value);
                continue;
            }
            Value held;
            if (k.exec(k, run, held) == Status::Fail) return Status::Fail;
            frame.bindings.push_back(lambda.params[i], std::move(held));
        }
    }
    return Status::Ok;
}

template <std::size_t N>
[[gnu::always_inline]] inline Status Compiled::stack_call(const CNode& n, CompiledRun& run, const Closure& closure,
                                                         Value* held, Value& out) {
    EnvFrame local(closure.env, EnvFrame::OnStack{});
    Environment frame = Environment::adopt(&local);
    const Lambda& lambda = *closure.lambda;
    Status s = bind_operands<N>(n, run, lambda, local);
    if (s != Status::Fail) {
        Interpreter& interp = run.interp;
        const std::size_t depth = run.base + n.level;
        interp.depth = depth;
        if (lambda.single && depth < lambda.depth_room && has_stack_reserve()) {
            // A body of one node, far enough from the limit: the run starts on it at once. (A named let's
            // procedure called here is held by its caller as well: the end of its loop has nothing to break.)
            CompiledRun callee{interp, &local, &frame, depth, &closure, &frame, nullptr};
            s = lambda.single->exec(*lambda.single, callee, out);
            if (s == Status::Tail) s = resume_held(callee, held, frame, out);
        } else {
            s = run_held(interp, closure, held, frame, out);
        }
        interp.depth = run.base;
    }
    // The run may have moved on to frames of its own, or moved this one to the heap.
    if (frame.get() == &local) {
        frame.release_ownership();
        --local.refcount;
        // Its bindings, all inside it, are its parameters or, when one failed, fewer.
        if constexpr (N != 0) local.bindings.clear_inline<N>();
    } else {
        drop(frame);
    }
    assert(local.refcount == 0);
    return s;
}

// The loop and its resumption for stack_call, which holds its closure only when the running body's
// caller does not: they may move on to other closures, and hold the one they run.
Status Compiled::resume_held(CompiledRun& run, Value* held, Environment& frame, Value& out) {
    // A body of one node that refilled its own frame to call itself (the one call handed on with no
    // closure) runs again as it is.
    Interpreter& interp = run.interp;
    const CNode& single = *run.closure->lambda->single;
    while (interp.tail_next_.is_nil()) {
        interp.tail_refilled_ = false;
        Status s = single.exec(single, run, out);
        if (s != Status::Tail) return s;
    }
    Value procedure = held ? std::move(*held) : Value::procedure(Ref<Closure>::share(const_cast<Closure*>(run.closure)));
    return resume(run, procedure, frame, out);
}

Status Compiled::run_held(Interpreter& interp, const Closure& closure, Value* held, Environment& frame, Value& out) {
    Value procedure = held ? std::move(*held) : Value::procedure(Ref<Closure>::share(const_cast<Closure*>(&closure)));
    return has_stack_reserve() ? loop(interp, procedure, frame, out, nullptr)
                               : with_stack([&] { return run_loop(interp, procedure, frame, out, nullptr); });
}

// What the head of a call names now, or null when it names a macro or nothing; remembered, for a call
// no builtin is answered for in place (whose own remembered head is its builtin), as the head being
// no macro and, for a global, where its value lies.
[[gnu::always_inline]] inline const Value* Compiled::call_head(const CNode& n, CompiledRun& run) {
    if (n.fast == FastOp::None && n.epoch == detail::global_epoch && n.owner == &run.interp)
        return n.cached ? n.cached : look(*n.kid[0], run);
    return refresh_call_head(n, run);
}

// call_head for a call whose head named no builtin answered in place when the body was compiled.
[[gnu::always_inline]] inline const Value* Compiled::closure_head(const CNode& n, CompiledRun& run) {
    assert(n.fast == FastOp::None);
    if (n.epoch == detail::global_epoch && n.owner == &run.interp) return n.cached ? n.cached : look(*n.kid[0], run);
    return refresh_call_head(n, run);
}

const Value* Compiled::refresh_call_head(const CNode& n, CompiledRun& run) {
    Interpreter& interp = run.interp;
    if (head_is_macro(interp, n.node, interp.macros)) return nullptr;
    const Value* op = look(*n.kid[0], run);
    if (n.fast == FastOp::None) {
        n.epoch = detail::global_epoch;
        n.owner = &interp;
        n.cached = n.kid[0]->leaf == Leaf::Global && detail::unforeseen_frames == 0 ? op : nullptr;
    }
    return op;
}

template <bool Tail>
Status Compiled::call_node(const CNode& n, CompiledRun& run, Value& out) {
    const Value* op = call_head(n, run);
    if (!op) return fallback<Tail>(n, run, out);
    std::size_t count = n.count - 1;
    if (op->kind() == Value::Procedure) {
        const Closure& closure = op->as_closure();
        const Lambda& lambda = *closure.lambda;
        if (!lambda.compiled || lambda.exact_arity != count) return fallback<Tail>(n, run, out);
        if constexpr (Tail) {
            if (count <= Operands::capacity && run.env == run.body_env) {
                // The running closure, which the loop holds, is not held again; any other callee is
                // taken before the operands run, which may change what the head names.
                Value callee = &closure != run.closure ? *op : Value();
                collect_if_due();
                switch (count) {
                case 1: return refill<1>(n, run, closure, callee);
                case 2: return refill<2>(n, run, closure, callee);
                case 3: return refill<3>(n, run, closure, callee);
                default: return refill<0>(n, run, closure, callee);
                }
            }
        }
        Value procedure = *op;
        collect_if_due();
        if constexpr (!Tail) {
            if (lambda.stack_frame) return stack_call<0>(n, run, closure, &procedure, out);
        }
        Environment frame = Environment::adopt(new EnvFrame(closure.env));
        if (bind_operands<0>(n, run, lambda, *frame) == Status::Fail) return Status::Fail;
        return closure_call<Tail>(n, run, procedure, frame, out);
    }
    if (op->kind() == Value::Primitive && count <= Operands::capacity) {
        Value builtin = *op;
        return builtin_call(n, run, builtin.as_builtin(), out);
    }
    return fallback<Tail>(n, run, out);
}

// A call in no tail position of N operands, one to three, whose head is a variable that named no builtin
// answered in place when the body was compiled: the shape of most calls of a closure, with a frame on the
// native stack. Anything else goes as call_node takes it.
template <std::size_t N>
Status Compiled::closure_call_n(const CNode& n, CompiledRun& run, Value& out) {
    const Value* op = closure_head(n, run);
    if (!op || op->kind() != Value::Procedure) return call_node<false>(n, run, out);
    const Closure& closure = op->as_closure();
    const Lambda& lambda = *closure.lambda;
    // Only a compiled body keeps its frame on the stack.
    if (lambda.exact_arity != N || !lambda.stack_frame) return call_node<false>(n, run, out);
    collect_if_due();
    // The running closure calling itself is held by whoever runs this body, for longer than the call.
    if (&closure == run.closure) return stack_call<N>(n, run, closure, nullptr, out);
    Value procedure = *op;
    return stack_call<N>(n, run, closure, &procedure, out);
}

Exec Compiled::pick_closure_call(std::size_t operands) {
    switch (operands) {
    case 1: return closure_call_n<1>;
    case 2: return closure_call_n<2>;
    case 3: return closure_call_n<3>;
    default: return call_node<false>;
    }
}

// A call in tail position of N operands, one to three, whose head is a variable that named no builtin
// answered in place when the body was compiled: from the body's own frame, a compiled closure of as many
// parameters refills the frame as call_node does, and the running closure calling itself does so with no
// look at the callee's shape, which is the running body's. Anything else, or a head whose value is not at
// hand, goes as call_node takes it.
template <std::size_t N>
Status Compiled::tail_call_n(const CNode& n, CompiledRun& run, Value& out) {
    if (n.epoch == detail::global_epoch && n.owner == &run.interp && run.env == run.body_env) {
        const Value* op = n.cached ? n.cached : peek_at_hand(*n.kid[0], run);
        if (op && op->kind() == Value::Procedure) {
            const Closure& closure = op->as_closure();
            if (&closure == run.closure) {
                if (closure.lambda->exact_arity == N) return self_tail_call<N>(n, run);
            } else if (closure.lambda->compiled && closure.lambda->exact_arity == N) {
                return other_tail_call<N>(n, run, *op);
            }
        }
    }
    return call_node<true>(n, run, out);
}

// The callee is taken before the operands run, which may change what the head names.
template <std::size_t N>
Status Compiled::other_tail_call(const CNode& n, CompiledRun& run, const Value& procedure) {
    Value callee = procedure;
    collect_if_due();
    return refill<N>(n, run, callee.as_closure(), callee);
}

template <std::size_t N>
Status Compiled::self_tail_call(const CNode& n, CompiledRun& run) {
    collect_if_due();
    Value held[N];
    if (evaluate_into<N>(n, run, held) == Status::Fail) return Status::Fail;
    EnvFrame* own = run.frame;
    // Its frame was made for this closure (its parent the closure's), on the stack only when the body allows;
    // one that gained a binding, foreseen or not, is not refilled.
    if (own->refcount == 1 && own->bindings.size() == N) {
        Binding* binding = own->bindings.begin();
        // Bound to the same parameters; the old values go with the arguments.
        for (std::size_t i = 0; i < N; ++i) binding[i].value.swap(held[i]);
        run.interp.tail_refilled_ = true;
        return Status::Tail;
    }
    Value itself;
    return refill_frame(run, *run.closure, itself, held, N);
}

Exec Compiled::pick_tail_call(std::size_t operands) {
    switch (operands) {
    case 1: return tail_call_n<1>;
    case 2: return tail_call_n<2>;
    case 3: return tail_call_n<3>;
    default: return call_node<true>;
    }
}

// A call of one or two operands whose head named a builtin answered in place when the body was compiled.
// An operand may change the head's binding: the builtin called is the one looked up first. One the node
// remembers is one the interpreter made and keeps, whatever replaces it; any other is held.
template <FastOp Op>
Status Compiled::fast_call(const CNode& n, CompiledRun& run, Value& out) {
    if (n.epoch == detail::global_epoch && n.owner == &run.interp)
        return fast_call_with<Op>(n, run, n.cached->as_builtin(), out);
    return fast_call_held<Op>(n, run, out);
}

// fast_call for two operands neither of which is a constant or a variable (a sum of two calls): each runs
// into a value of its own, with nothing read in place to look after.
template <FastOp Op>
Status Compiled::fast_call_runs(const CNode& n, CompiledRun& run, Value& out) {
    if (n.epoch != detail::global_epoch || n.owner != &run.interp) return fast_call_held<Op>(n, run, out);
    const Builtin& builtin = n.cached->as_builtin();
    Value args[2];
    const CNode& a = *n.kid[1];
    if (a.exec(a, run, args[0]) == Status::Fail) return Status::Fail;
    const CNode& b = *n.kid[2];
    if (b.exec(b, run, args[1]) == Status::Fail) return Status::Fail;
    if (std::optional<Value> result = fast_result(Op, 2, &args[0], &args[1])) {
        out = std::move(*result);
        return Status::Ok;
    }
    return call_builtin_with(n, run, builtin, args, 2, out);
}

template <FastOp Op>
Status Compiled::fast_call_held(const CNode& n, CompiledRun& run, Value& out) {
    const Value* op = refresh_head(n, run);
    if (!op) return n.tail ? call_node<true>(n, run, out) : call_node<false>(n, run, out);
    Value builtin = *op;
    return fast_call_with<Op>(n, run, builtin.as_builtin(), out);
}

template <FastOp Op>
[[gnu::always_inline]] inline Status Compiled::fast_call_with(const CNode& n, CompiledRun& run, const Builtin& builtin,
                                                              Value& out) {
    const std::size_t count = n.count - 1;
    if (n.pure) {
        // Answered in place all the way down, with nothing run that could change anything; a part that
        // must go the usual way leaves nothing behind, and the whole call goes the usual way.
        Value held[2];
        const Value* operands[2] = {nullptr, nullptr};
        if (answer_operands(n, run, count, held, operands))
            if (std::optional<Value> result = fast_result(Op, count, operands[0], operands[1])) {
                out = std::move(*result);
                return Status::Ok;
            }
    }
    Value held[2];
    const Value* operands[2] = {nullptr, nullptr};
    if (operand(*n.kid[1], run, held[0], operands[0]) == Status::Fail) return Status::Fail;
    if (count > 1) {
        // As evaluate_in_order does.
        const CNode& k = *n.kid[2];
        if (!k.peek && operands[0] != &held[0]) {
            held[0] = *operands[0];
            operands[0] = &held[0];
        }
        if (operand(k, run, held[1], operands[1]) == Status::Fail) return Status::Fail;
    }
    if (std::optional<Value> result = fast_result(Op, count, operands[0], operands[1])) {
        out = std::move(*result);
        return Status::Ok;
    }
    Value args[2];
    for (std::size_t i = 0; i < count; ++i) args[i] = operands[i] == &held[i] ? std::move(held[i]) : *operands[i];
    return call_builtin_with(n, run, builtin, args, count, out);
}

Status Compiled::call_builtin_with(const CNode& n, CompiledRun& run, const Builtin& builtin, Value* args,
                                   std::size_t count, Value& out) {
    Interpreter& interp = run.interp;
    interp.depth = run.base + n.level;
    EvalResult r = interp.call_builtin(builtin, Args(args, count));
    interp.depth = run.base;
    if (!r) return fail(run, std::move(r).error());
    out = std::move(r).value();
    return Status::Ok;
}

template <FastOp Op>
int Compiled::test_fast_call(const CNode& n, CompiledRun& run) {
    if (fast_head(n, run)) {
        // As fast_call answers in place, keeping only the truth; a part that must go the usual way
        // leaves nothing behind, and the whole call goes the usual way.
        const std::size_t count = n.count - 1;
        Value held[2];
        const Value* operands[2] = {nullptr, nullptr};
        if (answer_operands(n, run, count, held, operands))
            if (std::optional<Value> result = fast_result(Op, count, operands[0], operands[1])) return result->is_true();
    }
    return test_value(n, run);
}

Status Compiled::run_loop(Interpreter& interp, Value& procedure, Environment& frame, Value& out,
                          Interpreter::Position* at) {
    return loop(interp, procedure, frame, out, at);
}

// Near the limit the analysed nodes run, under the depth rule of each evaluation.
Status Compiled::near_limit(CompiledRun& run, Environment& frame, Value& out) {
    Interpreter& interp = run.interp;
    const Closure& closure = *run.closure;
    if (frame->on_stack) to_heap(frame);
    if (Result<void> r = interp.run_body_prefix(closure, frame); !r) return fail(run, std::move(r).error());
    Interpreter::Position last{Value(), closure.lambda->nodes.back(), closure.code, frame};
    if (!run.jump) return evaluate(run, run.base, std::move(last), out);
    *run.jump = std::move(last);
    return Status::Jump;
}

[[gnu::always_inline]] inline Status Compiled::loop(Interpreter& interp, Value& procedure, Environment& frame,
                                                    Value& out, Interpreter::Position* at) {
    CompiledRun run{interp, nullptr, nullptr, interp.depth, nullptr, &frame, at};
    Status s = enter_body(run, procedure, frame, out);
    return s == Status::Tail ? resume(run, procedure, frame, out) : s;
}

[[gnu::always_inline]] inline Status Compiled::enter_body(CompiledRun& run, Value& procedure, Environment& frame,
                                                          Value& out) {
    const Closure& closure = procedure.as_closure();
    const Lambda& lambda = *closure.lambda;
    run.closure = &closure;
    if (lambda.compiled_body.empty()) {
        out = Value::unspecified();
        return Status::Ok;
    }
    if (run.base >= lambda.depth_room) return near_limit(run, frame, out);
    run.frame = frame.get();
    run.env = &frame;
    Status s = run_body(run, lambda, out);
    if (lambda.loop && s == Status::Ok) end_loop(closure, *frame);
    return s;
}

[[gnu::always_inline]] inline Status Compiled::run_body(CompiledRun& run, const Lambda& lambda, Value& out) {
    const auto& body = lambda.compiled_body;
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        Value ignored;
        if (body[i]->exec(*body[i], run, ignored) == Status::Fail) {
            run.interp.depth = run.base;
            return Status::Fail;
        }
    }
    Status s = body.back()->exec(*body.back(), run, out);
    run.interp.depth = run.base;
    return s;
}

Status Compiled::resume(CompiledRun& run, Value& procedure, Environment& frame, Value& out) {
    Interpreter& interp = run.interp;
    interp.depth = run.base;
    for (;;) {
        if (interp.tail_refilled_) {
            interp.tail_refilled_ = false;
            // The running closure called itself and refilled its own frame, the running one: nothing the
            // body starts from has changed, and it runs again as it is.
            if (interp.tail_next_.is_nil()) {
                Status s = run_body(run, *run.closure->lambda, out);
                if (s == Status::Tail) continue;
                if (run.closure->lambda->loop && s == Status::Ok) end_loop(*run.closure, *frame);
                return s;
            }
            procedure = std::move(interp.tail_next_);
        } else {
            if (run.closure->lambda->loop) end_loop(*run.closure, *frame);
            procedure = std::move(interp.tail_next_);
            drop(frame);
            frame = std::move(interp.tail_env_);
        }
        Status s = enter_body(run, procedure, frame, out);
        if (s != Status::Tail) return s;
    }
}

EvalResult Compiled::call(Interpreter& interp, Value procedure, Environment frame) {
    Value out;
    Status s = has_stack_reserve() ? run_loop(interp, procedure, frame, out, nullptr)
                                   : with_stack([&] { return run_loop(interp, procedure, frame, out, nullptr); });
    if (s == Status::Ok) return out;
    return std::move(interp.compiled_error_);
}

Interpreter::Outcome Compiled::enter(Interpreter& interp, Value procedure, Environment frame, Interpreter::Position& at) {
    Value out;
    Status s = has_stack_reserve() ? run_loop(interp, procedure, frame, out, &at)
                                   : with_stack([&] { return run_loop(interp, procedure, frame, out, &at); });
    if (s == Status::Ok) return EvalResult(std::move(out));
    if (s == Status::Jump) return std::nullopt;
    return EvalResult(std::move(interp.compiled_error_));
}

// The functions for calls answered in place, picked by the builtin and the way their operands are read
// (after every template they name, so that each compiler makes them).
namespace {
// Leaf kinds with a function of their own; the others read through look().
constexpr Leaf kept(Leaf k) { return k == Leaf::Const || k == Leaf::OwnSlot ? k : Leaf::None; }

// Calls f.template operator()<Op>() for the builtin answered in place, so each gets functions of its own.
template <class F>
auto with_op(FastOp op, F f) {
    switch (op) {
#define BRASK_OP(O) \
    case FastOp::O: return f.template operator()<FastOp::O>();
        BRASK_OP(Add) BRASK_OP(Subtract) BRASK_OP(Multiply) BRASK_OP(Equal) BRASK_OP(Less) BRASK_OP(Greater)
        BRASK_OP(LessEqual) BRASK_OP(GreaterEqual) BRASK_OP(Car) BRASK_OP(Cdr) BRASK_OP(Cons) BRASK_OP(IsNull)
        BRASK_OP(IsPair) BRASK_OP(Not) BRASK_OP(IsEq) BRASK_OP(VectorRef) BRASK_OP(Quotient) BRASK_OP(Remainder)
        BRASK_OP(Modulo)
#undef BRASK_OP
    default: return decltype(f.template operator()<FastOp::Add>()){};
    }
}

// The same over the way each operand of a call on constants and variables is read.
template <class F>
auto with_leaves(Leaf a, Leaf b, bool unary, F f) {
    auto second = [&]<Leaf A>() {
        if (unary) return f.template operator()<A, Leaf::None, true>();
        switch (kept(b)) {
        case Leaf::Const: return f.template operator()<A, Leaf::Const, false>();
        case Leaf::OwnSlot: return f.template operator()<A, Leaf::OwnSlot, false>();
        default: return f.template operator()<A, Leaf::None, false>();
        }
    };
    switch (kept(a)) {
    case Leaf::Const: return second.template operator()<Leaf::Const>();
    case Leaf::OwnSlot: return second.template operator()<Leaf::OwnSlot>();
    default: return second.template operator()<Leaf::None>();
    }
}

// The builtins whose answer an if mostly tests.
constexpr bool is_predicate(FastOp op) {
    switch (op) {
    case FastOp::Equal:
    case FastOp::Less:
    case FastOp::Greater:
    case FastOp::LessEqual:
    case FastOp::GreaterEqual:
    case FastOp::IsNull:
    case FastOp::IsPair:
    case FastOp::Not:
    case FastOp::IsEq: return true;
    default: return false;
    }
}
}  // namespace

LeafCall Compiled::pick_leaves(FastOp op, Leaf a, Leaf b, std::size_t operands) {
    return with_op(op, [&]<FastOp Op>() {
        return with_leaves(a, b, operands == 1, []<Leaf A, Leaf B, bool Unary>() -> LeafCall {
            if constexpr (is_predicate(Op))
                return {fast_leaves<Op, A, B, Unary>, test_leaves<Op, A, B, Unary>, answer_leaves<Op, A, B, Unary>,
                        if_leaves<Op, A, B, Unary>, if_not_leaves<Op, A, B, Unary>};
            else
                return {fast_leaves<Op, A, B, Unary>, test_value, answer_leaves<Op, A, B, Unary>, nullptr, nullptr};
        });
    });
}

Exec Compiled::pick_fast_call(FastOp op) {
    return with_op(op, []<FastOp Op>() -> Exec { return fast_call<Op>; });
}

Exec Compiled::pick_fast_call_runs(FastOp op) {
    return with_op(op, []<FastOp Op>() -> Exec { return fast_call_runs<Op>; });
}

Test Compiled::pick_fast_test(FastOp op) {
    return with_op(op, []<FastOp Op>() -> Test { return test_fast_call<Op>; });
}

template Status Compiled::named_let<true>(const CNode&, CompiledRun&, Value&);
template Status Compiled::named_let<false>(const CNode&, CompiledRun&, Value&);
template Status Compiled::call_node<true>(const CNode&, CompiledRun&, Value&);
template Status Compiled::call_node<false>(const CNode&, CompiledRun&, Value&);
template Status Compiled::vector_set<true>(const CNode&, CompiledRun&, Value&);
template Status Compiled::vector_set<false>(const CNode&, CompiledRun&, Value&);
template Status Compiled::fallback<true>(const CNode&, CompiledRun&, Value&);
template Status Compiled::fallback<false>(const CNode&, CompiledRun&, Value&);

}  // namespace brask::scheme
