// Hash tables keyed by write forms; display, write and newline gated by BRASK_SCHEME_DEBUG; format.
#include "../scheme_test_support.h"
#include "scheme/builtins/output_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace brask::scheme::test {
namespace {

// Keys match by their printed write form, not by identity or numeric value: a list never finds a
// vector entry, 1 never finds 1.0 or (1 2.0), the symbol made from "1" finds the entry stored
// under the integer 1 because both write as 1, and the string "a" misses the symbol a because only
// the string is written in quotes.
TEST(HashTableBuiltins, KeysAreWriteForms) {
    // The key's form is taken when the entry is set, so after set-car! turns k into (2) the lookup
    // with k misses while a fresh '(1) hits; a second set on the same key replaces the value, and
    // a missing key gives #f unless a default is passed.
    expect_cases({
        {"(define h (make-hash-table)) (hash-set! h '(1 2) 'found) (hash-ref h (list 1 2))", "found"},
        {"(define h (make-hash-table 10)) (hash-set! h (list 1 2) 'v) (list (hash-ref h #(1 2)) (hash-ref h '(1 2.0)))",
         "(#f #f)"},
        {"(define h (make-hash-table)) (hash-set! h 1 'int) (list (hash-ref h 1.0) (hash-ref h (string->symbol \"1\")) (hash-ref h 1))",
         "(#f int int)"},
        {"(define h (make-hash-table)) (hash-set! h \"a\" 1) (list (hash-ref h 'a) (hash-ref h \"a\"))", "(#f 1)"},
        {"(define h (make-hash-table)) (define k (list 1)) (hash-set! h k 'v) (set-car! k 2)"
         " (list (hash-ref h k) (hash-ref h '(1)))",
         "(#f v)"},
        {"(hash-ref (make-hash-table) 'missing)", "#f"},
        {"(hash-ref (make-hash-table) 'missing 'default)", "default"},
        {"(define h (make-hash-table)) (hash-set! h 'k 1) (hash-set! h 'k 2) (hash-ref h 'k 0)", "2"},
        {"(define h (make-hash-table)) (define g h) (hash-set! h 'k 1) (hash-ref g 'k)", "1"},
        {"(hash-ref '(1) 'k)", "error: expected hash table, got (1)"},
        {"(hash-set! \"t\" 'k 1)", "error: expected hash table, got \"t\""},
        {"(make-hash-table)", "#<hash-table>"},
    });
}

// Collects everything the output builtins print and restores standard error afterwards.
class OutputBuiltins : public ::testing::Test {
protected:
    // Every piece printed by the output builtins is appended to printed, and the debug variable is
    // cleared so each test starts with output switched off whatever the surrounding environment
    // held.
    void SetUp() override {
        set_output_sink([this](std::string_view text) { printed += text; });
        unsetenv("BRASK_SCHEME_DEBUG");
    }
    void TearDown() override {
        // Installing an empty function drops the lambda that captures this fixture, so nothing
        // calls into printed once the fixture is gone.
        set_output_sink({});
        unsetenv("BRASK_SCHEME_DEBUG");
    }

    std::string printed;
};

TEST_F(OutputBuiltins, DisplayWriteNewlineNeedTheDebugVariable) {
    Interpreter interp;
    // With the variable unset, display, write and newline still return a value, one that prints as
    // nothing, so the three-element list shows as two separators between empty items and the sink
    // stays empty.
    EXPECT_EQ(run(interp, "(list (display \"a\") (write 'b) (newline))"), "(  )");
    EXPECT_EQ(printed, "");
    // An empty value is enough to switch output on.
    setenv("BRASK_SCHEME_DEBUG", "", 1);
    EXPECT_EQ(run(interp, "(display \"a\\\"b\") (write \"c\" 'port) (display '(1 \"x\")) (newline)"), "");
    // The sink receives each piece in call order as one string; display prints strings without
    // quotes or escapes, also inside a list, and write accepts a second argument.
    EXPECT_EQ(printed, "a\"bc(1 x)\n");
    // The variable is looked up again on each call: the same interpreter stops printing as soon as
    // it is cleared.
    unsetenv("BRASK_SCHEME_DEBUG");
    EXPECT_EQ(run(interp, "(display 1)"), "");
    EXPECT_EQ(printed, "a\"bc(1 x)\n");
}

// With #f as destination format returns its text; ~a displays and ~s writes, capitals behave the
// same, ~d accepts even a symbol, ~~ gives a tilde and ~% a newline, and extra arguments are
// ignored. An unknown directive is reported with the whole UTF-8 character after the tilde, or a
// space when the tilde ends the string.
TEST_F(OutputBuiltins, FormatBuildsText) {
    expect_cases({
        {"(format #f \"~a-~s\" \"x\" \"y\")", "\"x-\\\"y\\\"\""},
        {"(format #f \"~A ~S ~d ~D\" 'a \"b\" 'c 4)", "\"a \\\"b\\\" c 4\""},
        {"(format #f \"100~~~%\")", "\"100~\\n\""},
        {"(format #f \"~a\" '(1 \"x\"))", "\"(1 x)\""},
        {"(format #f \"plain\" 1 2)", "\"plain\""},
        {"(format #f \"\")", "\"\""},
        {"(format #f \"abc~\")", "error: format: unsupported directive ~ "},
        {"(format #f \"~x\")", "error: format: unsupported directive ~x"},
        {"(format #f \"~\xC3\xA9!\")", "error: format: unsupported directive ~\xC3\xA9"},
        {"(format #f \"~a ~a\" 1)", "error: format: too few arguments"},
        {"(format #f 'x)", "error: format: expected string, got x"},
    });
    // No case above used a printing destination, so nothing reached the sink.
    EXPECT_EQ(printed, "");
}

// A destination of #t or of any other value such as a symbol prints even though SetUp left the
// debug variable unset.
TEST_F(OutputBuiltins, FormatToADestinationAlwaysPrints) {
    Interpreter interp;
    EXPECT_EQ(run(interp, "(format #t \"n=~a~%\" 5)"), "");
    EXPECT_EQ(run(interp, "(format 'port \"x\")"), "");
    EXPECT_EQ(printed, "n=5\nx");
    // The failing call prints nothing, not even the "ok 1 " before the bad directive, so the text
    // is built in full before any of it is sent.
    EXPECT_EQ(run(interp, "(format #t \"ok ~a ~q\" 1)"), "error: format: unsupported directive ~q");
    EXPECT_EQ(printed, "n=5\nx");
}

} // namespace
} // namespace brask::scheme::test
