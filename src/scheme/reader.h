// The reader: Scheme source text to values, with errors that name the source and the line.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "scheme/value.h"

namespace brask::scheme {

class Reader {
public:
    Reader(std::string_view text, std::string_view source_name) : text_(text), source_(source_name) {}

    // Every top-level datum of the text, or the first error.
    static Result<std::vector<Value>> read_all(std::string_view text, std::string_view source_name);

    // The next datum, or an error ("unexpected end of input" at the end of the text).
    Result<Value> read_datum();

private:
    Result<Value> read_datum_here();
    Result<void> skip_atmosphere();
    Result<Value> read_list(char close, bool vector);
    Result<Value> read_string();
    Result<Value> read_hash();
    Result<Value> read_character();
    Result<Value> read_atom();
    std::string_view token_at(std::size_t start) const;
    bool at_end() const { return pos_ >= text_.size(); }
    Error error_at(std::size_t position, std::string_view message) const;

    std::string_view text_;
    std::string_view source_;
    std::size_t pos_ = 0;
};

// The number a token spells: an integer, a rational (integer or float) or a float; nothing otherwise.
std::optional<Value> parse_number(std::string_view text);

}  // namespace brask::scheme
