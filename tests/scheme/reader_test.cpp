/*
 * Checks the Scheme reader through Reader::read_all and parse_number. The read helper turns a
 * whole text into its data in write form joined by " | ", or into the error message, so accepted
 * and rejected texts are both table rows that compare two strings. Rejected rows check that errors
 * carry the source name given to read_all and the line where reading failed. Other tests pin which
 * tokens fall back to symbols, which numeric kind a literal gets, and that very deep nesting
 * survives reading, printing, comparing and copying.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scheme/reader.h"
#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

using test::Case;

// All data of the text in write form, separated by " | ", or the error.
std::string read(std::string_view text) {
    // "f.scm" is the source name, and every rejected-text expectation starts with it followed by
    // the line number.
    auto data = Reader::read_all(text, "f.scm");
    // On failure the message replaces all output, so data read before the bad spot are dropped, as
    // with "(define x 1)\n(oops".
    if (!data) return data.error().message;
    std::string out;
    for (const Value& v : *data) {
        // The separator goes only between data, so empty or comment-only text yields "" and a
        // single datum has none.
        if (!out.empty()) out += " | ";
        // Writing with true quotes strings, and the cases show characters coming out as
        // one-character strings.
        v.print(out, true);
    }
    return out;
}

TEST(Reader, AcceptedTexts) {
    // Numeric rules: a ratio that divides exactly stays an integer (4/2 gives 2) and otherwise
    // becomes a float (-6/4 gives -1.5). 9223372036854775808, one past the largest 64-bit integer,
    // becomes a float written 9223372036854776000, and out-of-range exponents become inf, -inf or
    // 0.0. "( . x)" reads as plain x.
    const Case cases[] = {
        {"1.", "1.0"},
        {".5", "0.5"},
        {"1e3", "1000.0"},
        {"-0", "0"},
        {"+5", "5"},
        {"1/2", "0.5"},
        {"4/2", "2"},
        {"-6/4", "-1.5"},
        {"+inf -inf +nan", "inf | -inf | NaN"},
        {"+nan(1)", "NaN | (1)"},
        {"1e400 -1e400 1e-400", "inf | -inf | 0.0"},
        {"9223372036854775807 -9223372036854775808", "9223372036854775807 | -9223372036854775808"},
        {"9223372036854775808", "9223372036854776000"},
        {"-9223372036854775808/-1", "9223372036854776000"},
        {"(a . b)", "(a . b)"},
        {"( . x)", "x"},
        {"(a .)", "(a .)"},
        {"(a .(b))", "(a b)"},
        {"(a . b ; tail\n)", "(a . b)"},
        {"[a b]", "(a b)"},
        {"[a (b [c])]", "(a (b (c)))"},
        {"#\\a #\\space #\\x41 #\\( #\\tab #\\newline", "\"a\" | \" \" | \"x\" | \"(\" | \"\t\" | \"\\n\""},
        {"#\\é", "\"é\""},
        {"#(1 (2) x)", "#(1 (2) x)"},
        {"#()", "#()"},
        {"\"\\\n    a\"", "\"a\""},
        {"\"a\\qb\"", "\"aqb\""},
        {"\"t\\tn\\n\\\"\\\\\"", "\"t\tn\\n\\\"\\\\\""},
        {"#| a #| nested |# still comment |# 5", "5"},
        {"#;(1 2) 3", "3"},
        {"#; #;1 2 3", "3"},
        {"; line\n4 ; more", "4"},
        {"'x", "(quote x)"},
        {"' x", "(quote x)"},
        {"`(a ,b ,@c)", "(quasiquote (a (unquote b) (unquote-splicing c)))"},
        {"#t #true #f #false", "#t | #t | #f | #f"},
        {"a`b,c#d{}|", "a`b,c#d{}|"},
        {"Hello héllo", "Hello | héllo"},
        {"", ""},
        {"  ; only a comment", ""},
    };
    // Streaming the input names the failing row, since several rows share one expected text.
    for (const Case& c : cases) EXPECT_EQ(read(c.input), c.expected) << c.input;
}

// Each token, read alone, must come back as exactly one symbol spelled byte for byte as written.
// This includes tokens that look numeric but fail parse_number, such as 1/0 with its zero
// denominator or 1e with no exponent digits.
TEST(Reader, TokensThatAreSymbols) {
    for (const char* token : {"1/0", "a/b", "/", "+", "-", ".", "...", "1+", "12abc", "inf", "nan", "1e",
                              "1e+", "--1", "1/2/3", "+/2", "\xff\xfe"}) {
        auto data = Reader::read_all(token, "f.scm");
        ASSERT_TRUE(data) << token;
        ASSERT_EQ(data->size(), 1u) << token;
        EXPECT_EQ((*data)[0].kind(), Value::Symbol) << token;
        EXPECT_EQ(symbol_name((*data)[0].as_symbol()), token);
    }
}

TEST(Reader, NumberKinds) {
    auto number = [](std::string_view text) { return parse_number(text); };
    // "-0" stays an integer, while "-0.0" below is a float that keeps its sign bit.
    EXPECT_EQ(number("-0")->kind(), Value::Integer);
    EXPECT_EQ(number("1.")->kind(), Value::Float);
    EXPECT_EQ(number("4/2")->kind(), Value::Integer);
    // 2^63 does not fit a signed 64-bit integer, so the literal becomes a float holding
    // 9223372036854775808.0 exactly.
    EXPECT_EQ(number("9223372036854775808")->as_float(), 9223372036854775808.0);
    EXPECT_EQ(number("-9223372036854775808")->as_integer(), INT64_MIN);
    // INT64_MIN divided by -1 would overflow the integer range, so the ratio comes out as the
    // float 2^63.
    EXPECT_EQ(number("-9223372036854775808/-1")->as_float(), 9223372036854775808.0);
    EXPECT_TRUE(std::signbit(number("-0.0")->as_float()));
    // A null result here is what lets read_all keep "1/0" as a symbol; empty text and a hex prefix
    // are not numbers either.
    EXPECT_FALSE(number("1/0"));
    EXPECT_FALSE(number(""));
    EXPECT_FALSE(number("0x10"));
}

TEST(Reader, RejectedTextsNameSourceAndLine) {
    const Case cases[] = {
        {"(a b . c d)", "f.scm:1: expected ')' after dotted tail"},
        {"(a . b", "f.scm:1: expected ')' after dotted tail"},
        {"(a .", "f.scm:1: unexpected end of input"},
        {"(a b]", "f.scm:1: unexpected ')'"},
        {"[a b)", "f.scm:1: unexpected ')'"},
        {")", "f.scm:1: unexpected ')'"},
        {"#(1 . 2)", "f.scm:1: bad vector literal"},
        {"#x1F", "f.scm:1: unknown syntax #x1F"},
        {"#T", "f.scm:1: unknown syntax #T"},
        {"# a", "f.scm:1: unknown syntax #"},
        {"\"abc", "f.scm:1: unterminated string"},
        {"\"abc\\", "f.scm:1: bad escape"},
        {"\"\xff\"", "f.scm:1: invalid UTF-8 in string"},
        {"\"\xed\xa0\x80\"", "f.scm:1: invalid UTF-8 in string"},
        {"#| x |", "f.scm:1: unterminated block comment"},
        {"#\\", "f.scm:1: bad character"},
        {"(1 2", "f.scm:1: unterminated list"},
        {"'", "f.scm:1: unexpected end of input"},
        {"#;", "f.scm:1: unexpected end of input"},
        {"1\n2\n(3 . 4 5)", "f.scm:3: expected ')' after dotted tail"},
        {"\"a\nb\nc", "f.scm:3: unterminated string"},
        {"(define x 1)\n(oops", "f.scm:2: unterminated list"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.input), c.expected) << c.input;
}

// When the input ends right after a character literal's single byte, the reader returns that byte
// as the character's string instead of failing.
TEST(Reader, CutOffCharacterAtTheEndStopsCleanly) {
    auto data = Reader::read_all("#\\\xc3", "f.scm");
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)[0].as_string(), "\xc3");
}

// Nesting far deeper than the thread's stack would hold without fresh segments.
TEST(Reader, DeeplyNestedTextReadsPrintsComparesAndFrees) {
    constexpr std::size_t depth = 50000;
    // The text is 50000 opening parentheses, one symbol, then 50000 closing ones. With no
    // whitespace the write form equals the input, which the print check relies on.
    std::string text(depth, '(');
    text += "x";
    text.append(depth, ')');
    auto first = Reader::read_all(text, "deep.scm");
    auto second = Reader::read_all(text, "deep.scm");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ((*first)[0].to_text(true), text);
    // Two separate reads give distinct structures, so is_equal has to walk all 50000 levels.
    EXPECT_TRUE((*first)[0].is_equal((*second)[0]));
    // deep_copy rebuilds every level, and destroying both reads and the copy at scope end
    // exercises freeing at this depth.
    Value copy = (*first)[0].deep_copy();
    EXPECT_TRUE(copy.is_equal((*first)[0]));
}

}  // namespace
}  // namespace brask::scheme
