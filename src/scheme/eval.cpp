// The evaluation loop, procedure application and the making of closures.
#include "scheme/code.h"
#include "scheme/collector.h"
#include "scheme/compiled_run.h"
#include "scheme/fast_result.h"
#include "scheme/interpreter.h"
#include "scheme/message.h"
#include "scheme/native_stack.h"

namespace brask::scheme {

namespace {

constexpr std::string_view stack_overflow = "Stack overflow (recursion too deep)";

// The evaluated operands of one application. The first few live in the evaluator's own native frame,
// so a call allocates nothing for them; more move to the heap.
class Operands {
public:
    Operands() = default;
    Operands(const Operands&) = delete;
    Operands& operator=(const Operands&) = delete;

    void push_back(Value value) {
        if (size_ < inline_capacity) {
            inline_[size_++] = std::move(value);
            return;
        }
        if (spilled_.empty()) {
            spilled_.reserve(2 * inline_capacity);
            for (Value& v : inline_) spilled_.push_back(std::move(v));
        }
        spilled_.push_back(std::move(value));
    }
    // size_ stops at the inline capacity once the operands have moved to the heap.
    Args args() { return spilled_.empty() ? Args(inline_, size_) : Args(spilled_); }

private:
    static constexpr std::size_t inline_capacity = 4;
    Value inline_[inline_capacity];
    std::size_t size_ = 0;
    std::vector<Value> spilled_;
};

// The operands of a builtin call with at most four of them, constructed only as they are evaluated.
class FewOperands {
public:
    FewOperands() = default;
    FewOperands(const FewOperands&) = delete;
    FewOperands& operator=(const FewOperands&) = delete;
    ~FewOperands() {
        for (std::size_t i = 0; i < size_; ++i) data()[i].~Value();
    }

