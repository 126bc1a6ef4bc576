// Runs tables of Scheme source texts against the write form of their last value or their error text.
#pragma once

#include "scheme/interpreter.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace brask::scheme::testing {

struct Case {
    std::string_view source;
    // The write form of the value of the last form, or "error: " followed by the error text.
    std::string_view expected;
};

// Evaluates the source in the interpreter and describes the outcome as Case::expected does.
std::string outcome(Interpreter& interp, std::string_view source);

// Runs every case in a fresh interpreter and reports each mismatch with its source.
void expect_cases(std::initializer_list<Case> cases);

} // namespace brask::scheme::testing
