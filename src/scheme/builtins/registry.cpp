/*
 * Builds the interpreter's global set of native procedures from three tables, registered in a
 * fixed order: numeric, predicate and basic pair builtins first, then the composed c…r accessors
 * from lists.cpp, then list, vector, string, output, evaluation and hash-table builtins. Each
 * table row gives a Scheme name, its minimum and optional maximum argument count, the native
 * function and a FastOp tag. register_builtins passes each row to define_builtin and finally
 * defines one global variable. Several names map to the same function, such as eq? and eqv?, memq
 * and memv, take and list-head, so those aliases behave identically. A static_assert checks the
 * combined row count.
 */
#include "scheme/builtins/registry.h"

#include "scheme/builtins/functions.h"
#include "scheme/interpreter.h"

#include <optional>

namespace brask::scheme {

namespace {

using namespace builtins;

// Used as max_args for builtins with no upper limit on arguments, such as "+" or "list"; a number
// there is a fixed maximum.
constexpr std::optional<std::size_t> any = std::nullopt;

// One row of a table: the name and arity bounds go to define_builtin together with the function
// and its tag.
struct Registration {
    const char* name;
    std::size_t min_args;
    std::optional<std::size_t> max_args;
    NativeFn fn;
    // Defaults to None, so only rows that name a tag carry one; the accessors and most trailing
    // rows take this default.
    FastOp fast = FastOp::None;
};

// Registered before the composed accessors.
constexpr Registration leading[] = {
    {"+", 0, any, add, FastOp::Add},
    {"*", 0, any, multiply, FastOp::Multiply},
    {"-", 1, any, subtract, FastOp::Subtract},
    {"/", 1, any, divide},
    {"=", 1, any, num_equal, FastOp::Equal},
    {"<", 1, any, num_less, FastOp::Less},
    {">", 1, any, num_greater, FastOp::Greater},
    {"<=", 1, any, num_less_equal, FastOp::LessEqual},
    {">=", 1, any, num_greater_equal, FastOp::GreaterEqual},
    {"quotient", 2, 2, quotient, FastOp::Quotient},
    {"remainder", 2, 2, remainder, FastOp::Remainder},
    {"modulo", 2, 2, modulo, FastOp::Modulo},
    {"min", 1, any, minimum},
    {"max", 1, any, maximum},
    {"abs", 1, 1, absolute},
    {"expt", 2, 2, power},
    {"integer-expt", 2, 2, power},
    {"logand", 0, any, logand},
    {"round", 1, 1, round},
    {"floor", 1, 1, floor},
    {"ceiling", 1, 1, ceiling},
    {"truncate", 1, 1, truncate},
    {"inexact->exact", 1, 1, inexact_to_exact},
    {"exact->inexact", 1, 1, exact_to_inexact},
    {"zero?", 1, 1, is_zero},
    {"positive?", 1, 1, is_positive},
    {"negative?", 1, 1, is_negative},
    {"even?", 1, 1, is_even},
    {"odd?", 1, 1, is_odd},
    {"number?", 1, 1, is_number},
    {"integer?", 1, 1, is_integer},
    {"1+", 1, 1, increment},
    {"1-", 1, 1, decrement},
    {"number->string", 1, 2, number_to_string},
    {"string->number", 1, 2, string_to_number},
    {"number->locale-string", 1, 2, number_to_locale_string},
    {"not", 1, 1, is_not, FastOp::Not},
    {"eq?", 2, 2, is_eq, FastOp::IsEq},
    {"eqv?", 2, 2, is_eq, FastOp::IsEq},
    {"equal?", 2, 2, is_equal},
    {"null?", 1, 1, is_null, FastOp::IsNull},
    {"nil?", 1, 1, is_null},
    {"pair?", 1, 1, is_pair, FastOp::IsPair},
    {"list?", 1, 1, is_list},
    {"boolean?", 1, 1, is_boolean},
    {"string?", 1, 1, is_string},
    {"symbol?", 1, 1, is_symbol},
    {"vector?", 1, 1, is_vector},
    {"procedure?", 1, 1, is_procedure},
    {"cons", 2, 2, cons, FastOp::Cons},
    {"car", 1, 1, car, FastOp::Car},
    {"cdr", 1, 1, cdr, FastOp::Cdr},
};

// Registered after the composed accessors.
constexpr Registration trailing[] = {
    {"set-car!", 2, 2, set_car},
    {"set-cdr!", 2, 2, set_cdr},
    {"list", 0, any, list},
    {"length", 1, 1, length},
    {"append", 0, any, append},
    {"append!", 0, any, append},
    {"reverse", 1, 1, reverse},
    {"reverse!", 1, 1, reverse},
    {"list-tail", 2, 2, list_tail},
    {"list-head", 2, 2, list_head},
    {"take", 2, 2, list_head},
    {"drop", 2, 2, list_tail},
    {"list-ref", 2, 2, list_ref},
    {"list-set!", 3, 3, list_set},
    {"last-pair", 1, 1, last_pair},
    {"last", 1, 1, last},
    {"drop-right", 2, 2, drop_right},
    {"take-right", 2, 2, take_right},
    {"make-list", 1, 2, make_list},
    {"find", 2, 2, find},
    {"member", 2, 2, member},
    {"memv", 2, 2, memv},
    {"memq", 2, 2, memv},
    {"assoc", 2, 2, assoc},
    {"assv", 2, 2, assv},
    {"assq", 2, 2, assv},
    {"delete", 2, 2, remove_equal},
    {"delete!", 2, 2, remove_equal},
    {"list-copy", 1, 1, list_copy},
    {"copy-tree", 1, 1, copy_tree},
    {"iota", 1, 3, iota},
    {"map", 2, any, map},
    {"for-each", 2, any, for_each},
    {"append-map", 2, any, append_map},
    {"or-map", 2, any, or_map},
    {"any", 2, any, or_map},
    {"and-map", 2, any, and_map},
    {"every", 2, any, and_map},
    {"filter", 2, 2, filter},
    {"apply", 2, any, apply},
    {"sort", 2, 2, sort},
    {"sort!", 2, 2, sort},
    {"stable-sort", 2, 2, sort},
    {"vector", 0, any, vector},
    {"make-vector", 1, 2, make_vector},
    {"vector-ref", 2, 2, vector_ref, FastOp::VectorRef},
    {"vector-set!", 3, 3, vector_set, FastOp::VectorSet},
    {"vector-length", 1, 1, vector_length},
    {"vector-fill!", 2, 2, vector_fill},
    {"list->vector", 1, 1, list_to_vector},
    {"vector->list", 1, 1, vector_to_list},
    {"string-append", 0, any, string_append},
    {"string=?", 1, any, string_equal},
    {"string<?", 2, 2, string_less},
    {"string-length", 1, 1, string_length},
    {"substring", 2, 3, substring},
    {"symbol->string", 1, 1, symbol_to_string},
    {"string->symbol", 1, 1, string_to_symbol},
    {"format", 2, any, format},
    {"display", 1, 2, display},
    {"write", 1, 2, display},
    {"newline", 0, 1, newline},
    {"gettext", 1, 2, gettext},
    {"error", 0, any, error},
    {"values", 0, any, values},
    {"call-with-values", 2, 2, call_with_values},
    {"eval", 1, 2, eval},
    {"primitive-load-path", 1, 2, load},
    {"load", 1, 1, load},
    {"current-module", 0, 0, no_operation},
    {"fluid-set!", 2, 2, no_operation},
    {"make-hash-table", 0, 1, make_hash_table},
    {"hash-ref", 2, 3, hash_ref},
    {"hash-set!", 3, 3, hash_set},
};

// The total is 52 leading rows + 29 accessors + 74 trailing rows = 155; adding or removing any
// row, alias or not, stops the build until this number is changed to match.
static_assert(std::size(leading) + std::size(accessors) + std::size(trailing) == 155);

} // namespace

void register_builtins(Interpreter& interp) {
    // Leading rows go first and keep their table order, each with its own arity bounds and tag.
    for (const Registration& r : leading) interp.define_builtin(r.name, r.min_args, r.max_args, r.fn, r.fast);
    // Every composed accessor takes exactly one argument and is registered without a tag.
    for (const Accessor& a : accessors) interp.define_builtin(a.name, 1, 1, a.fn);
    // Trailing rows are registered after all accessors, again in table order.
    for (const Registration& r : trailing) interp.define_builtin(r.name, r.min_args, r.max_args, r.fn, r.fast);
    // The base script hands this to fluid-set!, which ignores it.
    interp.define_global(intern("%default-port-encoding"), Value::unspecified());
}

} // namespace brask::scheme