    static constexpr std::size_t capacity = 4;
    void push_back(Value value) { ::new (data() + size_++) Value(std::move(value)); }
    Value* data() { return std::launder(reinterpret_cast<Value*>(storage_)); }

private:
    alignas(Value) unsigned char storage_[capacity * sizeof(Value)];
    std::size_t size_ = 0;
};

}  // namespace

// The one place that bounds evaluation: the depth limit, and the native stack check that moves a deep
// recursion onto a fresh segment.
EvalResult Interpreter::eval(const Value& expr, const Environment& env) {
    if (depth >= depth_limit) return Error{std::string(stack_overflow)};
    // Variables and constants nest nothing below them: answered here without the stack check.
    if (expr.is_symbol()) return lookup(expr.as_symbol(), env);
    if (!expr.is_pair() && !expr.is_nil()) return expr;
    ++depth;
    EvalResult result = has_stack_reserve() ? eval_inner(expr, env) : eval_on_new_segment(expr, env);
    --depth;
    return result;
}

// Out of line, so the hand-over to a new segment adds nothing to eval's own frame.
EvalResult Interpreter::eval_on_new_segment(const Value& expr, const Environment& env) {
    return with_stack([&] { return eval_inner(expr, env); });
}

// The slot of an analysed variable, trusted only when no frame on the way got an unforeseen binding and
// the slot holds the id; otherwise found by name. Null when the variable is unbound.
Value* Interpreter::variable_slot(const Node* node, Op how, const Environment& env) {
    EnvFrame* frame = env.get();
    bool all_foreseen = detail::unforeseen_frames == 0;
    if (how == Op::Local) {
        for (std::uint32_t hops = node->hops; hops && frame && (all_foreseen || !frame->unforeseen); --hops)
            frame = frame->parent.get();
        if (frame && (all_foreseen || !frame->unforeseen) && frame->bindings.size() > node->index) {
            Binding& binding = frame->bindings.begin()[node->index];
            if (binding.id == node->id) return &binding.value;
        }
    } else {
        if (!all_foreseen)
            while (frame && !frame->unforeseen) frame = frame->parent.get();
        if (all_foreseen || !frame) {
            if (node->id < globals.size() && globals[node->id]) return &*globals[node->id];
            return nullptr;
        }
    }
    return const_cast<Value*>(find_variable(node->id, env));
}

// The value of a constant or a variable node in place, with no depth rule; null otherwise.
[[gnu::always_inline]] inline const Value* Interpreter::leaf_value(const Node* node, const Environment& env) {
    switch (node->op) {
    case Op::Const: return &node->datum;
    case Op::Local:
        // The commonest case, a variable of the innermost frame, without the walk.
        if (node->hops == 0 && !env->unforeseen && env->bindings.size() > node->index) {
            Binding& binding = env->bindings.begin()[node->index];
            if (binding.id == node->id) return &binding.value;
        }
        return variable_slot(node, node->op, env);
    case Op::Global:
        if (detail::unforeseen_frames == 0) {
            if (node->id < globals.size() && globals[node->id]) return &*globals[node->id];
            return nullptr;
        }
        return variable_slot(node, node->op, env);
    default: return nullptr;
    }
}

[[gnu::always_inline]] inline const Value* Interpreter::quick_node(const Node* node, const Environment& env) {
    if (depth >= depth_limit) return nullptr;
    return leaf_value(node, env);
}

// The same rule for a node: the node stands for its expression.
EvalResult Interpreter::eval_node(const Node* node, const Environment& env) {
    if (depth >= depth_limit) return Error{std::string(stack_overflow)};
    switch (node->op) {
    case Op::Const: return node->datum;
    case Op::Local:
    case Op::Global:
        if (const Value* value = leaf_value(node, env)) return *value;
        return node_variable(node, env);
    case Op::Generic: return eval(node->datum, env);
    default: break;
    }
    ++depth;
    EvalResult result = !has_stack_reserve()    ? eval_node_on_new_segment(node, env)
                        : node->op == Op::App ? call<false>(node, env, nullptr)
                                              : run(Position{Value(), node, nullptr, env});
    --depth;
    return result;
}

EvalResult Interpreter::eval_node_on_new_segment(const Node* node, const Environment& env) {
    return with_stack([&] { return run(Position{Value(), node, nullptr, env}); });
}

// A call of a builtin the evaluator answers in place, whose operands are constants, variables or such
// calls: these change nothing, so the call needs neither a copy of its operands nor a level of depth, and
// giving up half way leaves nothing behind. `counted`: the level of the call itself is already counted
// in the depth, as in a tail position; otherwise evaluating it would add that level. Nothing when any of
// that does not hold, the depth limit included, and the call goes the usual way.
[[gnu::always_inline]] inline std::optional<Value> Interpreter::fast_call(const Node* node, const Environment& env,
                                                                          bool counted) {
    if (!node->simple || node->arity > 3) return std::nullopt;
    // Every level of evaluation below the call must stay within the limit, as it would the usual way.
    if (depth + node->height - counted >= depth_limit) return std::nullopt;
    return fast_answer(node, env);
}

// fast_call once its depth is known to be within the limit.
[[gnu::always_inline]] inline std::optional<Value> Interpreter::fast_answer(const Node* node, const Environment& env) {
    if (node->flag && head_kind(node->id) == macro_head && macros.contains(node->id)) return std::nullopt;
    const Value* op = leaf_value(node->kid[0], env);
    if (!op || op->kind() != Value::Primitive || op->as_builtin().fast == FastOp::None) return std::nullopt;
    FastOp fast = op->as_builtin().fast;
    if (node->height > 1) return fast_nested(fast, node, env);
    std::size_t n = node->arity - 1;
    const Value* a = n > 0 ? leaf_value(node->kid[1], env) : nullptr;
    const Value* b = n > 1 ? leaf_value(node->kid[2], env) : nullptr;
    if ((n > 0 && !a) || (n > 1 && !b)) return std::nullopt;
    return fast_result(fast, n, a, b);
}

// The same for a call some of whose operands are calls themselves.
std::optional<Value> Interpreter::fast_nested(FastOp fast, const Node* node, const Environment& env) {
    std::size_t n = node->arity - 1;
    std::optional<Value> inner[2];
    const Value* operand[2] = {nullptr, nullptr};
    for (std::size_t i = 0; i < n; ++i) {
        const Node* kid = node->kid[i + 1];
        if (kid->op != Op::App) {
            if (!(operand[i] = leaf_value(kid, env))) return std::nullopt;
            continue;
        }
        inner[i] = fast_answer(kid, env);
        if (!inner[i]) return std::nullopt;
        operand[i] = &*inner[i];
    }
    return fast_result(fast, n, operand[0], operand[1]);
}

// An operand that is not a constant or a variable: answered in place when it is a simple call,
// evaluated otherwise.
[[gnu::always_inline]] inline EvalResult Interpreter::eval_operand(const Node* node, const Environment& env) {
    if (node->op == Op::App)
        if (std::optional<Value> fast = fast_call(node, env, false)) return std::move(*fast);
    return eval_node(node, env);
}

// A call of an analysed closure whose arity the call meets: the operands go straight into the new frame,
// which is made once the collector has had its safe point.
template <bool Tail>
Interpreter::CallResult<Tail> Interpreter::call_analysed(const Closure& closure, const Node* node,
                                                         const Environment& env, Position* tail) {
    const Lambda& lambda = *closure.lambda;
    collect_if_due();
    // Made in place rather than through make_ref, which the compiler leaves out of line.
    Environment frame = Environment::adopt(new EnvFrame(closure.env));
    const std::uint32_t count = node->arity;
    for (std::uint32_t i = 1; i < count; ++i) {
        if (const Value* quick = quick_node(node->kid[i], env)) {
            frame->bindings.push_back(lambda.params[i - 1], *quick);
        } else {
            EvalResult arg = eval_operand(node->kid[i], env);
            if (!arg) return arg;
            frame->bindings.push_back(lambda.params[i - 1], std::move(arg).value());
        }
    }
    if (lambda.compiled) {
        Value procedure = Value::procedure(Ref<Closure>::share(const_cast<Closure*>(&closure)));
        if constexpr (Tail) return Compiled::enter(*this, std::move(procedure), std::move(frame), *tail);
        else return Compiled::call(*this, std::move(procedure), std::move(frame));
    }
    const auto& body = lambda.nodes;
    if (body.empty()) return Value::unspecified();
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        EvalResult r = eval_node(body[i], frame);
        if (!r) return r;
    }
    if constexpr (!Tail) {
        return finish_body(body.back(), std::move(frame));
    } else {
        tail->node = body.back();
        tail->code = closure.code;
        tail->env = std::move(frame);
        return std::nullopt;
    }
}

