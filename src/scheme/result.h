// Error values and the Result type every fallible operation of the interpreter returns: no C++
// exceptions, since nothing may unwind across a stack switch.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <string>
#include <utility>

namespace brask::scheme {

struct Error {
    std::string message;
};

// The error a moved-from failed result points at, so that it still reads as a failure.
inline Error* moved_error() {
    static Error error;
    return &error;
}

// The value, or a pointer to the error: a success moves no more than its value.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) { ::new (&value_) T(std::move(value)); }
    Result(Error error) : error_(new Error(std::move(error))) {}
    Result(Result&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : error_(other.error_) {
        if (!error_) ::new (&value_) T(std::move(other.value_));
        else other.error_ = moved_error();
    }
    Result(const Result& other) : error_(other.error_ ? new Error(*other.error_) : nullptr) {
        if (!error_) ::new (&value_) T(other.value_);
    }
    Result& operator=(Result&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
        if (this != &other) {
            this->~Result();
            ::new (this) Result(std::move(other));
        }
        return *this;
    }
    Result& operator=(const Result& other) {
        if (this != &other) *this = Result(other);
        return *this;
    }
    [[gnu::always_inline]] ~Result() {
        if (!error_) value_.~T();
        else if (error_ != moved_error()) delete error_;
    }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }

    T& value() & { return value_; }
    const T& value() const& { return value_; }
    T&& value() && { return std::move(value_); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

    const Error& error() const& { return *error_; }
    Error&& error() && { return std::move(*error_); }

private:
    union {
        T value_;
    };
    Error* error_ = nullptr;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const& { return error_; }
    Error&& error() && { return std::move(error_); }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace brask::scheme
