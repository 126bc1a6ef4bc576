// String, symbol and vector builtins. Strings are immutable, so every string result is a new string;
// vectors are shared records changed in place.
#include "scheme/builtins/args.h"
#include "scheme/builtins/functions.h"
#include "scheme/builtins/utf8_text.h"
#include "scheme/collector.h"

#include <charconv>

namespace brask::scheme::builtins {

namespace {

// Checks the index (integer rule first, as the index is reported before the vector) and the vector.
Checked<std::int64_t> vector_index(std::string_view name, const Value& vector, const Value& index) {
    // Gives back the integer only when both checks pass; when the vector check fails, the result
    // carries no value and holds the vector's error instead.
    Checked<std::int64_t> k = expect_integer(name, index);
    if (!k) return k;
    if (std::optional<Error> error = check_vector(name, vector)) return {std::nullopt, std::move(*error)};
    return k;
}

// The index as an unsigned 64-bit decimal, as vector-set! reports it.
std::string unsigned_decimal(std::int64_t k) {
    char buffer[24];
    // A 64-bit unsigned value has at most 20 decimal digits, so the 24-byte buffer always holds
    // the result and only the written part is copied out.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(k)).ptr;
    return std::string(buffer, end);
}

// The sign is tested before the cast, so a negative index can never wrap into range; for a vector
// of size 3, k = 3 and k = -1 both give false.
bool in_range(std::int64_t k, const Value& vector) {
    return k >= 0 && static_cast<std::uint64_t>(k) < vector.as_vector().size();
}

} // namespace

EvalResult is_string(Interpreter&, Args args) {
    return Value::from_bool(args[0].kind() == Value::String);
}
EvalResult is_symbol(Interpreter&, Args args) { return Value::from_bool(args[0].is_symbol()); }
EvalResult is_vector(Interpreter&, Args args) {
    return Value::from_bool(args[0].kind() == Value::Vector);
}

// Every argument becomes an element, in order; (vector) gives an empty vector.
EvalResult vector(Interpreter&, Args args) { return Value::new_vector(take_args(args)); }

EvalResult make_vector(Interpreter&, Args args) {
    Checked<std::int64_t> n = expect_integer("make-vector", args[0]);
    if (!n) return n.error;
    // The size is converted to std::size_t only after check_count has accepted n.
    if (std::optional<Error> error = check_count("make-vector", *n)) return *error;
    // Cycles left by earlier work are freed before a large vector is made, not after.
    collect_if_due(static_cast<std::size_t>(*n));
    // With only a size given, every slot starts as the unspecified value.
    Value fill = args.size() > 1 ? args[1] : Value::unspecified();
    return Value::new_vector(std::vector<Value>(static_cast<std::size_t>(*n), fill));
}

EvalResult vector_ref(Interpreter&, Args args) {
    Checked<std::int64_t> k = vector_index("vector-ref", args[0], args[1]);
    if (!k) return k.error;
    // Unlike vector-set!, the index is reported signed, so -1 reads -1 here.
    if (!in_range(*k, args[0])) return make_error("vector-ref: index {} out of range", {*k});
    return args[0].as_vector()[static_cast<std::size_t>(*k)];
}

EvalResult vector_set(Interpreter&, Args args) {
    Checked<std::int64_t> k = vector_index("vector-set!", args[0], args[1]);
    if (!k) return k.error;
    // The index shows as unsigned here, so -1 reads 18446744073709551615.
    if (!in_range(*k, args[0]))
        return make_error("vector-set!: index {} out of range", {unsigned_decimal(*k)});
    // The argument is moved into the slot, so every holder of this vector sees the change.
    args[0].as_vector()[static_cast<std::size_t>(*k)] = std::move(args[2]);
    return Value::unspecified();
}

EvalResult vector_length(Interpreter&, Args args) {
    if (std::optional<Error> error = check_vector("vector-length", args[0])) return *error;
    return Value::from_integer(static_cast<std::int64_t>(args[0].as_vector().size()));
}

EvalResult vector_fill(Interpreter&, Args args) {
    if (std::optional<Error> error = check_vector("vector-fill!", args[0])) return *error;
    // Each slot is assigned the same fill value; an empty vector is left as it is.
    for (Value& element : args[0].as_vector()) element = args[1];
    return Value::unspecified();
}

EvalResult list_to_vector(Interpreter&, Args args) {
    // Any failure from expect_list is passed on unchanged.
    Checked<std::vector<Value>> items = expect_list("list->vector", args[0]);
    if (!items) return items.error;
    return Value::new_vector(std::move(*items));
}

EvalResult vector_to_list(Interpreter&, Args args) {
    if (std::optional<Error> error = check_vector("vector->list", args[0])) return *error;
    // The elements are turned into a list in the same order.
    return Value::from_vec(args[0].as_vector());
}

EvalResult string_append(Interpreter&, Args args) {
    // Arguments are checked one at a time, and the first non-string stops with its error; with no
    // arguments the result is the empty string.
    std::string text;
    for (const Value& arg : args) {
        if (std::optional<Error> error = check_string("string-append", arg)) return *error;
        text += arg.as_string();
    }
    return Value::new_string(text);
}

EvalResult string_equal(Interpreter&, Args args) {
    if (std::optional<Error> error = check_string("string=?", args[0])) return *error;
    // Each later argument is compared with the first; at the first mismatch the answer is false,
    // and arguments after it are not type-checked, so (string=? "a" "b" 5) gives #f rather than an
    // error.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (std::optional<Error> error = check_string("string=?", args[i])) return *error;
        if (args[i].as_string() != args[0].as_string()) return Value::from_bool(false);
    }
    return Value::from_bool(true);
}

