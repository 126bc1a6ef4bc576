/*
 * Tests Rules, the loaded game script and the engine's calls into it. It covers load errors, board
 * sizing on a deal, and the redeal loop while a fresh deal is already over. It also covers how a
 * failing script call becomes no answer plus a logged message, the end-of-game questions, hint
 * texts, options, and the script state kept for undo. Most tests use the probe fixture, whose
 * procedures return globals that the test sets with set!. Each case thereby chooses the answer
 * Rules has to interpret.
 */
#include "engine/rules.h"

#include "fixture_games.h"
#include "scheme/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

using testing::add_fixture;
using testing::fixture_loader;
using testing::global_text;
using testing::set;

// Loads probe through the fixture loader; a load error shows its message in the test output.
Rules load_probe() {
    auto rules = Rules::load("probe", fixture_loader);
    EXPECT_TRUE(rules.ok()) << (rules ? "" : rules.error().message);
    return std::move(*rules);
}

TEST(RulesLoad, LoadsTheDefaultGame) {
    auto rules = Rules::load("klondike");
    ASSERT_TRUE(rules.ok()) << rules.error().message;
    EXPECT_EQ(rules->name(), "klondike");
    EXPECT_EQ(rules->display_name(), "Klondike");
    EXPECT_TRUE(rules->droppable_feature());
    EXPECT_FALSE(rules->scores_disabled());
}

// Load checks each lambda slot it requires: eight lambdas leave get-options unset, and a feature
// set before set-lambda requires its lambda. The built-in not counts as a procedure. A script
// error is prefixed with the game name, and a name no loader knows gives "cannot find nosuch".
TEST(RulesLoad, ReportsWhatIsMissing) {
    const std::string eleven = "(define (f . a) #t) (set-lambda f f f f f f f f f f f)";
    add_fixture("eight", "(define (f . a) #t) (set-lambda f f f f f f f f)");
    add_fixture("no-droppable", "(set-features droppable-feature) " + eleven);
    add_fixture("no-dealable", "(set-features dealable-feature) " + eleven);
    add_fixture("plain", eleven);
    add_fixture("primitives", "(set-lambda not not not not not not not not not not not)");
    add_fixture("late-features",
                "(define (f . a) #t) (define (ng) (set-features droppable-feature dealable-feature) '(1 1))"
                "(set-lambda ng f f f f f f f f f f)");
    add_fixture("broken", "(define x (car 1))");

    struct Case {
        const char* name;
        const char* error; // empty when it loads
    };
    const std::vector<Case> cases = {
        {"eight", "eight: get-options is not a procedure"},
        {"no-droppable", "no-droppable: droppable is not a procedure"},
        {"no-dealable", "no-dealable: dealable is not a procedure"},
        {"plain", ""},
        {"primitives", ""},
        {"late-features", ""},
        {"nosuch", "cannot find nosuch"},
    };
    for (const auto& c : cases) {
        auto rules = Rules::load(c.name, fixture_loader);
        // An empty error text marks a case that must load.
        if (*c.error) {
            ASSERT_FALSE(rules.ok()) << c.name;
            EXPECT_EQ(rules.error().message, c.error);
        } else {
            EXPECT_TRUE(rules.ok()) << c.name << ": " << rules.error().message;
        }
    }
    auto broken = Rules::load("broken", fixture_loader);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().message.rfind("broken: ", 0), 0u) << broken.error().message;

    // Features set only while dealing are absent at load, present after the first deal.
    auto late = Rules::load("late-features", fixture_loader);
    ASSERT_TRUE(late.ok());
    EXPECT_FALSE(late->droppable_feature());
    Board board;
    ASSERT_TRUE(late->new_deal(board, 1).ok());
    EXPECT_TRUE(late->droppable_feature());
    std::vector<Card> none;
    EXPECT_FALSE(late->droppable(board, 0, none, 0)); // the bit, but no droppable lambda: no answer
    EXPECT_FALSE(late->dealable(board));
}

