// Control and predicate builtins: apply, eval, error, multiple values, loading scripts, identity and
// equality, truth and procedure kinds, and the no-ops the scripts expect from a larger Scheme system.
#include "scheme/builtins/args.h"
#include "scheme/builtins/functions.h"

namespace brask::scheme::builtins {

EvalResult is_not(Interpreter&, Args args) { return Value::from_bool(args[0].is_false()); }

EvalResult is_eq(Interpreter&, Args args) { return Value::from_bool(args[0].is_eq(args[1])); }

EvalResult is_equal(Interpreter&, Args args) {
    return Value::from_bool(args[0].is_equal(args[1]));
}

EvalResult is_boolean(Interpreter&, Args args) {
    return Value::from_bool(args[0].kind() == Value::Boolean);
}

EvalResult is_procedure(Interpreter&, Args args) {
    return Value::from_bool(args[0].kind() == Value::Procedure || args[0].kind() == Value::Primitive);
}

// Every argument between the procedure and the last is passed as it is, and the last list's
// elements follow, so (apply f 1 2 '(3 4)) calls f with 1 2 3 4. The list is checked before
// anything is moved out, so a bad last argument leaves args untouched.
EvalResult apply(Interpreter& interp, Args args) {
    Checked<std::vector<Value>> spread = expect_list("apply", args.back());
    if (!spread) return spread.error;
    std::vector<Value> call_args(std::make_move_iterator(args.begin() + 1), std::make_move_iterator(args.end() - 1));
    call_args.insert(call_args.end(), std::make_move_iterator(spread->begin()),
                     std::make_move_iterator(spread->end()));
    return interp.apply(args[0], std::move(call_args));
}

EvalResult gettext(Interpreter&, Args args) { return args[0]; }

// The message is the print form of every argument, separated by single spaces; with no arguments
// it is empty.
EvalResult error(Interpreter&, Args args) {
    std::string message;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) message += ' ';
        args[i].print(message, false);
    }
    return Error{std::move(message)};
}

EvalResult values(Interpreter&, Args args) {
    // A single value is returned bare, so (values x) is the same as x; zero or several values
    // become one Values object.
    if (args.size() == 1) return args[0];
    return Value::new_values(take_args(args));
}

EvalResult call_with_values(Interpreter& interp, Args args) {
    // The producer is called with no arguments. A Values result is spread into the consumer's
    // arguments and any other result becomes its only argument, so a producer returning (values 1
    // 2) gives the consumer 1 and 2.
    EvalResult produced = interp.apply(args[0], {});
    if (!produced) return produced;
    std::vector<Value> consumer_args;
    if (produced->kind() == Value::Values) consumer_args = produced->as_values();
    else consumer_args.push_back(std::move(*produced));
    return interp.apply(args[1], std::move(consumer_args));
}

EvalResult eval(Interpreter& interp, Args args) {
    // The environment argument is ignored: the datum always runs in the global environment.
    return interp.eval(args[0], Environment{});
}

EvalResult load(Interpreter& interp, Args args) {
    if (std::optional<Error> error = check_string("load", args[0])) return *error;
    // A failure from the interpreter's load is passed on unchanged; success yields the unspecified
    // value.
    Result<void> loaded = interp.load(args[0].as_string());
    if (!loaded) return std::move(loaded).error();
    return Value::unspecified();
}

EvalResult no_operation(Interpreter&, Args) { return Value::unspecified(); }

} // namespace brask::scheme::builtins
