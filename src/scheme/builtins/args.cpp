/*
 * Implements the shared argument rules. A converter returns either the converted value with an
 * empty error, or no value with the error from expected. A check returns an error only when the
 * kind is wrong.
 */
#include "scheme/builtins/args.h"

#include "scheme/builtins/integer_math.h"

namespace brask::scheme {

namespace {

// 2^24, that is 16,777,216: the largest count check_count accepts.
constexpr std::int64_t max_count = std::int64_t{1} << 24;

} // namespace

Error expected(std::string_view name, std::string_view what, const Value& value) {
    return make_error("{}: expected {}, got {}", {name, what, value});
}

Checked<double> expect_number(std::string_view name, const Value& value) {
    // Integers above 2^53 may round when widened to double.
    if (value.kind() == Value::Integer) return {static_cast<double>(value.as_integer()), {}};
    if (value.kind() == Value::Float) return {value.as_float(), {}};
    return {std::nullopt, expected(name, "number", value)};
}

Checked<std::int64_t> expect_integer(std::string_view name, const Value& value) {
    if (value.kind() == Value::Integer) return {value.as_integer(), {}};
    // A float passes only when it is whole: 3.0 gives 3, while 3.5, NaN and the infinities fail.
    if (value.kind() == Value::Float)
        if (std::optional<std::int64_t> whole = integral_float_to_int(value.as_float())) return {whole, {}};
    return {std::nullopt, expected(name, "integer", value)};
}

Checked<std::vector<Value>> expect_list(std::string_view name, const Value& value) {
    // to_vec gives nothing for a value that is not a proper list, and that becomes the error.
    if (std::optional<std::vector<Value>> items = value.to_vec()) return {std::move(items), {}};
    return {std::nullopt, expected(name, "list", value)};
}

std::optional<Error> check_string(std::string_view name, const Value& value) {
    if (value.kind() == Value::String) return std::nullopt;
    return expected(name, "string", value);
}

std::optional<Error> check_vector(std::string_view name, const Value& value) {
    if (value.kind() == Value::Vector) return std::nullopt;
    return expected(name, "vector", value);
}

std::optional<Error> check_pair(std::string_view name, const Value& value) {
    if (value.is_pair()) return std::nullopt;
    return expected(name, "pair", value);
}

// Both ends are inclusive: 0 and 16,777,216 pass, while -1 and 16,777,217 fail.
std::optional<Error> check_count(std::string_view name, std::int64_t count) {
    if (count >= 0 && count <= max_count) return std::nullopt;
    return make_error("{}: count out of range", {name});
}

} // namespace brask::scheme
