// A small message builder: fills the "{}" places of a template in order. Values show in write form,
// texts as they are, integers in decimal.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "scheme/number_text.h"
#include "scheme/value.h"

namespace brask::scheme {

class MessageArg {
public:
    MessageArg(const Value& v) : value_(&v) {}
    MessageArg(std::string_view text) : text_(text) {}
    MessageArg(const char* text) : text_(text) {}
    MessageArg(const std::string& text) : text_(text) {}
    template <std::integral T>
    MessageArg(T number) : number_(static_cast<std::int64_t>(number)), is_number_(true) {}

    void write(std::string& out) const {
        if (value_) value_->fmt(out);
        else if (is_number_) append_integer(out, number_);
        else out += text_;
    }

private:
    const Value* value_ = nullptr;
    std::string_view text_;
    std::int64_t number_ = 0;
    bool is_number_ = false;
};

std::string make_message(std::string_view pattern, std::initializer_list<MessageArg> args);

// An error value with the filled template.
inline Error make_error(std::string_view pattern, std::initializer_list<MessageArg> args = {}) {
    return Error{make_message(pattern, args)};
}

}  // namespace brask::scheme