// Whether an if node takes its first branch.
[[gnu::always_inline]] inline Result<bool> Interpreter::if_test(const Node* node, const Environment& env) {
    const Node* test_node = node->kid[0];
    if (test_node->op == Op::App)
        if (std::optional<Value> fast = fast_call(test_node, env, false)) return fast->is_true();
    if (const Value* quick = quick_node(test_node, env)) return quick->is_true();
    EvalResult test = eval_node(test_node, env);
    if (!test) return std::move(test).error();
    return test->is_true();
}

// A call of an analysed closure in tail position, as call_analysed makes it.
Interpreter::Outcome Interpreter::enter_analysed(Value procedure, const Node* node, Position& at) {
    return call_analysed<true>(procedure.as_closure(), node, at.env, &at);
}

// The loop for the last body node of a closure called in no tail position, for the commonest nodes:
// constants, variables, if, and calls of builtins and of closures the call's arity fits. Anything else
// goes on in the full loop from where this one stands.
EvalResult Interpreter::finish_body(const Node* node, Environment frame) {
    Ref<Code> code;  // owns the nodes once a tail call has entered another closure
    for (;;) {
        switch (node->op) {
        case Op::Const: return node->datum;
        case Op::Local:
        case Op::Global:
            if (const Value* value = leaf_value(node, frame)) return *value;
            return node_variable(node, frame);
        case Op::If: {
            Result<bool> chosen = if_test(node, frame);
            if (!chosen) return std::move(chosen).error();
            if (*chosen) node = node->kid[1];
            else if (node->arity > 2) node = node->kid[2];
            else return Value::unspecified();
            continue;
        }
        case Op::App: {
            if (node->flag && head_kind(node->id) == macro_head && macros.contains(node->id)) break;
            if (std::optional<Value> result = fast_call(node, frame, true)) return std::move(*result);
            // The head is a constant or a variable, which the full loop may evaluate again.
            const Value* op = quick_node(node->kid[0], frame);
            if (!op) break;
            std::size_t n = node->arity - 1;
            if (op->kind() == Value::Primitive && n <= small_call) {
                Value builtin = *op;
                return call_builtin_node(builtin.as_builtin(), node, frame);
            }
            if (op->kind() != Value::Procedure) break;
            const Lambda& lambda = *op->as_closure().lambda;
            if (lambda.exact_arity != n) break;
            Position at{Value(), node, nullptr, std::move(frame)};
            if (Outcome done = enter_analysed(*op, node, at)) return std::move(*done);
            node = at.node;
            code = std::move(at.code);
            frame = std::move(at.env);
            continue;
        }
        default: break;
        }
        return run(Position{Value(), node, std::move(code), std::move(frame)});
    }
}

