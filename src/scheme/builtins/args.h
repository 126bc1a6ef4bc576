// The argument rules shared by the builtin families, each reporting under the caller's error name with the
// offending value in write form ("{name}: expected number, got {value}").
#pragma once

#include "scheme/message.h"
#include "scheme/value.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brask::scheme {

// An argument after its rule: the converted value, or the error to return.
template <class T>
struct Checked {
    std::optional<T> value;
    Error error;

    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    T* operator->() { return &*value; }
};

// "{name}: expected {what}, got {value}".
Error expected(std::string_view name, std::string_view what, const Value& value);

// An integer as a double, a float unchanged; anything else fails as "expected number".
Checked<double> expect_number(std::string_view name, const Value& value);

// An integer unchanged, an integral float saturated to 64 bits; anything else fails as "expected integer".
Checked<std::int64_t> expect_integer(std::string_view name, const Value& value);

// The elements of a proper list; anything else fails as "expected list".
Checked<std::vector<Value>> expect_list(std::string_view name, const Value& value);

// The string, vector and pair rules: an error unless the value has the kind.
std::optional<Error> check_string(std::string_view name, const Value& value);
std::optional<Error> check_vector(std::string_view name, const Value& value);
std::optional<Error> check_pair(std::string_view name, const Value& value);

// The count of make-list, make-vector and iota, checked before anything is allocated: a negative count or
// one above 2^24 fails with "{name}: count out of range".
std::optional<Error> check_count(std::string_view name, std::int64_t count);

} // namespace brask::scheme
