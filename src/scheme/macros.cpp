// Macros (defmacro, define-macro and their expansion) and the quasiquote expander.
#include "scheme/interpreter.h"
#include "scheme/message.h"
#include "scheme/native_stack.h"
#include "scheme/special_forms.h"

namespace brask::scheme {

// (defmacro name params body...): the name must be a symbol, the second operand is the whole
// parameter list, and everything after those two is the body.
EvalResult Interpreter::form_defmacro(const Value& args, const Environment& env) {
    auto name = form_arg(args, 0);
    if (!name) return std::move(name).error();
    if (!name->is_symbol()) return Error{"bad defmacro"};
    auto params = form_arg(args, 1);
    if (!params) return std::move(params).error();
    return add_macro(name->as_symbol(), *params, form_rest(form_rest(args)), env);
}

// (define-macro (name . params) body...): the first operand must be a pair headed by the symbol
// name; its cdr becomes the parameter list and the remaining operands the body.
EvalResult Interpreter::form_define_macro(const Value& args, const Environment& env) {
    auto target = form_arg(args, 0);
    if (!target) return std::move(target).error();
    if (!target->is_pair() || !target->as_pair().car.is_symbol()) return Error{"bad define-macro"};
    return add_macro(target->as_pair().car.as_symbol(), target->as_pair().cdr, form_rest(args), env);
}

// The macro is an ordinary closure over env, stored under its name in place of any earlier macro
// of that name. Only a head still marked plain_head becomes macro_head; a name with another head
// kind keeps it, though the closure is still stored.
EvalResult Interpreter::add_macro(SymbolId name, const Value& params, const Value& body, const Environment& env) {
    EvalResult made = make_closure(name, params, body, env);
    if (!made) return made;
    macros[name] = Ref<Closure>::share(&made->as_closure());
    if (head_kind(name) == plain_head) set_head_kind(name, macro_head);
    return Value::unspecified();
}

// The expansion of a macro call replaces the form and is evaluated where the call stands; nothing is
// cached, so a redefined macro takes effect everywhere at once.
Interpreter::Outcome Interpreter::expand_macro(const Closure& macro, Value& expr) {
    // Operands go to the macro unevaluated; a dotted operand list fails to_vec before any binding.
    auto operands = expr.as_pair().cdr.to_vec();
    if (!operands) return Error{"bad macro call"};
    Result<Environment> frame = bind_arguments(macro, *operands);
    if (!frame) return std::move(frame).error();
    EvalResult expansion = run_body(macro, *frame);
    if (!expansion) return expansion;
    // On success the call form is overwritten by its expansion and the empty outcome reports that;
    // errors from binding or the body come back unchanged.
    expr = std::move(expansion).value();
    return std::nullopt;
}

// depth counts open quasiquote levels, 1 for the outermost: a nested quasiquote raises it, an
// unquote lowers it, and only at depth 1 are unquote and unquote-splicing evaluated. In `(a `(b
// ,(c ,x))) the ,(c ...) stays literal while ,x is evaluated.
EvalResult Interpreter::quasiquote(const Value& tmpl, const Environment& env, std::size_t depth) {
    // Templates nest; a deep one continues on a new stack segment.
    return with_stack([&]() -> EvalResult {
        // A vector is expanded as the list of its elements and rebuilt, so unquote and splicing
        // also work inside #( ... ) templates.
        if (tmpl.kind() == Value::Vector) {
            EvalResult expanded = quasiquote(Value::from_vec(tmpl.as_vector()), env, depth);
            if (!expanded) return expanded;
            return Value::new_vector(expanded->to_vec().value_or(std::vector<Value>{}));
        }
        if (!tmpl.is_pair()) return tmpl;
        const Value& head = tmpl.as_pair().car;
        const Value& tail = tmpl.as_pair().cdr;
        if (head.is_symbol(form_id(Form::Unquote))) {
            auto inner = form_arg(tail, 0);
            if (!inner) return std::move(inner).error();
            if (depth == 1) return eval(*inner, env);
            EvalResult expanded = quasiquote(*inner, env, depth - 1);
            if (!expanded) return expanded;
            return Value::list2(head, std::move(expanded).value());
        }
        if (head.is_symbol(form_id(Form::Quasiquote))) {
            auto inner = form_arg(tail, 0);
            if (!inner) return std::move(inner).error();
            EvalResult expanded = quasiquote(*inner, env, depth + 1);
            if (!expanded) return expanded;
            return Value::list2(head, std::move(expanded).value());
        }
        // Splicing needs the current car to be (unquote-splicing e) at depth 1: the rest is
        // expanded first, then e's value, which must be a proper list, is consed on from its last
        // element back. `(1 ,@(list 2 3) 4) builds (4), then (3 4), then (2 3 4) under the outer
        // 1.
        if (depth == 1 && head.is_pair() && head.as_pair().car.is_symbol(form_id(Form::UnquoteSplicing))) {
            auto inner = form_arg(head.as_pair().cdr, 0);
            if (!inner) return std::move(inner).error();
            EvalResult spliced = eval(*inner, env);
            if (!spliced) return spliced;
            EvalResult rest = quasiquote(tail, env, 1);
            if (!rest) return rest;
            auto items = spliced->to_vec();
            if (!items) return Error{"unquote-splicing: not a list"};
            Value result = std::move(rest).value();
            for (auto it = items->rbegin(); it != items->rend(); ++it) result = Value::cons(std::move(*it), std::move(result));
            return result;
        }
        EvalResult car = quasiquote(head, env, depth);
        if (!car) return car;
        EvalResult cdr = quasiquote(tail, env, depth);
        if (!cdr) return cdr;
        return Value::cons(std::move(car).value(), std::move(cdr).value());
    });
}

}  // namespace brask::scheme