template <bool Tail>
Interpreter::CallResult<Tail> Interpreter::call(const Node* node, const Environment& env, Position* tail) {
    // A head that has become a macro since the analysis expands as the plain expression.
    if (node->flag && head_kind(node->id) == macro_head && macros.contains(node->id)) {
        if constexpr (!Tail) {
            return run(Position{node->datum, nullptr, nullptr, env});
        } else {
            tail->expr = node->datum;
            tail->node = nullptr;
            return std::nullopt;
        }
    }
    if (std::optional<Value> result = fast_call(node, env, true)) return std::move(*result);
    std::size_t n = node->arity - 1;
    const Value* op = quick_node(node->kid[0], env);
    Value procedure = op ? *op : Value();
    if (!op) {
        EvalResult r = eval_node(node->kid[0], env);
        if (!r) return r;
        procedure = std::move(r).value();
    }
    if (procedure.kind() == Value::Primitive && n <= small_call) return call_builtin_node(procedure.as_builtin(), node, env);
    if (procedure.kind() == Value::Procedure) {
        const Closure& closure = procedure.as_closure();
        const Lambda& lambda = *closure.lambda;
        if (lambda.exact_arity == n)
            return call_analysed<Tail>(closure, node, env, tail);
    }
    return call_general<Tail>(std::move(procedure), node, env, tail);
}

// A builtin with few operands: they stay in this frame.
EvalResult Interpreter::call_builtin_node(const Builtin& builtin, const Node* node, const Environment& env) {
    static_assert(small_call <= FewOperands::capacity);
    const std::uint32_t n = node->arity - 1;
    FewOperands operands;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Node* kid = node->kid[i + 1];
        if (const Value* quick = quick_node(kid, env)) {
            operands.push_back(*quick);
        } else {
            EvalResult arg = eval_operand(kid, env);
            if (!arg) return arg;
            operands.push_back(std::move(arg).value());
        }
    }
    Value* operand = operands.data();
    if (builtin.fast != FastOp::None)
        if (std::optional<Value> result = fast_result(builtin.fast, n, &operand[0], &operand[1])) return std::move(*result);
    return call_builtin(builtin, Args(operand, n));
}

template <bool Tail>
Interpreter::CallResult<Tail> Interpreter::call_general(Value procedure, const Node* node, const Environment& env,
                                                        Position* tail) {
    Operands operands;
    for (std::size_t i = 1; i < node->kids.size(); ++i) {
        if (const Value* quick = quick_node(node->kids[i], env)) {
            operands.push_back(*quick);
        } else {
            EvalResult arg = eval_operand(node->kids[i], env);
            if (!arg) return arg;
            operands.push_back(std::move(arg).value());
        }
    }
    if constexpr (Tail) {
        return apply_in_loop(std::move(procedure), operands.args(), node->datum, *tail);
    } else {
        Position at;
        if (Outcome done = apply_in_loop(std::move(procedure), operands.args(), node->datum, at))
            return std::move(*done);
        return run(std::move(at));
    }
}

EvalResult Interpreter::node_variable(const Node* node, const Environment& env) {
    if (const Value* value = variable_slot(node, node->op, env)) return *value;
    return make_error("Unbound variable: {}", {symbol_name(node->id)});
}