// new-game answers with a list of width and height. A missing or non-numeric height becomes 1. A
// non-list answer gives 1 by 1. '(0 -2) gives 0.1 for both sides. probe adds exactly one slot per
// attempt, so a size of 1 shows the board was emptied first.
TEST(RulesDeal, SizesTheBoardFromTheAnswer) {
    struct Case {
        const char* answer;
        double width;
        double height;
    };
    const std::vector<Case> cases = {
        {"'(7 3.1)", 7, 3.1}, {"'(0 -2)", 0.1, 0.1}, {"'(5)", 5, 1.0},
        {"#t", 1, 1},         {"\"7 3\"", 1, 1},     {"'(2.5 a)", 2.5, 1.0},
    };
    Rules rules = load_probe();
    for (const auto& c : cases) {
        set(rules, std::string("(set! answer-new-game ") + c.answer + ")");
        Board board;
        ASSERT_TRUE(rules.new_deal(board, 1).ok()) << c.answer;
        EXPECT_DOUBLE_EQ(board.width, c.width) << c.answer;
        EXPECT_DOUBLE_EQ(board.height, c.height) << c.answer;
        EXPECT_EQ(board.slots.size(), 1u) << "each attempt starts from an empty board";
    }
}

// Here game-over answers #f, so every fresh deal is already over and new_deal tries again. It
// stops after 100 attempts with the last board: the card's rank is the attempt count, 100.
// start-game runs once per attempt.
TEST(RulesDeal, RedealsAHundredTimesWhileTheGameIsOverAtOnce) {
    Rules rules = load_probe();
    set(rules, "(set! answer-game-over #f)");
    Board board;
    ASSERT_TRUE(rules.new_deal(board, 1).ok());
    EXPECT_EQ(global_text(rules, "attempts"), "100");
    EXPECT_EQ(global_text(rules, "starts"), "100");
    EXPECT_EQ(board.slots[0].cards[0].rank, 100);
}

// new-game errors on the third attempt. new_deal then fails, and the board keeps that attempt's
// slot with rank 3. starts is 2 because start-game ran only after the first two attempts.
TEST(RulesDeal, FailsWhenNewGameFails) {
    Rules rules = load_probe();
    set(rules, "(set! answer-game-over #f) (set! fail-new-game-at 3)");
    Board board;
    auto dealt = rules.new_deal(board, 1);
    ASSERT_FALSE(dealt.ok());
    EXPECT_EQ(dealt.error().message, "probe: new-game failed");
    EXPECT_EQ(rules.host().errors.back(), "probe: error in new-game: boom");
    ASSERT_EQ(board.slots.size(), 1u); // what the failing attempt left
    EXPECT_EQ(board.slots[0].cards[0].rank, 3);
    EXPECT_EQ(global_text(rules, "starts"), "2");
}

// probe's clicked takes car of a number, so the call errors. Rules answers false and logs the
// error under the button-clicked prefix.
TEST(RulesCalls, ErrorsAreReportedAndBecomeNoAnswer) {
    Rules rules = load_probe();
    Board board;
    ASSERT_TRUE(rules.new_deal(board, 1).ok());
    EXPECT_FALSE(rules.button_clicked(board, 0));
    ASSERT_EQ(rules.host().errors.size(), 1u);
    EXPECT_EQ(rules.host().errors[0].rfind("probe: error in button-clicked: ", 0), 0u) << rules.host().errors[0];

    rules.deal_next(board);
    EXPECT_EQ(rules.host().errors.back(),
              "probe: error in do-deal-next-cards: do-deal-next-cards is not defined");

    // A lambda slot holding a number is never called and says nothing.
    set(rules, "(set-lambda! 'game-over 5)");
    std::size_t before = rules.host().errors.size();
    EXPECT_TRUE(rules.game_over(board));
    EXPECT_EQ(rules.host().errors.size(), before);

    // Only the latest errors are kept.
    for (int i = 0; i < 150; ++i) rules.button_clicked(board, 0);
    EXPECT_EQ(rules.host().errors.size(), max_kept_errors);
}

TEST(RulesCalls, GameEndQuestions) {
    Rules rules = load_probe();
    Board board;
    ASSERT_TRUE(rules.new_deal(board, 1).ok());
    // Only #f ends a game; a failing game-over lets it go on. winning-game needs a true answer.
    struct Case {
        const char* game_over;
        const char* winning_game;
        bool over_answer;
        bool winning_answer;
    };
    const std::vector<Case> cases = {
        {"(lambda () #t)", "(lambda () #t)", true, true},
        {"(lambda () #f)", "(lambda () #f)", false, false},
        {"(lambda () '())", "(lambda () '())", true, true},
        {"(lambda () (car 1))", "(lambda () (car 1))", true, false},
        {"5", "5", true, false},
    };
    // '() counts as true for both questions because only #f is false. A number in a lambda slot
    // answers the default: game over true, winning false.
    for (const auto& c : cases) {
        set(rules, std::string("(set-lambda! 'game-over ") + c.game_over + ")");
        set(rules, std::string("(set-lambda! 'winning-game ") + c.winning_game + ")");
        EXPECT_EQ(rules.game_over(board), c.over_answer) << c.game_over;
        EXPECT_EQ(rules.winning_game(board), c.winning_answer) << c.winning_game;
    }
}

