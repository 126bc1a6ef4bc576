/*
 * Checks load and eval_string; a fixture's loader serves scripts from a map and counts its calls.
 * A whole script is read before any form runs, so a read error defines nothing, while an
 * evaluation error stops at its own form and keeps what came before. Nested loads chain the
 * scripts' names in the message.
 */
#include <gtest/gtest.h>

#include <map>

#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

using test::run;

// An interpreter whose loader serves the scripts in texts and counts its calls.
class Load : public ::testing::Test {
protected:
    // std::less<> lets find take the loader's string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> texts;
    int calls = 0;
    // Declared after texts and calls, so both exist before this lambda, which captures this, can
    // run.
    Interpreter interp{[this](std::string_view name) -> std::optional<std::string> {
        ++calls;
        auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }};
};

TEST_F(Load, UnknownScript) {
    // The loader returns nothing, so load fails after exactly one call; an interpreter built with
    // no loader gives the same message.
    EXPECT_EQ(interp.load("klondike").error().message, "cannot find klondike");
    EXPECT_EQ(calls, 1);
    Interpreter without_loader;
    EXPECT_EQ(without_loader.load("x.scm").error().message, "cannot find x.scm");
}

TEST_F(Load, ReadErrorDefinesNothing) {
    texts["bad.scm"] = "(define a 1)\n(define b 2)\n(define c";
    EXPECT_EQ(interp.load("bad.scm").error().message, "bad.scm:3: unterminated list");
    EXPECT_FALSE(interp.global_value("a"));
}

TEST_F(Load, EvaluationErrorKeepsEarlierDefinitions) {
    texts["third.scm"] = "(define a 1)\n(define b 2)\n(display-board)\n(define c 3)";
    // Evaluation errors carry the script name but no line number, unlike read errors.
    EXPECT_EQ(interp.load("third.scm").error().message, "third.scm: Unbound variable: display-board");
    EXPECT_TRUE(interp.global_value("b"));
    EXPECT_FALSE(interp.global_value("c"));
    EXPECT_EQ(interp.depth, 0u);
}

TEST_F(Load, NestedLoadsNestPrefixesAndDefineGlobally) {
    texts["outer.scm"] = "(define (go) (load \"inner.scm\")) (go) (inner-defined)";
    texts["inner.scm"] = "(define (inner-defined) 'yes)";
    texts["broken-outer.scm"] = "(load \"broken-inner.scm\")";
    texts["broken-inner.scm"] = "(car 5)";
    // The load inside go still defines inner-defined globally, so outer.scm can call it after go
    // returns.
    EXPECT_TRUE(interp.load("outer.scm"));
    EXPECT_EQ(run(interp, "(inner-defined)"), "yes");
    EXPECT_EQ(interp.load("broken-outer.scm").error().message,
              "broken-outer.scm: broken-inner.scm: car: wrong type argument 5");
}

TEST_F(Load, LoadingTwiceRunsTwice) {
    texts["set.scm"] = "(define level 1)";
    ASSERT_TRUE(interp.load("set.scm"));
    EXPECT_EQ(run(interp, "(set! level 5) level"), "5");
    // Nothing is cached: the loader is asked again and the define runs again, resetting level.
    ASSERT_TRUE(interp.load("set.scm"));
    EXPECT_EQ(run(interp, "level"), "1");
    EXPECT_EQ(calls, 2);
}

TEST(EvalString, ValueOfTheLastForm) {
    Interpreter interp;
    EXPECT_EQ(run(interp, ""), "");
    EXPECT_EQ(interp.eval_string("; only\n#| comments |#")->kind(), Value::Unspecified);
    EXPECT_EQ(run(interp, "1 2 3"), "3");
    EXPECT_EQ(run(interp, "(car 1)"), "error: car: wrong type argument 1");
    // Read errors in text run this way name it <eval>.
    EXPECT_EQ(run(interp, "(car"), "error: <eval>:1: unterminated list");
}

}  // namespace
}  // namespace brask::scheme
