// The display and write forms of values.
#include <string>

#include "scheme/builtin.h"
#include "scheme/closure.h"
#include "scheme/native_stack.h"
#include "scheme/number_text.h"
#include "scheme/value.h"

namespace brask::scheme {

namespace {

// Declared ahead because print_value and print_nested call each other.
void print_value(std::string& out, const Value& v, bool write);

// Cars and vector elements nest; deep nesting continues on a new stack segment.
void print_nested(std::string& out, const Value& v, bool write) {
    // Atoms print without the stack check; only pairs and vectors can nest further, so only they
    // go through with_stack.
    if (!v.is_pair() && v.kind() != Value::Vector) {
        print_value(out, v, write);
        return;
    }
    with_stack([&] { print_value(out, v, write); });
}

// Write form wraps the text in double quotes and escapes newline, quote and backslash; every other
// byte, tab included, is copied as is. Display form copies the text unchanged.
void print_string(std::string& out, const std::string& text, bool write) {
    if (!write) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    out += '"';
}

void print_value(std::string& out, const Value& v, bool write) {
    switch (v.kind()) {
    case Value::Nil: out += "()"; break;
    case Value::Boolean: out += v.as_bool() ? "#t" : "#f"; break;
    case Value::Integer: append_integer(out, v.as_integer()); break;
    case Value::Float: append_float(out, v.as_float()); break;
    case Value::String: print_string(out, v.as_string(), write); break;
    // Symbol names are printed verbatim in both forms, with no escaping.
    case Value::Symbol: out += symbol_name(v.as_symbol()); break;
    case Value::Pair: {
        out += '(';
        print_nested(out, v.as_pair().car, write);
        const Value* rest = &v.as_pair().cdr;
        // Along the cdrs in a loop, so long lists do not nest.
        while (rest->is_pair()) {
            out += ' ';
            print_nested(out, rest->as_pair().car, write);
            rest = &rest->as_pair().cdr;
        }
        // A non-nil end of the cdr chain marks an improper list, printed as (1 2 . 3).
        if (!rest->is_nil()) {
            out += " . ";
            print_nested(out, *rest, write);
        }
        out += ')';
        break;
    }
    case Value::Vector: {
        out += "#(";
        bool first = true;
        for (const Value& item : v.as_vector()) {
            if (!first) out += ' ';
            first = false;
            print_nested(out, item, write);
        }
        out += ')';
        break;
    }
    case Value::Procedure:
        out += "#<procedure ";
        // An unnamed closure still prints the space before the closing bracket: #<procedure >.
        if (v.as_closure().name) out += symbol_name(*v.as_closure().name);
        out += '>';
        break;
    case Value::Primitive:
        out += "#<primitive ";
        out += v.as_builtin().name;
        out += '>';
        break;
    case Value::HashTable: out += "#<hash-table>"; break;
    // Multiple values print separated by spaces with no brackets, and an unspecified value prints
    // nothing.
    case Value::Values: {
        bool first = true;
        for (const Value& item : v.as_values()) {
            if (!first) out += ' ';
            first = false;
            print_nested(out, item, write);
        }
        break;
    }
    case Value::Unspecified: break;
    }
}

}  // namespace

// Top-level printing goes through print_nested too, so a deep value is checked against the stack
// from its first level.
void Value::print(std::string& out, bool write) const { print_nested(out, *this, write); }

std::string Value::to_text(bool write) const {
    std::string out;
    print(out, write);
    return out;
}

}  // namespace brask::scheme
