// The evaluation loop, procedure application and the making of closures.
#include "scheme/collector.h"
#include "scheme/interpreter.h"
#include "scheme/message.h"
#include "scheme/native_stack.h"

namespace brask::scheme {

namespace {

constexpr std::string_view stack_overflow = "Stack overflow (recursion too deep)";

}  // namespace

// The one place that bounds evaluation: the depth limit, and the native stack check that moves a deep
// recursion onto a fresh segment.
EvalResult Interpreter::eval(const Value& expr, const Environment& env) {
    if (depth >= depth_limit) return Error{std::string(stack_overflow)};
    // Variables and constants nest nothing below them: answered here without the stack check.
    if (expr.is_symbol()) return lookup(expr.as_symbol(), env);
    if (!expr.is_pair() && !expr.is_nil()) return expr;
    ++depth;
    ActiveEvaluation active;
    EvalResult result = has_stack_reserve() ? eval_inner(expr, env) : eval_on_new_segment(expr, env);
    --depth;
    return result;
}

// Out of line, so the hand-over to a new segment adds nothing to eval's own frame.
EvalResult Interpreter::eval_on_new_segment(const Value& expr, const Environment& env) {
    return with_stack([&] { return eval_inner(expr, env); });
}

EvalResult Interpreter::eval_inner(Value expr, Environment env) {
    for (;;) {
        switch (expr.kind()) {
        case Value::Symbol: return lookup(expr.as_symbol(), env);
        case Value::Nil: return Error{"Missing procedure in application ()"};
        case Value::Pair: break;
        default: return expr;
        }
        const Value& head = expr.as_pair().car;
        if (head.is_symbol()) {
            SymbolId id = head.as_symbol();
            if (auto form = special_form(id)) {
                if (Outcome done = eval_form(*form, expr, env)) return std::move(*done);
                continue;
            }
            if (!macros.empty()) {
                if (auto it = macros.find(id); it != macros.end()) {
                    Ref<Closure> macro = it->second;
                    if (Outcome done = expand_macro(*macro, expr)) return std::move(*done);
                    continue;
                }
            }
        }
        if (Outcome done = eval_application(expr, env)) return std::move(*done);
    }
}

Interpreter::Outcome Interpreter::eval_application(Value& expr, Environment& env) {
    EvalResult op = eval(expr.as_pair().car, env);
    if (!op) return op;
    std::vector<Value> args;
    std::size_t count = 0;
    for (const Value* at = &expr.as_pair().cdr; at->is_pair(); at = &at->as_pair().cdr) ++count;
    args.reserve(count);
    // A cursor that owns the rest of the operands, in case an operand changes the form's own list.
    for (Value rest = expr.as_pair().cdr; rest.is_pair();) {
        EvalResult arg = eval(rest.as_pair().car, env);
        if (!arg) return arg;
        args.push_back(std::move(arg).value());
        Value next = rest.as_pair().cdr;
        rest = std::move(next);
    }
    Value procedure = std::move(op).value();
    switch (procedure.kind()) {
    // The closure stays alive in `procedure` while its last expression is copied out.
    case Value::Procedure: return enter_closure(procedure.as_closure(), std::move(args), expr, env);
    case Value::Primitive: return call_builtin(procedure.as_builtin(), std::move(args));
    default: return make_error("Wrong type to apply: {} in {}", {procedure, expr});
    }
}

Interpreter::Outcome Interpreter::enter_closure(const Closure& closure, std::vector<Value> args, Value& expr,
                                               Environment& env) {
    Result<Environment> call_env = bind_arguments(closure, std::move(args));
    if (!call_env) return std::move(call_env).error();
    const std::vector<Value>& body = closure.body->items;
    if (body.empty()) return Value::unspecified();
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        EvalResult r = eval(body[i], *call_env);
        if (!r) return r;
    }
    expr = body.back();
    env = std::move(call_env).value();
    return std::nullopt;
}

EvalResult Interpreter::apply(const Value& procedure, std::vector<Value> args) {
    switch (procedure.kind()) {
    case Value::Procedure: {
        Value keep = procedure;  // the closure must outlive its body's evaluation
        const Closure& closure = keep.as_closure();
        Result<Environment> call_env = bind_arguments(closure, std::move(args));
        if (!call_env) return std::move(call_env).error();
        return eval_sequence(closure.body->items, *call_env);
    }
    case Value::Primitive: {
        Value keep = procedure;
        return call_builtin(keep.as_builtin(), std::move(args));
    }
    default: return make_error("Wrong type to apply: {}", {procedure});
    }
}

EvalResult Interpreter::call_builtin(const Builtin& builtin, std::vector<Value> args) {
    if (args.size() < builtin.min_args || (builtin.max_args && args.size() > *builtin.max_args))
        return make_error("Wrong number of arguments to {}", {builtin.name});
    return builtin.func(*this, std::move(args));
}

Result<Environment> Interpreter::bind_arguments(const Closure& closure, std::vector<Value> args) {
    std::size_t required = closure.params.size();
    if (args.size() < required || (args.size() > required && !closure.rest)) {
        std::string_view name = closure.name ? std::string_view(symbol_name(*closure.name)) : "#<lambda>";
        return make_error("Wrong number of arguments to {}: expected {}, got {}", {name, required, args.size()});
    }
    Environment frame = make_ref<EnvFrame>(closure.env);
    frame->bindings.reserve(required + (closure.rest ? 1 : 0));
    for (std::size_t i = 0; i < required; ++i) frame->bindings.emplace_back(closure.params[i], std::move(args[i]));
    if (closure.rest) {
        Value rest;
        for (std::size_t i = args.size(); i > required; --i) rest = Value::cons(std::move(args[i - 1]), std::move(rest));
        frame->bindings.emplace_back(*closure.rest, std::move(rest));
    }
    return frame;
}

EvalResult Interpreter::make_closure(std::optional<SymbolId> name, const Value& params, const Value& body,
                                     const Environment& env) {
    auto closure = make_ref<Closure>();
    const Value* at = &params;
    for (; at->is_pair(); at = &at->as_pair().cdr) {
        const Value& param = at->as_pair().car;
        if (!param.is_symbol()) return Error{"bad parameter list"};
        closure->params.push_back(param.as_symbol());
    }
    if (at->is_symbol()) closure->rest = at->as_symbol();
    else if (!at->is_nil()) return Error{"bad parameter list"};
    auto items = body.to_vec();
    if (!items) return Error{"bad lambda body"};
    closure->name = name;
    closure->body = make_ref<VectorData>(std::move(*items));
    closure->env = env;
    return Value::procedure(std::move(closure));
}

Value name_closure(Value value, SymbolId id) {
    if (value.kind() != Value::Procedure || value.as_closure().name) return value;
    const Closure& old = value.as_closure();
    auto named = make_ref<Closure>();
    named->params = old.params;
    named->name = id;
    named->rest = old.rest;
    named->body = old.body;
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
