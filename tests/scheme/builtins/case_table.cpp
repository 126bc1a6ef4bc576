#include "case_table.h"

#include <gtest/gtest.h>

namespace brask::scheme::testing {

std::string outcome(Interpreter& interp, std::string_view source) {
    EvalResult result = interp.eval_string(source);
    if (!result) return "error: " + result.error().message;
    return result->to_text(true);
}

void expect_cases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // A loader that knows no script, for the cases that reach it.
        Interpreter interp{[](std::string_view) { return std::optional<std::string>(); }};
        EXPECT_EQ(outcome(interp, c.source), c.expected) << "source: " << c.source;
    }
}

} // namespace brask::scheme::testing
