/*
 * Tests the host procedures a game script calls. Each case runs Scheme text in an interpreter
 * whose host data is a GameHost and compares the written result, or the error message, with the
 * expected text. The cases of a table run in order on one interpreter, so later cases read what
 * earlier ones wrote. After a table, the tests read the GameHost's board and fields directly.
 */
#include "engine/game_host.h"

#include "scheme/interpreter.h"
#include "tests/scheme/scheme_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

using scheme::Value;

// An interpreter with the host functions and a board of ten empty slots, as a game script sees it.
class HostFunctions : public ::testing::Test {
protected:
    // define_host_functions must run before any script text so the names exist. The ten empty
    // slots give valid ids 0 to 9.
    HostFunctions() : interp({}, scheme::HostData::make(GameHost{})) {
        define_host_functions(interp);
        for (int i = 0; i < 10; ++i) host().board.slots.emplace_back();
    }

    // Reaches the GameHost held inside the interpreter, so checks see the board exactly as the
    // script left it.
    GameHost& host() { return game_host(interp); }

    std::string run(const std::string& text) { return scheme::test::run(interp, text); }

    scheme::Interpreter interp;
};

// Non-integer ids select the slot below them: 2.7 writes slot 2, and 0.5 reads slot 0 while
// echoing 0.5. Unknown or non-numeric ids read as '() but fail on write. A card missing its flag
// reads back as #f. A list holding one bad card leaves the slot unchanged, while a non-list
// empties it. add-slot needs the next id, which is 10 here, so a second 10 is refused.
TEST_F(HostFunctions, ReadAndWriteSlots) {
    const std::vector<scheme::test::Case> cases = {
        {"(set-cards-c! 0 '((1 0 #t) (2 0 #f)))", "#t"},
        {"(get-slot 0)", "(0 ((1 0 #t) (2 0 #f)))"},
        {"(get-slot 0.5)", "(0.5 ((1 0 #t) (2 0 #f)))"},
        {"(get-slot 99)", "()"},
        {"(get-slot 'a)", "()"},
        {"(set-cards-c! 10 '())", "error: no slot with id 10"},
        {"(set-cards-c! -1 '())", "error: no slot with id -1"},
        {"(set-cards-c! 2.7 '((3 3)))", "#t"},
        {"(get-slot 2)", "(2 ((3 3 #f)))"},
        {"(set-cards-c! 0 '((1 0 #t) bad))", "error: not a card: bad"},
        {"(get-slot 0)", "(0 ((1 0 #t) (2 0 #f)))"},
        {"(set-cards-c! 2 5)", "#t"},
        {"(get-slot 2)", "(2 ())"},
        {"(set-slot-y-expansion! 1 0.25)", "()"},
        {"(set-slot-x-expansion! 1 2)", "()"},
        {"(set-slot-x-expansion! 1 'a)", "error: set-slot-x-expansion!: not a number"},
        {"(set-slot-y-expansion! 12 'a)", "error: no slot with id 12"},
        {"(add-slot '(10 ((1 1 #t)) (expanded (3 1.5)) tableau))", "()"},
        {"(add-slot '(10 () ()))", "error: add-slot: slot ids must be consecutive, got 10"},
        {"(get-slot 10)", "(10 ((1 1 #t)))"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.input), c.expected) << c.input;

    const Board& board = host().board;
    ASSERT_EQ(board.slots.size(), 11u);
    EXPECT_EQ(board.slots[1].y_expansion, 0.25);
    EXPECT_EQ(board.slots[1].x_expansion, 2.0);
    EXPECT_EQ(board.slots[10].slot_type, SlotType::Tableau);
    EXPECT_EQ(board.slots[0].cards.back(), (Card{true, 0, 1}));

    // reset-surface removes every slot, not only their cards.
    EXPECT_EQ(run("(reset-surface)"), "()");
    EXPECT_TRUE(host().board.slots.empty());
}