Value Interpreter::make_analysed_closure(const Lambda& lambda, const Environment& env) const {
    auto closure = make_ref<Closure>();
    closure->code = Ref<Code>::share(lambda.owner);
    closure->lambda = &lambda;
    closure->name = lambda.name;
    closure->env = env;
    return Value::procedure(std::move(closure));
}

EvalResult Interpreter::eval_inner(Value expr, Environment env) {
    return run(Position{std::move(expr), nullptr, nullptr, std::move(env)});
}

EvalResult Interpreter::run(Position at) {
    for (;;) {
        if (at.node) {
            if (Outcome done = step(at)) return std::move(*done);
            continue;
        }
        switch (at.expr.kind()) {
        case Value::Symbol: return lookup(at.expr.as_symbol(), at.env);
        case Value::Nil: return Error{"Missing procedure in application ()"};
        case Value::Pair: break;
        default: return at.expr;
        }
        const Value& head = at.expr.as_pair().car;
        if (head.is_symbol()) {
            SymbolId id = head.as_symbol();
            std::uint8_t kind = head_kind(id);
            if (kind < form_count) {
                if (Outcome done = eval_form(static_cast<Form>(kind), at.expr, at.env)) return std::move(*done);
                continue;
            }
            if (kind == macro_head) {
                if (auto it = macros.find(id); it != macros.end()) {
                    Ref<Closure> macro = it->second;
                    if (Outcome done = expand_macro(*macro, at.expr)) return std::move(*done);
                    continue;
                }
            }
        }
        if (Outcome done = eval_application(at)) return std::move(*done);
    }
}

// Continues the loop with the last of the node's kids from `first` on, or answers the unspecified value.
Interpreter::Outcome Interpreter::continue_with(const Node* node, std::size_t first, Position& at) {
    const auto& kids = node->kids;
    if (first >= kids.size()) return Value::unspecified();
    for (std::size_t i = first; i + 1 < kids.size(); ++i) {
        EvalResult r = eval_node(kids[i], at.env);
        if (!r) return r;
    }
    at.node = kids.back();
    return std::nullopt;
}

Interpreter::Outcome Interpreter::step(Position& at) {
    // The chosen branch of an if goes round here rather than through the loop.
    for (;;) {
        const Node* node = at.node;
        switch (node->op) {
        case Op::Const: return node->datum;
        case Op::Local:
        case Op::Global:
            if (const Value* value = leaf_value(node, at.env)) return *value;
            return node_variable(node, at.env);
        case Op::Generic:
            at.expr = node->datum;
            at.node = nullptr;
            return std::nullopt;
        case Op::If: {
            Result<bool> chosen = if_test(node, at.env);
            if (!chosen) return std::move(chosen).error();
            if (*chosen) at.node = node->kid[1];
            else if (node->arity > 2) at.node = node->kid[2];
            else return Value::unspecified();
            continue;
        }
        case Op::App: return call<true>(node, at.env, &at);
        case Op::Lambda: return make_analysed_closure(*node->lambda, at.env);
        case Op::Begin: return continue_with(node, 0, at);
        case Op::Let:
        case Op::NamedLet:
        case Op::LetStar:
        case Op::Case:
        case Op::When:
        case Op::Set:
        case Op::Define: return step_form(at);
        case Op::And:
        case Op::Or: {
            bool is_and = node->op == Op::And;
            if (node->kids.empty()) return Value::from_bool(is_and);
            for (std::size_t i = 0; i + 1 < node->kids.size(); ++i) {
                EvalResult r = eval_node(node->kids[i], at.env);
                if (!r) return r;
                if (is_and == r->is_false()) return r;
            }
            at.node = node->kids.back();
            return std::nullopt;
        }
        case Op::Cond:
            for (const Node* clause : node->kids) {
                Value test = Value::from_bool(true);
                if (const Node* test_node = clause->kids[0]) {
                    if (std::optional<Value> fast = test_node->op == Op::App ? fast_call(test_node, at.env, false) : std::nullopt) {
                        if (fast->is_false()) continue;
                        test = std::move(*fast);
                        if (clause->kids.size() == 1) return test;
                        node = clause;
                        return continue_with(node, 1, at);
                    }
                    EvalResult r = eval_node(test_node, at.env);
                    if (!r) return r;
                    if (r->is_false()) continue;
                    test = std::move(r).value();
                }
                if (clause->kids.size() == 1) return test;
                node = clause;
                return continue_with(node, 1, at);
            }
            return Value::unspecified();
        }
        return Error{"internal error: unknown node"};
    }
}

