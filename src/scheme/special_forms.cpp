// The special forms the evaluation loop recognises by the id of their head symbol.
#include "scheme/special_forms.h"

#include "scheme/interpreter.h"
#include "scheme/message.h"

namespace brask::scheme {

// Positions count from zero: in (a b) position 1 is b. On a miss the message names both the
// position and the whole argument list, so the missing-argument error reads the same from every
// form.
Result<Value> form_arg(const Value& args, std::size_t position) {
    if (auto arg = form_arg_opt(args, position)) return std::move(*arg);
    return make_error("missing form argument {} in {}", {position, args});
}

// Only pairs are counted, so the atom of an improper tail is never an argument: position 2 of (x y
// . z) gives nullopt.
std::optional<Value> form_arg_opt(const Value& args, std::size_t position) {
    const Value* at = &args;
    for (std::size_t i = 0; at->is_pair(); ++i, at = &at->as_pair().cdr)
        if (i == position) return at->as_pair().car;
    return std::nullopt;
}

Value form_rest(const Value& list) { return list.is_pair() ? list.as_pair().cdr : Value::nil(); }

// names and inits stay parallel by index. The inits are unevaluated expressions that each caller
// evaluates in its own environment. (x) and a bare x both get an unspecified init, and (x 1 2)
// takes 1 and ignores the rest. ListIter stops at the first non-pair, so an improper tail of the
// binding list is dropped without an error.
Result<Bindings> parse_bindings(const Value& list) {
    Bindings bindings;
    ListIter items(list);
    while (auto item = items.next()) {
        if (item->is_symbol()) {
            bindings.names.push_back(item->as_symbol());
            bindings.inits.push_back(Value::unspecified());
        } else if (item->is_pair() && item->as_pair().car.is_symbol()) {
            bindings.names.push_back(item->as_pair().car.as_symbol());
            bindings.inits.push_back(form_arg_opt(item->as_pair().cdr, 0).value_or(Value::unspecified()));
        } else {
            return Error{"bad binding"};
        }
    }
    return bindings;
}

// A returned value or error ends the form. Returning std::nullopt means expr, and with let forms
// env too, now holds the tail expression for the caller's loop to go on with.
Interpreter::Outcome Interpreter::eval_form(Form form, Value& expr, Environment& env) {
    // A copy, since the form may replace expr, which owns the argument list.
    Value args = expr.as_pair().cdr;
    switch (form) {
    case Form::Quote: {
        auto datum = form_arg(args, 0);
        if (!datum) return std::move(datum).error();
        return std::move(datum).value();
    }
    case Form::If: return form_if(args, expr, env);
    case Form::Define:
    case Form::DefinePublic: return form_define(args, env);
    case Form::Set: return form_set(args, env);
    case Form::Lambda: {
        auto params = form_arg(args, 0);
        if (!params) return std::move(params).error();
        // The parameters are position 0 and the body is everything after it, for example (x) and
        // ((* x x)) in (lambda (x) (* x x)). The closure gets no name.
        return make_closure(std::nullopt, *params, form_rest(args), env);
    }
    case Form::Begin: return continue_body(args, expr, env, "bad begin");
    case Form::Let: return form_let(args, expr, env);
    case Form::LetStar: return form_let_star(args, false, expr, env);
    case Form::Letrec:
    case Form::LetrecStar: return form_let_star(args, true, expr, env);
    case Form::And: return form_and_or(args, true, expr, env);
    case Form::Or: return form_and_or(args, false, expr, env);
    case Form::Cond: return form_cond(args, expr, env);
    case Form::Case: return form_case(args, expr, env);
    case Form::When: return form_when(args, true, expr, env);
    case Form::Unless: return form_when(args, false, expr, env);
    case Form::Do: return eval_do(args, env);
    case Form::While: return form_while(args, env);
    case Form::Quasiquote: {
        auto tmpl = form_arg(args, 0);
        if (!tmpl) return std::move(tmpl).error();
        return quasiquote(*tmpl, env, 1);
    }
    case Form::Defmacro:
    case Form::DefmacroPublic: return form_defmacro(args, env);
    case Form::DefineMacro: return form_define_macro(args, env);
    // These yield unspecified without evaluating any of their arguments.
    case Form::DefineModule:
    case Form::UseModules: return Value::unspecified();
    case Form::Unquote:
    case Form::UnquoteSplicing:
    case Form::Else:
    case Form::Arrow: break;  // never head a form
    }
    // Only the four forms that break above reach this line.
    return Error{"internal error: not a special form"};
}

// All but the last expression are evaluated here, only for their effects and errors. The last one
// becomes expr, so it is evaluated by the caller rather than nested here. An improper body fails
// with the caller's malformed message, and an empty one yields unspecified.
Interpreter::Outcome Interpreter::continue_body(const Value& body, Value& expr, Environment& env,
                                               std::string_view malformed) {
    auto exprs = body.to_vec();
    if (!exprs) return Error{std::string(malformed)};
    if (exprs->empty()) return Value::unspecified();
    for (std::size_t i = 0; i + 1 < exprs->size(); ++i) {
        EvalResult r = eval((*exprs)[i], env);
        if (!r) return r;
    }
    expr = std::move(exprs->back());
    return std::nullopt;
}

Interpreter::Outcome Interpreter::form_if(const Value& args, Value& expr, Environment& env) {
    // form_arg fails for any non-pair, so this reuses its missing-argument error for position 0.
    if (!args.is_pair()) return std::move(form_arg(args, 0)).error();
    bool chosen = false;
    // When quick_value gives a pointer, its value decides the branch and eval is not called.
    if (const Value* quick = quick_value(args.as_pair().car, env)) {
        chosen = quick->is_true();
    } else {
        EvalResult test = eval(args.as_pair().car, env);
        if (!test) return test;
        chosen = test->is_true();
    }
    if (chosen) {
        auto then = form_arg(args, 1);
        if (!then) return std::move(then).error();
        expr = std::move(then).value();
        return std::nullopt;
    }
    // A missing else branch is no error: (if #f 1) yields unspecified.
    auto otherwise = form_arg_opt(args, 2);
    if (!otherwise) return Value::unspecified();
    expr = std::move(*otherwise);
    return std::nullopt;
}

// Define and DefinePublic both land here. (define x) binds unspecified. (define x e) passes e's
// value through name_closure with x. (define (f . params) body...) makes a closure named f from
// the cdr of the target. Any other target is "bad define".
EvalResult Interpreter::form_define(const Value& args, const Environment& env) {
    auto target = form_arg(args, 0);
    if (!target) return std::move(target).error();
    if (target->is_symbol()) {
        Value value = Value::unspecified();
        if (auto init = form_arg_opt(args, 1)) {
            EvalResult r = eval(*init, env);
            if (!r) return r;
            value = std::move(r).value();
        }
        define(target->as_symbol(), name_closure(std::move(value), target->as_symbol()), env);
        return Value::unspecified();
    }
    if (target->is_pair() && target->as_pair().car.is_symbol()) {
        SymbolId name = target->as_pair().car.as_symbol();
        EvalResult closure = make_closure(name, target->as_pair().cdr, form_rest(args), env);
        if (!closure) return closure;
        define(name, std::move(closure).value(), env);
        return Value::unspecified();
    }
    return Error{"bad define"};
}

EvalResult Interpreter::form_set(const Value& args, const Environment& env) {
    auto target = form_arg(args, 0);
    if (!target) return std::move(target).error();
    if (!target->is_symbol()) return Error{"bad set!"};
    auto init = form_arg(args, 1);
    if (!init) return std::move(init).error();
    EvalResult value = eval(*init, env);
    if (!value) return value;
    // A failure from set_variable is passed on as the form's error.
    if (auto set = set_variable(target->as_symbol(), std::move(value).value(), env); !set)
        return std::move(set).error();
    return Value::unspecified();
}

Interpreter::Outcome Interpreter::form_let(const Value& args, Value& expr, Environment& env) {
    auto first = form_arg(args, 0);
    if (!first) return std::move(first).error();
    if (first->is_symbol()) {
        // Named let: a procedure bound to the loop name in a frame of its own, called at once.
        auto binding_list = form_arg(args, 1);
        if (!binding_list) return std::move(binding_list).error();
        // The inits are evaluated in the outer env before the loop frame exists, so no init can
        // see the loop name.
        auto bindings = parse_bindings(*binding_list);
        if (!bindings) return std::move(bindings).error();
        std::vector<Value> inits;
        inits.reserve(bindings->inits.size());
        for (const Value& init : bindings->inits) {
            EvalResult r = eval(init, env);
            if (!r) return r;
            inits.push_back(std::move(r).value());
        }
        Environment loop_frame = make_ref<EnvFrame>(env);
        std::vector<Value> names;
        for (SymbolId id : bindings->names) names.push_back(Value::symbol(id));
        EvalResult made = make_closure(first->as_symbol(), Value::from_vec(std::move(names)),
                                       form_rest(form_rest(args)), loop_frame);
        if (!made) return made;
        Value procedure = std::move(made).value();
        define(first->as_symbol(), procedure, loop_frame);
        // The procedure's frame is loop_frame, so its body sees its own name. Only the call itself
        // goes through enter_closure with the caller's expr and env.
        return enter_closure(procedure.as_closure(), inits, expr, env);
    }
    // Plain let evaluates every init in the enclosing env, not in the new frame. In (let ((x 1) (y
    // x)) y), y gets the outer x. env is replaced only after all inits succeed, so an error leaves
    // it untouched.
    auto bindings = parse_bindings(*first);
    if (!bindings) return std::move(bindings).error();
    Environment frame = make_ref<EnvFrame>(env);
    for (std::size_t i = 0; i < bindings->names.size(); ++i) {
        EvalResult r = eval(bindings->inits[i], env);
        if (!r) return r;
        frame->bindings.push_back(bindings->names[i], std::move(r).value());
    }
    env = std::move(frame);
    return continue_body(form_rest(args), expr, env);
}

Interpreter::Outcome Interpreter::form_let_star(const Value& args, bool letrec, Value& expr, Environment& env) {
    auto binding_list = form_arg(args, 0);
    if (!binding_list) return std::move(binding_list).error();
    auto bindings = parse_bindings(*binding_list);
    if (!bindings) return std::move(bindings).error();
    // One frame for all bindings: each init sees the names bound before it (with letrec, all of them).
    Environment frame = make_ref<EnvFrame>(env);
    // letrec binds every name to unspecified first, so inits such as lambdas can refer to names
    // bound later in the same list.
    if (letrec)
        for (SymbolId id : bindings->names) define(id, Value::unspecified(), frame);
    for (std::size_t i = 0; i < bindings->names.size(); ++i) {
        EvalResult r = eval(bindings->inits[i], frame);
        if (!r) return r;
        // Each value goes into the frame before the next init runs: in (let* ((x 1) (y (+ x 1)))
        // y), the init of y sees x as 1 and y is 2.
        define(bindings->names[i], name_closure(std::move(r).value(), bindings->names[i]), frame);
    }
    env = std::move(frame);
    return continue_body(form_rest(args), expr, env);
}

Interpreter::Outcome Interpreter::form_and_or(const Value& args, bool is_and, Value& expr, Environment& env) {
    // A non-list argument list is treated as empty, so it yields #t for and and #f for or.
    std::vector<Value> exprs = args.to_vec().value_or(std::vector<Value>{});
    if (exprs.empty()) return Value::from_bool(is_and);
    for (std::size_t i = 0; i + 1 < exprs.size(); ++i) {
        EvalResult r = eval(exprs[i], env);
        if (!r) return r;
        // and stops at the first false value and or at the first true one. That value is the
        // result: (or #f 3 x) yields 3 and never evaluates x.
        if (is_and == r->is_false()) return r;
    }
    expr = std::move(exprs.back());
    return std::nullopt;
}

Interpreter::Outcome Interpreter::form_cond(const Value& args, Value& expr, Environment& env) {
    ListIter clauses(args);
    while (auto clause = clauses.next()) {
        if (!clause->is_pair()) return Error{"bad cond clause"};
        const Value& test_expr = clause->as_pair().car;
        Value test = Value::from_bool(true);
        // An else clause skips the test and keeps #t as its test value.
        if (!test_expr.is_symbol(form_id(Form::Else))) {
            EvalResult r = eval(test_expr, env);
            if (!r) return r;
            if (r->is_false()) continue;
            test = std::move(r).value();
        }
        Value rest = clause->as_pair().cdr;
        // A clause holding only a test yields the test's value: (cond (5)) is 5.
        if (rest.is_nil()) return test;
        if (rest.is_pair() && rest.as_pair().car.is_symbol(form_id(Form::Arrow))) {
            auto receiver_expr = form_arg(rest, 1);
            if (!receiver_expr) return std::move(receiver_expr).error();
            EvalResult receiver = eval(*receiver_expr, env);
            if (!receiver) return receiver;
            // The arrow clause's receiver is applied to the test value right here, not continued
            // as a tail expression.
            return apply(*receiver, {std::move(test)});
        }
        return continue_body(rest, expr, env);
    }
    // No matching clause yields unspecified.
    return Value::unspecified();
}

Interpreter::Outcome Interpreter::form_case(const Value& args, Value& expr, Environment& env) {
    auto key_expr = form_arg(args, 0);
    if (!key_expr) return std::move(key_expr).error();
    EvalResult key = eval(*key_expr, env);
    if (!key) return key;
    ListIter clauses(form_rest(args));
    while (auto clause = clauses.next()) {
        if (!clause->is_pair()) return Error{"bad case clause"};
        const Value& data = clause->as_pair().car;
        // A data list that is neither else nor a pair yields nothing from ListIter, so its clause
        // is never picked.
        bool selected = data.is_symbol(form_id(Form::Else));
        for (ListIter items(data); !selected;) {
            auto datum = items.next();
            if (!datum) break;
            // Matching uses is_eq, so (case 2 ((1 2) 'a)) selects 'a, while strings and lists
            // match only when they are the same object.
            selected = datum->is_eq(*key);
        }
        if (selected) return continue_body(clause->as_pair().cdr, expr, env);
    }
    return Value::unspecified();
}

Interpreter::Outcome Interpreter::form_when(const Value& args, bool when, Value& expr, Environment& env) {
    auto test_expr = form_arg(args, 0);
    if (!test_expr) return std::move(test_expr).error();
    EvalResult test = eval(*test_expr, env);
    if (!test) return test;
    // when gives unspecified on a false test, and unless on a true one.
    if (test->is_true() != when) return Value::unspecified();
    return continue_body(form_rest(args), expr, env);
}

EvalResult Interpreter::form_while(const Value& args, const Environment& env) {
    auto test_expr = form_arg(args, 0);
    if (!test_expr) return std::move(test_expr).error();
    // The body is split into a vector once, and an improper body counts as empty. Each pass
    // evaluates the test and then the whole body in the same env, and the loop ends only through a
    // false test or an error.
    std::vector<Value> body = form_rest(args).to_vec().value_or(std::vector<Value>{});
    for (;;) {
        EvalResult test = eval(*test_expr, env);
        if (!test) return test;
        if (test->is_false()) return Value::unspecified();
        EvalResult r = eval_sequence(body, env);
        if (!r) return r;
    }
}

EvalResult Interpreter::eval_do(const Value& args, const Environment& env) {
    auto variable_list = form_arg(args, 0);
    if (!variable_list) return std::move(variable_list).error();
    // A (var init step) entry without an init fails with the missing-argument error for position
    // 1. Every init is evaluated in the outer env before the first frame is made.
    std::vector<Value> variables = variable_list->to_vec().value_or(std::vector<Value>{});
    auto test_clause = form_arg(args, 1);
    if (!test_clause) return std::move(test_clause).error();
    std::vector<Value> body = form_rest(form_rest(args)).to_vec().value_or(std::vector<Value>{});

    std::vector<Binding> bindings;
    for (const Value& variable : variables) {
        if (!variable.is_pair() || !variable.as_pair().car.is_symbol()) return Error{"bad do"};
        auto init = form_arg(variable, 1);
        if (!init) return std::move(init).error();
        EvalResult value = eval(*init, env);
        if (!value) return value;
        bindings.push_back(Binding{variable.as_pair().car.as_symbol(), std::move(value).value()});
    }
    for (;;) {
        // Each iteration gets its own frame, so closures made in the body keep their iteration's values.
        Environment frame = make_ref<EnvFrame>(env);
        // The values are moved into the frame, which is why bindings is cleared before the steps
        // refill it.
        for (Binding& binding : bindings) frame->bindings.push_back(binding.id, std::move(binding.value));
        auto test_expr = form_arg(*test_clause, 0);
        if (!test_expr) return std::move(test_expr).error();
        EvalResult test = eval(*test_expr, frame);
        if (!test) return test;
        // When the test is true, the result expressions run in the current iteration's frame. A
        // test clause holding no results gives whatever eval_sequence gives for an empty sequence.
        if (test->is_true()) {
            std::vector<Value> results =
                form_rest(*test_clause).to_vec().value_or(std::vector<Value>{});
            return eval_sequence(results, frame);
        }
        if (EvalResult r = eval_sequence(body, frame); !r) return r;
        bindings.clear();
        // Every step is evaluated in the old frame before the next frame is made, so all steps see
        // the same iteration's values. (do ((i 0 (+ i 1))) ((= i 3) i)) makes frames with i at 0,
        // 1, 2 and 3, and returns 3.
        for (const Value& variable : variables) {
            // as_pair is not checked here because the first loop already rejected every entry that
            // was not a pair with a symbol car.
            SymbolId name = variable.as_pair().car.as_symbol();
            if (auto step = form_arg_opt(variable, 2)) {
                EvalResult value = eval(*step, frame);
                if (!value) return value;
                bindings.push_back(Binding{name, std::move(value).value()});
            } else {
                // A variable with no step carries its current value into the next frame, including
                // any change a set! in the body made to it.
                EvalResult value = lookup(name, frame);
                if (!value) return value;
                bindings.push_back(Binding{name, std::move(value).value()});
            }
        }
    }
}

}  // namespace brask::scheme