// update-score stores the written text of its argument: 12, a string without quotes, and 1.0 with
// its decimal. set-timeout! echoes 2.5 but stores 2. A non-string status message is ignored, so
// the status stays "Stock: 3". For the feature word, -1 and 1e19 both read back as 4294967295, and
// 4294967297 reads back as 1.
TEST_F(HostFunctions, TextsAndNumbers) {
    const std::vector<scheme::test::Case> cases = {
        {"(update-score 12)", "12"},
        {"(set-statusbar-message-c \"Stock: 3\")", "()"},
        {"(set-statusbar-message-c 5)", "()"},
        {"(set-timeout! 2.5)", "2.5"},
        {"(get-timeout)", "2"},
        {"(set-timeout! 'x)", "error: expected integer, got x"},
        {"(click-to-move?)", "#f"},
        {"(undo-set-sensitive #t)", "()"},
        {"(redo-set-sensitive #t)", "()"},
        {"(dealable-set-sensitive #t)", "()"},
        {"(set-feature-word! -1)", "()"},
        {"(get-feature-word)", "4294967295"},
        {"(set-feature-word! 1e19)", "()"},
        {"(get-feature-word)", "4294967295"},
        {"(set-feature-word! 4294967297)", "()"},
        {"(get-feature-word)", "1"},
        {"(get-feature-word 1)", "error: Wrong number of arguments to get-feature-word"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.input), c.expected) << c.input;
    EXPECT_EQ(host().board.status, "Stock: 3");
    EXPECT_EQ(host().board.score, "12");
    run("(update-score \"a b\")");
    EXPECT_EQ(host().board.score, "a b");
    run("(update-score 1.0)");
    EXPECT_EQ(host().board.score, "1.0");
}

// From seed 0, two draws below 52 give 35 and then 0. Every call with an integer argument advances
// the seed by the same fixed step, including limits of 1, 0 and -5, which answer 0. A non-integer
// argument errors and leaves the seed as it was.
TEST_F(HostFunctions, RandomIsSplitMixFromTheSeed) {
    host().seed = 0;
    EXPECT_EQ(run("(quillcove-random 52)"), "35");
    EXPECT_EQ(run("(quillcove-random 52)"), "0");
    std::uint64_t before = host().seed;
    EXPECT_EQ(run("(quillcove-random 1)"), "0");
    EXPECT_EQ(run("(quillcove-random 0)"), "0");
    EXPECT_EQ(run("(quillcove-random -5)"), "0");
    EXPECT_EQ(host().seed, before + 3 * 0x9E3779B97F4A7C15ull);
    before = host().seed;
    EXPECT_EQ(run("(quillcove-random 'x)"), "error: expected integer, got x");
    EXPECT_EQ(host().seed, before);
}

// Droppable and get-options are preset to numbers so the check can tell which slots set-lambda
// writes and which it clears.
TEST_F(HostFunctions, RegisterLambdas) {
    run("(define (f) 1)");
    // Eight arguments fill lambdas 0 to 7 and clear 8 to 10; 11 and 12 stay without their features.
    host().lambdas[lambda_droppable] = Value::from_integer(11);
    host().lambdas[lambda_get_options] = Value::from_integer(8);
    EXPECT_EQ(run("(set-lambda f f f f f f f f)"), "()");
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(host().lambdas[i].kind(), Value::Procedure) << i;
    for (std::size_t i = 8; i <= lambda_timeout; ++i) EXPECT_EQ(host().lambdas[i].kind(), Value::Unspecified) << i;
    EXPECT_EQ(host().lambdas[lambda_droppable].kind(), Value::Integer);

    // With only the dealable feature, the twelfth argument is the dealable lambda.
    run("(set-feature-word! 4)");
    EXPECT_EQ(run("(set-lambda 0 1 2 3 4 5 6 7 8 9 10 12 13)"), "()");
    EXPECT_EQ(host().lambdas[lambda_dealable].as_integer(), 12);
    EXPECT_EQ(host().lambdas[lambda_droppable].as_integer(), 11);
    run("(set-feature-word! 5)");
    run("(set-lambda 0 1 2 3 4 5 6 7 8 9 10 'd 'e)");
    EXPECT_TRUE(host().lambdas[lambda_droppable].is_symbol());
    EXPECT_TRUE(host().lambdas[lambda_dealable].is_symbol());

    EXPECT_EQ(run("(set-lambda! 'timeout f)"), "()");
    EXPECT_EQ(host().lambdas[lambda_timeout].kind(), Value::Procedure);
    // set-lambda! takes only a symbol name, so a string is refused and the message ends with an
    // empty name.
    EXPECT_EQ(run("(set-lambda! \"new-game\" f)"), "error: Unknown lambda name in set-lambda!: ");
    EXPECT_EQ(run("(set-lambda! 'newgame f)"), "error: Unknown lambda name in set-lambda!: newgame");
    EXPECT_EQ(run("(set-lambda f f f f f f f)"), "error: Wrong number of arguments to set-lambda");
}

// Only one delayed call may be pending. A second is refused before its argument is looked at, and
// the first stays queued.
TEST_F(HostFunctions, OneDelayedCallAtATime) {
    EXPECT_EQ(run("(delayed-call (lambda () 1))"), "#t");
    EXPECT_TRUE(host().pending_delayed_call.has_value());
    EXPECT_EQ(run("(delayed-call 5)"), "error: Already have a delayed callback pending.");
    EXPECT_EQ(host().pending_delayed_call->kind(), Value::Procedure);
}

} // namespace
} // namespace brask::engine