// The forms that bind or assign, out of step, so the commonest steps keep a small frame.
Interpreter::Outcome Interpreter::step_form(Position& at) {
    const Node* node = at.node;
    switch (node->op) {
    case Op::Let: {
        Environment frame = make_ref<EnvFrame>(at.env);
        for (std::size_t i = 0; i < node->index; ++i) {
            EvalResult r = eval_node(node->kids[i], at.env);
            if (!r) return r;
            frame->bindings.push_back(node->names[i], std::move(r).value());
        }
        at.env = std::move(frame);
        return continue_with(node, node->index, at);
    }
    case Op::NamedLet: {
        Operands inits;
        for (const Node* init : node->kids) {
            EvalResult r = eval_node(init, at.env);
            if (!r) return r;
            inits.push_back(std::move(r).value());
        }
        Environment loop_frame = make_ref<EnvFrame>(at.env);
        Value procedure = make_analysed_closure(*node->lambda, loop_frame);
        loop_frame->bindings.push_back(node->id, procedure);
        return enter_closure(procedure.as_closure(), inits.args(), at);
    }
    case Op::LetStar: {
        // One frame for all bindings: each init sees the names bound before it (with letrec, all of them).
        Environment frame = make_ref<EnvFrame>(at.env);
        auto bind = [&](SymbolId id, Value value) {
            if (Binding* binding = frame->bindings.find(id)) binding->value = std::move(value);
            else frame->bindings.push_back(id, std::move(value));
        };
        if (node->flag)
            for (SymbolId id : node->names) bind(id, Value::unspecified());
        for (std::size_t i = 0; i < node->index; ++i) {
            EvalResult r = eval_node(node->kids[i], frame);
            if (!r) return r;
            bind(node->names[i], name_closure(std::move(r).value(), node->names[i]));
        }
        at.env = std::move(frame);
        return continue_with(node, node->index, at);
    }
    case Op::Case: {
        EvalResult key = eval_node(node->kids[0], at.env);
        if (!key) return key;
        for (std::size_t c = 1; c < node->kids.size(); ++c) {
            const Node* clause = node->kids[c];
            bool selected = clause->flag;
            for (ListIter items(clause->datum); !selected;) {
                auto datum = items.next();
                if (!datum) break;
                selected = datum->is_eq(*key);
            }
            if (!selected) continue;
            node = clause;
            return continue_with(node, 0, at);
        }
        return Value::unspecified();
    }
    case Op::When: {
        EvalResult test = eval_node(node->kids[0], at.env);
        if (!test) return test;
        if (test->is_true() != node->flag) return Value::unspecified();
        return continue_with(node, 1, at);
    }
    case Op::Set: {
        EvalResult value = eval_node(node->kids[0], at.env);
        if (!value) return value;
        if (node->target == Op::Global) {
            const EnvFrame* frame = at.env.get();
            while (frame && !frame->unforeseen) frame = frame->parent.get();
            if (!frame && node->id < globals.size() && globals[node->id]) {
                define_global(node->id, std::move(value).value());
                return Value::unspecified();
            }
        } else if (Value* slot = variable_slot(node, Op::Local, at.env)) {
            assign(*slot, std::move(value).value());
            return Value::unspecified();
        }
        if (auto set = set_variable(node->id, std::move(value).value(), at.env); !set) return std::move(set).error();
        return Value::unspecified();
    }
    case Op::Define: {
        Value value = Value::unspecified();
        if (node->flag) {
            value = make_analysed_closure(*node->kids[0]->lambda, at.env);
        } else if (!node->kids.empty()) {
            EvalResult r = eval_node(node->kids[0], at.env);
            if (!r) return r;
            value = std::move(r).value();
        }
        // Analysed code adds only the names its analysis foresaw.
        EnvFrame& frame = *at.env;
        value = name_closure(std::move(value), node->id);
        if (Binding* binding = frame.bindings.find(node->id)) binding->value = std::move(value);
        else frame.bindings.push_back(node->id, std::move(value));
        return Value::unspecified();
    }
    default: break;
    }
    return Error{"internal error: unknown node"};
}

