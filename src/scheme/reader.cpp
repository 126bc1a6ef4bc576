/*
 * Turns source text into values: Reader walks text_ by the index pos_, skip_atmosphere drops
 * whitespace and comments, and read_datum dispatches on the next character to a string, hash
 * syntax, a list, a quote prefix or an atom. Atoms become numbers when parse_number accepts them
 * and symbols otherwise. read_all collects the top-level data or stops at the first error, which
 * error_at labels with source and line.
 */
#include "scheme/reader.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "scheme/builtins/utf8_text.h"
#include "scheme/message.h"
#include "scheme/native_stack.h"

namespace brask::scheme {

namespace {

bool is_whitespace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// Tokens end at these characters; backquote and comma are not among them, so a,b reads as one
// symbol.
bool is_delimiter(char c) {
    return is_whitespace(c) || c == '"' || c == '\'' || c == '(' || c == ')' || c == ';' || c == '[' || c == ']';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_alnum(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The byte length of the character starting with this byte; bytes that start no UTF-8 character count
// as one, so they pass through.
std::size_t utf8_length(unsigned char c) {
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start characters of 2, 3 and 4 bytes.
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

// Optional sign and digits only, fitting 64 bits.
std::optional<std::int64_t> parse_integer(std::string_view text) {
    // "+12" gives 12, "-" and "12a" give nothing, and "9223372036854775808" overflows so
    // from_chars fails, after which parse_number reads it as a float.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!is_digit(c)) return std::nullopt;
    // from_chars takes a leading minus but not a plus.
    std::string_view parse = text.front() == '+' ? text.substr(1) : text;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(parse.data(), parse.data() + parse.size(), value);
    if (ec != std::errc() || end != parse.data() + parse.size()) return std::nullopt;
    return value;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

// The decimal float grammar: sign, digits with at most one point (at least one digit), optional
// exponent; or after the sign inf, infinity or nan in any case.
std::optional<double> parse_float(std::string_view text) {
    // The grammar is checked by hand, then from_chars converts; the sign is removed first and
    // reapplied last, so "-0.0" keeps its negative zero.
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // From parse_number these are reached only with a sign in front: "+inf" and "-NaN" read as
    // floats, while "inf" stays a symbol.
    if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (equals_ignoring_case(body, "nan"))
        return negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();

    std::size_t i = 0;
    int digits = 0;
    bool point = false;
    // The decimal position of the leading nonzero digit, to tell overflow from underflow.
    long long magnitude = 0;
    bool seen_nonzero = false;
    for (; i < body.size(); ++i) {
        char c = body[i];
        if (is_digit(c)) {
            ++digits;
            if (!seen_nonzero && c != '0') {
                seen_nonzero = true;
                magnitude = 0;
            }
            if (seen_nonzero && !point) ++magnitude;
            if (!seen_nonzero && point) --magnitude;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // At least one digit is required, so ".", "+." and "-e5" are rejected.
    if (digits == 0) return std::nullopt;
    long long exponent = 0;
    if (i < body.size()) {
        if (body[i] != 'e' && body[i] != 'E') return std::nullopt;
        ++i;
        bool exp_negative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            exp_negative = body[i] == '-';
            ++i;
        }
        if (i >= body.size()) return std::nullopt;
        for (; i < body.size(); ++i) {
            if (!is_digit(body[i])) return std::nullopt;
            // The exponent stops growing once it reaches 100000000, so a very long exponent cannot
            // overflow; it only has to decide between infinity and zero.
            if (exponent < 100000000) exponent = exponent * 10 + (body[i] - '0');
        }
        if (exp_negative) exponent = -exponent;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // Out of the double range, the result is infinity when magnitude plus exponent is positive and
    // zero otherwise: "1e400" gives 1+400 and infinity, "1e-400" gives 1-400 and 0.0.
    if (ec == std::errc::result_out_of_range) {
        value = seen_nonzero && magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

// Tried in order: integer, ratio, float. An exact ratio becomes an integer and any other a float:
// "6/3" is 2, "1/2" is 0.5, while "1/0" and "a/b" are no number and read as symbols.
std::optional<Value> parse_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (auto i = parse_integer(text)) return Value::from_integer(*i);
    if (auto slash = text.find('/'); slash != std::string_view::npos) {
        auto num = parse_integer(text.substr(0, slash));
        auto den = parse_integer(text.substr(slash + 1));
        if (!num || !den || *den == 0) return std::nullopt;
        // The one quotient outside the integer range is 2 to the power 63, as a float.
        if (*num == std::numeric_limits<std::int64_t>::min() && *den == -1) return Value::from_float(9223372036854775808.0);
        if (*num % *den == 0) return Value::from_integer(*num / *den);
        return Value::from_float(static_cast<double>(*num) / static_cast<double>(*den));
    }
    char first = text.front();
    // Only a token starting with a digit, or with a sign or point and more after it, is tried as a
    // float, so a lone "+", "-" or "." stays a symbol.
    if (is_digit(first) || (text.size() > 1 && (first == '+' || first == '-' || first == '.'))) {
        if (auto f = parse_float(text)) return Value::from_float(*f);
    }
    return std::nullopt;
}

// The line is one plus the newlines before position, giving messages such as source:3:
// unterminated list.
Error Reader::error_at(std::size_t position, std::string_view message) const {
    std::size_t line = 1;
    for (std::size_t i = 0; i < position && i < text_.size(); ++i)
        if (text_[i] == '\n') ++line;
    return make_error("{}:{}: {}", {source_, line, message});
}

// Atmosphere is skipped before each datum, so trailing comments and whitespace end the text
// cleanly; an empty text yields no data.
Result<std::vector<Value>> Reader::read_all(std::string_view text, std::string_view source_name) {
    Reader reader(text, source_name);
    std::vector<Value> data;
    for (;;) {
        if (auto skipped = reader.skip_atmosphere(); !skipped) return std::move(skipped).error();
        if (reader.at_end()) return data;
        auto datum = reader.read_datum();
        if (!datum) return std::move(datum).error();
        data.push_back(std::move(datum).value());
    }
}

// Stops at the first character that is not whitespace or a comment. A #; comment reads its datum
// fully and discards it, so a syntax error inside still fails the read.
Result<void> Reader::skip_atmosphere() {
    while (!at_end()) {
        char c = text_[pos_];
        if (is_whitespace(c)) {
            ++pos_;
        } else if (c == ';') {
            while (!at_end() && text_[pos_] != '\n') ++pos_;
        } else if (c == '#' && pos_ + 1 < text_.size() && text_[pos_ + 1] == ';') {
            pos_ += 2;
            auto skipped = read_datum();
            if (!skipped) return std::move(skipped).error();
        } else if (c == '#' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '|') {
            pos_ += 2;
            // Block comments nest: "#| a #| b |# c |#" reaches depth 2 and returns to 0 only at
            // the last |#.
            std::size_t depth = 1;
            while (depth > 0) {
                // Fewer than two characters left means no closer can follow, so the rest of the
                // text is consumed and the error placed at its end.
                if (pos_ + 1 >= text_.size()) {
                    pos_ = text_.size();
                    return error_at(pos_, "unterminated block comment");
                }
                if (text_[pos_] == '#' && text_[pos_ + 1] == '|') {
                    ++depth;
                    pos_ += 2;
                } else if (text_[pos_] == '|' && text_[pos_ + 1] == '#') {
                    --depth;
                    pos_ += 2;
                } else {
                    ++pos_;
                }
            }
        } else {
            break;
        }
    }
    return {};
}

Result<Value> Reader::read_datum() {
    // Nested lists recurse; deep nesting continues on a new stack segment.
    return with_stack([this] { return read_datum_here(); });
}

Result<Value> Reader::read_datum_here() {
    if (auto skipped = skip_atmosphere(); !skipped) return std::move(skipped).error();
    if (at_end()) return error_at(pos_, "unexpected end of input");
    char c = text_[pos_];
    std::string_view prefix;
    std::size_t prefix_length = 1;
    switch (c) {
    case '"': ++pos_; return read_string();
    case '#': return read_hash();
    case '(': ++pos_; return read_list(')', false);
    case '[': ++pos_; return read_list(']', false);
    case ')':
    case ']': return error_at(pos_, "unexpected ')'");
    // Quote prefixes wrap the next datum: 'x is (quote x), `x is (quasiquote x), ,@x is
    // (unquote-splicing x).
    case '\'': prefix = "quote"; break;
    case '`': prefix = "quasiquote"; break;
    case ',':
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '@') {
            prefix = "unquote-splicing";
            prefix_length = 2;
        } else {
            prefix = "unquote";
        }
        break;
    default: return read_atom();
    }
    pos_ += prefix_length;
    auto datum = read_datum();
    if (!datum) return datum;
    return Value::list2(Value::new_symbol(prefix), std::move(datum).value());
}

// Items are collected first, then consed from the last one back onto tail, which a dotted tail
// replaces; with vector set they form a vector instead.
Result<Value> Reader::read_list(char close, bool vector) {
    std::vector<Value> items;
    Value tail;
    for (;;) {
        if (auto skipped = skip_atmosphere(); !skipped) return std::move(skipped).error();
        if (at_end()) return error_at(pos_, "unterminated list");
        char c = text_[pos_];
        // The closer must match the opener: in "(a]" the ']' is not the close character, so it is
        // read as a datum and fails as an unexpected ')'.
        if (c == close) {
            ++pos_;
            break;
        }
        // A dot marks a dotted tail only before whitespace, '(' or the end of text; ".5" and ".b"
        // are read as atoms.
        if (c == '.' && (pos_ + 1 >= text_.size() || is_whitespace(text_[pos_ + 1]) || text_[pos_ + 1] == '(')) {
            ++pos_;
            auto datum = read_datum();
            if (!datum) return datum;
            if (auto skipped = skip_atmosphere(); !skipped) return std::move(skipped).error();
            // Exactly one datum may follow the dot before the closer: "(a . b c)" fails here, and
            // "#(1 . 2)" fails just below.
            if (at_end() || text_[pos_] != close) return error_at(pos_, "expected ')' after dotted tail");
            ++pos_;
            if (vector) return error_at(pos_, "bad vector literal");
            tail = std::move(datum).value();
            break;
        }
        auto datum = read_datum();
        if (!datum) return datum;
        items.push_back(std::move(datum).value());
    }
    if (vector) return Value::new_vector(std::move(items));
    for (auto it = items.rbegin(); it != items.rend(); ++it) tail = Value::cons(std::move(*it), std::move(tail));
    return tail;
}

// Escapes: \t and \n give tab and newline, a backslash before a line break drops the break and the
// next line's leading spaces and tabs, and any other escaped character stands for itself.
Result<Value> Reader::read_string() {
    std::string bytes;
    for (;;) {
        if (at_end()) return error_at(pos_, "unterminated string");
        char c = text_[pos_++];
        if (c == '"') break;
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (at_end()) return error_at(pos_, "bad escape");
        char e = text_[pos_++];
        if (e == 't') {
            bytes += '\t';
        } else if (e == 'n') {
            bytes += '\n';
        } else if (e == '\n') {
            while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        } else {
            bytes += e;
        }
    }
    // UTF-8 is checked once over the finished bytes, with the error placed after the closing
    // quote.
    if (!is_valid_utf8(bytes)) return error_at(pos_, "invalid UTF-8 in string");
    return Value::new_string(bytes);
}

Result<Value> Reader::read_hash() {
    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '(') {
        pos_ += 2;
        return read_list(')', true);
    }
    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\\') {
        pos_ += 2;
        return read_character();
    }
    std::size_t start = pos_;
    std::string_view token = token_at(start);
    pos_ = start + token.size();
    if (token == "#t" || token == "#true") return Value::from_bool(true);
    if (token == "#f" || token == "#false") return Value::from_bool(false);
    return error_at(pos_, make_message("unknown syntax {}", {token}));
}

Result<Value> Reader::read_character() {
    if (at_end()) return error_at(pos_, "bad character");
    std::size_t start = pos_;
    std::size_t length = utf8_length(static_cast<unsigned char>(text_[pos_]));
    // A character cut off by the end of the text takes what is there.
    if (length > text_.size() - pos_) length = text_.size() - pos_;
    pos_ += length;
    while (!at_end() && is_alnum(text_[pos_])) ++pos_;
    std::string_view run = text_.substr(start, pos_ - start);
    if (run == "tab") return Value::new_string("\t");
    if (run == "space") return Value::new_string(" ");
    if (run == "newline") return Value::new_string("\n");
    return Value::new_string(text_.substr(start, length));
}

std::string_view Reader::token_at(std::size_t start) const {
    std::size_t end = start;
    while (end < text_.size() && !is_delimiter(text_[end])) ++end;
    return text_.substr(start, end - start);
}

Result<Value> Reader::read_atom() {
    std::string_view token = token_at(pos_);
    if (token.empty()) return error_at(pos_, "empty token");
    pos_ += token.size();
    // Numbers are tried before symbols, so "12" is an integer and "1+" a symbol.
    if (auto number = parse_number(token)) return std::move(*number);
    return Value::new_symbol(token);
}

}  // namespace brask::scheme
