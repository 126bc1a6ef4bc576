// The evaluation loop, procedure application and the making of closures.
#include "scheme/collector.h"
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

// The builtin's result for its commonest arguments, or nothing to leave the call to the builtin, which
// then decides every other case and reports every error.
std::optional<Value> fast_result(FastOp op, Args a) {
    auto integers = [&] { return a.size() == 2 && a[0].kind() == Value::Integer && a[1].kind() == Value::Integer; };
    std::int64_t n = 0;
    switch (op) {
    case FastOp::None: break;
    case FastOp::Add:
        if (integers() && !__builtin_add_overflow(a[0].as_integer(), a[1].as_integer(), &n)) return Value::from_integer(n);
        break;
    case FastOp::Subtract:
        if (integers() && !__builtin_sub_overflow(a[0].as_integer(), a[1].as_integer(), &n)) return Value::from_integer(n);
        break;
    case FastOp::Multiply:
        if (integers() && !__builtin_mul_overflow(a[0].as_integer(), a[1].as_integer(), &n)) return Value::from_integer(n);
        break;
    // The builtins compare as doubles; so does this.
    case FastOp::Equal:
        if (integers()) return Value::from_bool(double(a[0].as_integer()) == double(a[1].as_integer()));
        break;
    case FastOp::Less:
        if (integers()) return Value::from_bool(double(a[0].as_integer()) < double(a[1].as_integer()));
        break;
    case FastOp::Greater:
        if (integers()) return Value::from_bool(double(a[0].as_integer()) > double(a[1].as_integer()));
        break;
    case FastOp::LessEqual:
        if (integers()) return Value::from_bool(double(a[0].as_integer()) <= double(a[1].as_integer()));
        break;
    case FastOp::GreaterEqual:
        if (integers()) return Value::from_bool(double(a[0].as_integer()) >= double(a[1].as_integer()));
        break;
    case FastOp::Car:
        if (a.size() == 1 && a[0].is_pair()) return a[0].as_pair().car;
        break;
    case FastOp::Cdr:
        if (a.size() == 1 && a[0].is_pair()) return a[0].as_pair().cdr;
        break;
    case FastOp::Cons:
        if (a.size() == 2) return Value::cons(std::move(a[0]), std::move(a[1]));
        break;
    case FastOp::IsNull:
        if (a.size() == 1) return Value::from_bool(a[0].is_nil());
        break;
    case FastOp::IsPair:
        if (a.size() == 1) return Value::from_bool(a[0].is_pair());
        break;
    case FastOp::Not:
        if (a.size() == 1) return Value::from_bool(a[0].is_false());
        break;
    case FastOp::IsEq:
        if (a.size() == 2) return Value::from_bool(a[0].is_eq(a[1]));
        break;
    case FastOp::VectorRef:
        if (a.size() == 2 && a[0].kind() == Value::Vector && a[1].kind() == Value::Integer &&
            a[1].as_integer() >= 0 && static_cast<std::uint64_t>(a[1].as_integer()) < a[0].as_vector().size())
            return a[0].as_vector()[static_cast<std::size_t>(a[1].as_integer())];
        break;
    }
    return std::nullopt;
}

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
            std::uint8_t kind = head_kind(id);
            if (kind < form_count) {
                if (Outcome done = eval_form(static_cast<Form>(kind), expr, env)) return std::move(*done);
                continue;
            }
            if (kind == macro_head) {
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
    Value procedure;
    if (const Value* quick = quick_value(expr.as_pair().car, env)) {
        procedure = *quick;
    } else {
        EvalResult op = eval(expr.as_pair().car, env);
        if (!op) return op;
        procedure = std::move(op).value();
    }
    Operands operands;
    // A cursor that owns the rest of the operands, in case an operand changes the form's own list.
    for (Value rest = expr.as_pair().cdr; rest.is_pair();) {
        const Value& operand = rest.as_pair().car;
        if (const Value* quick = quick_value(operand, env)) {
            operands.push_back(*quick);
        } else {
            EvalResult arg = eval(operand, env);
            if (!arg) return arg;
            operands.push_back(std::move(arg).value());
        }
        Value next = rest.as_pair().cdr;
        rest = std::move(next);
    }
    switch (procedure.kind()) {
    // The closure stays alive in `procedure` while its last expression is copied out.
    case Value::Procedure: return enter_closure(procedure.as_closure(), operands.args(), expr, env);
    case Value::Primitive: {
        const Builtin& builtin = procedure.as_builtin();
        if (builtin.fast != FastOp::None)
            if (std::optional<Value> result = fast_result(builtin.fast, operands.args())) return std::move(*result);
        return call_builtin(builtin, operands.args());
    }
    default: return make_error("Wrong type to apply: {} in {}", {procedure, expr});
    }
}

Interpreter::Outcome Interpreter::enter_closure(const Closure& closure, Args args, Value& expr, Environment& env) {
    Result<Environment> call_env = bind_arguments(closure, args);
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
    return apply_in_place(procedure, args);
}

EvalResult Interpreter::apply_in_place(const Value& procedure, Args args) {
    switch (procedure.kind()) {
    case Value::Procedure: {
        Value keep = procedure;  // the closure must outlive its body's evaluation
        const Closure& closure = keep.as_closure();
        Result<Environment> call_env = bind_arguments(closure, args);
        if (!call_env) return std::move(call_env).error();
        return eval_sequence(closure.body->items, *call_env);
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
    std::size_t required = closure.params.size();
    if (args.size() < required || (args.size() > required && !closure.rest)) {
        std::string_view name = closure.name ? std::string_view(symbol_name(*closure.name)) : "#<lambda>";
        return make_error("Wrong number of arguments to {}: expected {}, got {}", {name, required, args.size()});
    }
    collect_if_due();
    Environment frame = make_ref<EnvFrame>(closure.env);
    for (std::size_t i = 0; i < required; ++i) frame->bindings.push_back(closure.params[i], std::move(args[i]));
    if (closure.rest) {
        Value rest;
        for (std::size_t i = args.size(); i > required; --i) rest = Value::cons(std::move(args[i - 1]), std::move(rest));
        frame->bindings.push_back(*closure.rest, std::move(rest));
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