Interpreter::Outcome Interpreter::eval_application(Position& at) {
    const Value& call = at.expr;
    Value procedure;
    if (const Value* quick = quick_value(call.as_pair().car, at.env)) {
        procedure = *quick;
    } else {
        EvalResult op = eval(call.as_pair().car, at.env);
        if (!op) return op;
        procedure = std::move(op).value();
    }
    Operands operands;
    // A cursor that owns the rest of the operands, in case an operand changes the form's own list.
    for (Value rest = call.as_pair().cdr; rest.is_pair();) {
        const Value& operand = rest.as_pair().car;
        if (const Value* quick = quick_value(operand, at.env)) {
            operands.push_back(*quick);
        } else {
            EvalResult arg = eval(operand, at.env);
            if (!arg) return arg;
            operands.push_back(std::move(arg).value());
        }
        Value next = rest.as_pair().cdr;
        rest = std::move(next);
    }
    Value keep = call;  // the call is named in an error after `at` may have moved on
    return apply_in_loop(std::move(procedure), operands.args(), keep, at);
}

Interpreter::Outcome Interpreter::apply_in_loop(Value procedure, Args args, const Value& call, Position& at) {
    switch (procedure.kind()) {
    // The closure stays alive in `procedure` while its body's first expressions run.
    case Value::Procedure: return enter_closure(procedure.as_closure(), args, at);
    case Value::Primitive: {
        const Builtin& builtin = procedure.as_builtin();
        if (builtin.fast != FastOp::None)
            if (std::optional<Value> result = fast_result(builtin.fast, args.size(), args.data(),
                                                          args.size() > 1 ? &args[1] : nullptr))
                return std::move(*result);
        return call_builtin(builtin, args);
    }
    default: return make_error("Wrong type to apply: {} in {}", {procedure, call});
    }
}

Result<void> Interpreter::run_body_prefix(const Closure& closure, const Environment& env) {
    const Lambda& lambda = *closure.lambda;
    if (lambda.analysed) {
        for (std::size_t i = 0; i + 1 < lambda.nodes.size(); ++i) {
            EvalResult r = eval_node(lambda.nodes[i], env);
            if (!r) return std::move(r).error();
        }
        return {};
    }
    const std::vector<Value>& body = lambda.body->items;
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        EvalResult r = eval(body[i], env);
        if (!r) return std::move(r).error();
    }
    return {};
}

Interpreter::Outcome Interpreter::enter_closure(const Closure& closure, Args args, Position& at) {
    Result<Environment> call_env = bind_arguments(closure, args);
    if (!call_env) return std::move(call_env).error();
    const Lambda& lambda = *closure.lambda;
    if (lambda.compiled)
        return Compiled::enter(*this, Value::procedure(Ref<Closure>::share(const_cast<Closure*>(&closure))),
                               std::move(call_env).value(), at);
    if (lambda.body->items.empty()) return Value::unspecified();
    if (Result<void> r = run_body_prefix(closure, *call_env); !r) return std::move(r).error();
    if (lambda.analysed) {
        at.node = lambda.nodes.back();
        at.code = closure.code;
    } else {
        at.expr = lambda.body->items.back();
        at.node = nullptr;
    }
    at.env = std::move(call_env).value();
    return std::nullopt;
}

Interpreter::Outcome Interpreter::enter_closure(const Closure& closure, Args args, Value& expr, Environment& env) {
    Result<Environment> call_env = bind_arguments(closure, args);
    if (!call_env) return std::move(call_env).error();
    const std::vector<Value>& body = closure.lambda->body->items;
    if (body.empty()) return Value::unspecified();
    if (Result<void> r = run_body_prefix(closure, *call_env); !r) return std::move(r).error();
    // The last expression as written: evaluating it in the new frame is what its node would do.
    expr = body.back();
    env = std::move(call_env).value();
    return std::nullopt;
}

