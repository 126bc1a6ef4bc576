// Helpers for the interpreter tests: evaluate a text and show its result or error as one text, and run
// tables of such texts.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "scheme/interpreter.h"

namespace brask::scheme::test {

// The write form of the value of the last form, or "error: " and the message.
inline std::string run(Interpreter& interp, std::string_view text) {
    EvalResult r = interp.eval_string(text);
    if (!r) return "error: " + r.error().message;
    return r->to_text(true);
}

inline std::string run(std::string_view text) {
    Interpreter interp;
    return run(interp, text);
}

struct Case {
    std::string input;
    std::string expected;
};

// Runs every case in a fresh interpreter and reports each mismatch with its input.
inline void expect_cases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(run(c.input), c.expected) << c.input;
}

}  // namespace brask::scheme::test