// Code 0 shows its text. Codes 1 and 2 build "Move a onto b.". A wrong code, a non-string text, a
// missing second text, a non-list answer or the real number 0.0 all give the unable text. Only #f
// gives the no-support text. A failing hint also gives the unable text and logs one error.
TEST(RulesHint, TurnsAnswersIntoTexts) {
    struct Case {
        const char* answer;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"'(0 \"Deal a card.\")", "Deal a card."},
        {"'(1 \"the ace\" \"an empty pile\")", "Move the ace onto an empty pile."},
        {"'(2 \"the two\" \"the three\")", "Move the two onto the three."},
        {"'(3 \"a\" \"b\")", "This game is unable to provide a hint."},
        {"'(0 5)", "This game is unable to provide a hint."},
        {"'(1 \"a\")", "This game is unable to provide a hint."},
        {"#t", "This game is unable to provide a hint."},
        {"'(0.0 \"x\")", "This game is unable to provide a hint."},
        {"#f", "This game does not have hint support yet."},
    };
    Rules rules = load_probe();
    Board board;
    ASSERT_TRUE(rules.new_deal(board, 1).ok());
    for (const auto& c : cases) {
        set(rules, std::string("(set! answer-hint ") + c.answer + ")");
        EXPECT_EQ(rules.hint(board), c.text) << c.answer;
    }
    set(rules, "(set-lambda! 'hint (lambda () (car 1)))");
    EXPECT_EQ(rules.hint(board), "This game is unable to provide a hint.");
    EXPECT_EQ(rules.host().errors.size(), 1u);
}

// begin-exclusive and end-exclusive number their groups from 0, and options outside a group have
// no group. Entries without a string label, such as (5 #t), are left out. A missing value reads as
// false, and a value of 0 as true.
TEST(RulesOptions, ReadsGroupsAndWritesValuesInPlace) {
    Rules rules = load_probe();
    Board board;
    ASSERT_TRUE(rules.new_deal(board, 1).ok());
    set(rules,
        "(set! answer-options (list 'begin-exclusive (list \"A\" #t) (list \"B\" #f) 'end-exclusive (list \"C\" #t)"
        " (list 5 #t) 'begin-exclusive (list \"D\") (list \"E\" 0) 'end-exclusive))");
    std::vector<GameOption> options = rules.get_options(board);
    const std::vector<GameOption> expected = {
        {"A", 0u, true}, {"B", 0u, false}, {"C", std::nullopt, true}, {"D", 1u, false}, {"E", 1u, true},
    };
    EXPECT_EQ(options, expected);

    // The flags count every non-empty list, the one without a label too; D has no second element.
    rules.apply_options(board, {false, true, false});
    EXPECT_EQ(global_text(rules, "applied-options"),
              "(begin-exclusive (\"A\" #f) (\"B\" #t) end-exclusive (\"C\" #f) (5 #t) begin-exclusive (\"D\") "
              "(\"E\" 0) end-exclusive)");

    set(rules, "(set! answer-options 7)");
    EXPECT_TRUE(rules.get_options(board).empty());
    rules.apply_options(board, {true});
    EXPECT_EQ(global_text(rules, "applied-options"), "()");
}

// mover saves clicks with def-save-var. restore puts that global and the score back to the
// snapshot's values, while a nil state leaves the script's globals as they are.
TEST(RulesState, SnapshotAndRestoreGoThroughTheBaseScript) {
    auto rules = Rules::load("mover", fixture_loader);
    ASSERT_TRUE(rules.ok()) << rules.error().message;
    Board board;
    ASSERT_TRUE(rules->new_deal(board, 1).ok());
    Value before = rules->snapshot(board);
    std::string text;
    before.fmt(text);
    EXPECT_EQ(text, "(0 0 \"\" (0))");
    ASSERT_TRUE(rules->button_clicked(board, 0));
    EXPECT_EQ(board.score, "1");
    rules->restore(board, before);
    EXPECT_EQ(global_text(*rules, "clicks"), "0");
    EXPECT_EQ(board.score, "0");
    // An empty state restores nothing of the script.
    ASSERT_TRUE(rules->button_clicked(board, 0));
    rules->restore(board, Value::nil());
    EXPECT_EQ(global_text(*rules, "clicks"), "1");
}

} // namespace
} // namespace brask::engine
