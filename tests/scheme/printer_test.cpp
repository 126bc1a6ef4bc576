/*
 * Tests how values turn into text: to_text(false) gives the display form and to_text(true) the
 * write form, which quotes and escapes strings. The cases cover atoms, lists, vectors, multiple
 * values, floats and procedures, and a list long enough that printing it must not nest once per
 * pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

// One value with the text expected from display and from write.
struct PrintCase {
    Value value;
    const char* display;
    const char* write;
};

TEST(Printer, DisplayAndWriteForms) {
    // Write escapes a quote, a backslash and a newline in strings but leaves tab and carriage
    // return raw; symbols print bare even with a space; from_vec makes a list and new_vector a
    // vector; empty values and unspecified print as nothing.
    const PrintCase cases[] = {
        {Value::nil(), "()", "()"},
        {Value::from_bool(true), "#t", "#t"},
        {Value::from_bool(false), "#f", "#f"},
        {Value::from_integer(-42), "-42", "-42"},
        {Value::from_integer(INT64_MIN), "-9223372036854775808", "-9223372036854775808"},
        {Value::new_string("a\"b\\\n"), "a\"b\\\n", "\"a\\\"b\\\\\\n\""},
        {Value::new_string("tab\there\r"), "tab\there\r", "\"tab\there\r\""},
        {Value::new_symbol("with space"), "with space", "with space"},
        {Value::from_vec({Value::from_integer(1), Value::new_vector({}), Value::new_string("s")}), "(1 #() s)",
         "(1 #() \"s\")"},
        {Value::from_vec({Value::cons(Value::from_integer(1), Value::from_integer(2))}), "((1 . 2))", "((1 . 2))"},
        {Value::cons(Value::from_integer(1), Value::cons(Value::from_integer(2), Value::from_integer(3))), "(1 2 . 3)",
         "(1 2 . 3)"},
        {Value::new_vector({Value::from_integer(1), Value::new_string("a")}), "#(1 a)", "#(1 \"a\")"},
        {Value::new_hash_table(), "#<hash-table>", "#<hash-table>"},
        {Value::new_values({Value::from_integer(1), Value::new_string("b")}), "1 b", "1 \"b\""},
        {Value::new_values({}), "", ""},
        {Value::unspecified(), "", ""},
    };
    for (const PrintCase& c : cases) {
        EXPECT_EQ(c.value.to_text(false), c.display);
        EXPECT_EQ(c.value.to_text(true), c.write);
    }
}

TEST(Printer, Floats) {
    // Floats keep the shortest digits that round-trip, as 0.1 + 0.2 shows; integral ones get .0 up
    // to 1e14 but none from 1e15, where digits past the shortest are zeros; small ones print
    // positionally, not in exponent form.
    const std::pair<double, const char*> cases[] = {
        {3.0, "3.0"},
        {-2.0, "-2.0"},
        {-0.0, "-0.0"},
        {2.5, "2.5"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {1e14, "100000000000000.0"},
        {1e15, "1000000000000000"},
        {-1e15, "-1000000000000000"},
        {9223372036854775808.0, "9223372036854776000"},
        {1e23, "100000000000000000000000"},
        {1234567890123456.5, "1234567890123456.5"},
        {123.456, "123.456"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    // Streaming the text names the failing case in the report.
    for (auto [value, text] : cases) EXPECT_EQ(Value::from_float(value).to_text(true), text) << text;
}

TEST(Printer, ProceduresAndPrimitives) {
    Interpreter interp;
    // An anonymous lambda prints an empty name after the space.
    EXPECT_EQ(test::run(interp, "(lambda (x) x)"), "#<procedure >");
    EXPECT_EQ(test::run(interp, "(define (f) 1) f"), "#<procedure f>");
    EXPECT_EQ(test::run(interp, "car"), "#<primitive car>");
    EXPECT_EQ(test::run(interp, "eqv?"), "#<primitive eqv?>");
    // A nested quote prints in full, not abbreviated.
    EXPECT_EQ(test::run(interp, "''x"), "(quote x)");
}

TEST(Printer, LongListsPrintWithoutNesting) {
    std::vector<Value> items(200000, Value::from_integer(7));
    std::string text = Value::from_vec(std::move(items)).to_text(false);
    // 200000 one-digit items, 199999 separating spaces and two parentheses make 400001 characters.
    EXPECT_EQ(text.size(), 2 * 200000 + 1u);
}

}  // namespace
}  // namespace brask::scheme