EvalResult string_less(Interpreter&, Args args) {
    if (std::optional<Error> error = check_string("string<?", args[0])) return *error;
    // Only the first two arguments are checked and compared.
    if (std::optional<Error> error = check_string("string<?", args[1])) return *error;
    // std::string compares as unsigned bytes (char_traits<char>::lt), which orders by code point.
    return Value::from_bool(args[0].as_string() < args[1].as_string());
}

EvalResult string_length(Interpreter&, Args args) {
    if (std::optional<Error> error = check_string("string-length", args[0])) return *error;
    // Characters are counted, not bytes: "é" is two bytes and has length 1.
    return Value::from_integer(static_cast<std::int64_t>(utf8_length(args[0].as_string())));
}

EvalResult substring(Interpreter&, Args args) {
    if (std::optional<Error> error = check_string("substring", args[0])) return *error;
    const std::string& text = args[0].as_string();
    // There is one start per character plus the text's size, so length is starts.size() - 1; empty
    // text gives {0} and a length of 0.
    std::vector<std::size_t> starts = utf8_boundaries(text);
    std::uint64_t length = starts.size() - 1;
    Checked<std::int64_t> start = expect_integer("substring", args[1]);
    if (!start) return start.error;
    // With no third argument, end defaults to the character length.
    Checked<std::int64_t> end{static_cast<std::int64_t>(length), {}};
    // When a third argument is present, end is overwritten with its check, and that error is
    // returned if the check fails.
    if (args.size() > 2 && !(end = expect_integer("substring", args[2]))) return end.error;
    // Compared as unsigned, so a negative start or end is always out of range.
    auto from = static_cast<std::uint64_t>(*start), to = static_cast<std::uint64_t>(*end);
    if (from > to || to > length) return make_error("substring: index out of range");
    // Character indices map to byte offsets through starts: for "aéb", starts are {0,1,3,4}, so
    // (substring s 1 2) takes bytes 1 to 3, which is "é".
    return Value::new_string(std::string_view(text).substr(starts[from], starts[to] - starts[from]));
}

EvalResult symbol_to_string(Interpreter&, Args args) {
    // Only a symbol is accepted; anything else is reported with its printed value.
    if (!args[0].is_symbol()) return make_error("symbol->string: expected symbol, got {}", {args[0]});
    return Value::new_string(symbol_name(args[0].as_symbol()));
}

EvalResult string_to_symbol(Interpreter&, Args args) {
    if (std::optional<Error> error = check_string("string->symbol", args[0])) return *error;
    // The string's bytes become the symbol's name as they stand.
    return Value::new_symbol(args[0].as_string());
}

} // namespace brask::scheme::builtins