EvalResult Interpreter::run_body(const Closure& closure, const Environment& env) {
    const Lambda& lambda = *closure.lambda;
    if (lambda.compiled) return Compiled::call(*this, Value::procedure(Ref<Closure>::share(const_cast<Closure*>(&closure))), env);
    if (!lambda.analysed) return eval_sequence(lambda.body->items, env);
    Value result = Value::unspecified();
    for (const Node* node : lambda.nodes) {
        EvalResult r = eval_node(node, env);
        if (!r) return r;
        result = std::move(r).value();
    }
    return result;
}

EvalResult Interpreter::apply(const Value& procedure, std::vector<Value> args) {
    return apply_in_place(procedure, args);
}

EvalResult Interpreter::apply_in_place(const Value& procedure, Args args) {
    switch (procedure.kind()) {
    case Value::Procedure: {
        Value keep = procedure;  // the closure must outlive its body's evaluation
        const Closure& closure = keep.as_closure();
        Result<Environment> call_env = bind_arguments(closure, args);
        if (!call_env) return std::move(call_env).error();
        return run_body(closure, *call_env);
    }
    case Value::Primitive: {
        Value keep = procedure;
        return call_builtin(keep.as_builtin(), args);
    }
    default: return make_error("Wrong type to apply: {}", {procedure});
    }
}

EvalResult Interpreter::call_builtin(const Builtin& builtin, Args args) {
    if (args.size() < builtin.min_args || (builtin.max_args && args.size() > *builtin.max_args))
        return make_error("Wrong number of arguments to {}", {builtin.name});
    if (builtin.native) return builtin.native(*this, args);
    return builtin.func(*this, take_args(args));
}

// Every call of a closure passes here with its arguments and its closure held by counted references,
// which makes it the collector's safe point.
Result<Environment> Interpreter::bind_arguments(const Closure& closure, Args args) {
    const Lambda& lambda = *closure.lambda;
    std::size_t required = lambda.params.size();
    if (args.size() < required || (args.size() > required && !lambda.rest)) {
        std::string_view name = closure.name ? std::string_view(symbol_name(*closure.name)) : "#<lambda>";
        return make_error("Wrong number of arguments to {}: expected {}, got {}", {name, required, args.size()});
    }
    collect_if_due();
    Environment frame = make_ref<EnvFrame>(closure.env);
    for (std::size_t i = 0; i < required; ++i) frame->bindings.push_back(lambda.params[i], std::move(args[i]));
    if (lambda.rest) {
        Value rest;
        for (std::size_t i = args.size(); i > required; --i) rest = Value::cons(std::move(args[i - 1]), std::move(rest));
        frame->bindings.push_back(*lambda.rest, std::move(rest));
    }
    return frame;
}

// Closures made where no frame is bound are analysed; the others, made inside frames that plain
// expressions built, keep their body as written.
EvalResult Interpreter::make_closure(std::optional<SymbolId> name, const Value& params, const Value& body,
                                     const Environment& env) {
    Result<Ref<Code>> code = compile_lambda(*this, name, params, body, !env && analyse);
    if (!code) return std::move(code).error();
    auto closure = make_ref<Closure>();
    closure->code = std::move(code).value();
    closure->lambda = &closure->code->lambdas.front();
    closure->name = name;
    closure->env = env;
    return Value::procedure(std::move(closure));
}

Value name_closure(Value value, SymbolId id) {
    if (value.kind() != Value::Procedure || value.as_closure().name) return value;
    const Closure& old = value.as_closure();
    auto named = make_ref<Closure>();
    named->code = old.code;
    named->lambda = old.lambda;
    named->name = id;
    named->env = old.env;
    return Value::procedure(std::move(named));
}

EvalResult Interpreter::eval_sequence(const std::vector<Value>& exprs, const Environment& env) {
    Value result = Value::unspecified();
    for (const Value& expr : exprs) {
        EvalResult r = eval(expr, env);
        if (!r) return r;
        result = std::move(r).value();
    }
    return result;
}

}  // namespace brask::scheme
