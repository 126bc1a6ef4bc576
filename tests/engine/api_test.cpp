// The shared library api.scm, run in a game interpreter with an empty table.
#include "engine/rules.h"

#include "fixture_games.h"
#include "scheme/interpreter.h"
#include "tests/scheme/scheme_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask::engine {
namespace {

// Loads a minimal game "bare" whose script registers one catch-all procedure for six lambdas, so
// api.scm runs in a real game interpreter.
class Api : public ::testing::Test {
protected:
    Api() {
        // f takes any arguments and returns #t.
        testing::add_fixture("bare", "(define (f . a) #t) (register-game '() 'new-game f 'button-pressed f "
                                     "'button-released f 'game-over f 'winning-game f 'hint f)");
        auto loaded = Rules::load("bare", testing::fixture_loader);
        EXPECT_TRUE(loaded.ok()) << (loaded ? "" : loaded.error().message);
        rules.emplace(std::move(*loaded));
    }

    // Returns the printed value, "error: ..." text for a failed call, or an empty string for a
    // definition, as the cases show.
    std::string run(const std::string& code) { return scheme::test::run(rules->interpreter(), code); }

    void run_all(const std::vector<scheme::test::Case>& cases) {
        for (const auto& c : cases) EXPECT_EQ(run(c.input), c.expected) << c.input;
    }

    std::optional<Rules> rules;
};

TEST_F(Api, RegistersWithTheExactFeatureWord) {
    // register-game sets the word to exactly the given features, replacing the 7 stored before it.
    // droppable alone gives 1. set-features with dealable twice and droppable gives 5, so dealable
    // is 4 and a repeated feature does not add again.
    run_all({
        {"(get-feature-word)", "0"},
        {"(set-feature-word! 7)", "()"},
        {"(define (f . a) #t)", ""},
        {"(register-game (list droppable-feature) 'new-game f 'droppable f)", "#t"},
        {"(get-feature-word)", "1"},
        {"(set-features dealable-feature dealable-feature droppable-feature)", "()"},
        {"(get-feature-word)", "5"},
        {"(register-game '() 'newgame f)", "error: register-game: expected a lambda name and a procedure, got newgame"},
        {"(register-game '() 'hint 5)", "error: register-game: hint is not a procedure"},
        {"(register-game '() 'hint)", "error: register-game: expected a lambda name and a procedure, got hint"},
    });
    // Lambdas left out get stand-ins; droppable and dealable have none.
    const GameHost& host = rules->host();
    // get-options and timeout were never registered in the last successful call but still hold
    // procedures. dealable, which was not registered either, stays #f.
    EXPECT_EQ(host.lambdas[lambda_get_options].kind(), Value::Procedure);
    EXPECT_EQ(host.lambdas[lambda_timeout].kind(), Value::Procedure);
    EXPECT_TRUE(host.lambdas[lambda_dealable].is_false());
}

// Builds the expected list with the same steps in C++, then checks the script's shuffle against it
// with the host seed set to 77.
TEST_F(Api, ShufflesWithThePinnedFisherYates) {
    // The same walk in C++: from the last position down, swap with quillcove-random (i + 1).
    std::uint64_t seed = 77;
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    // i runs from 7 down to 1, so eight items take seven draws and position 0 is only reached by a
    // swap.
    for (std::size_t i = items.size() - 1; i > 0; --i) {
        // The seed advances once per draw, so the script must draw the same seven numbers in the
        // same order to match.
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        std::swap(items[i], items[z % (i + 1)]);
    }
    std::string expected = "(";
    for (std::size_t i = 0; i < items.size(); ++i) expected += (i ? " " : "") + std::to_string(items[i]);
    expected += ")";
    // The seed must be set before running the script, or its draws would differ from the C++ walk.
    rules->host().seed = 77;
    EXPECT_EQ(run("(shuffle '(1 2 3 4 5 6 7 8))"), expected);

    // Cards print as (rank suit face-up): suit 3 is spades and 2 hearts, ace-high decks end at
    // rank 14, and jokers have rank 0.
    run_all({
        {"(length (make-deck))", "52"},
        {"(car (make-deck))", "(1 0 #f)"},
        {"(last (make-deck-ace-high))", "(14 3 #f)"},
        {"(length (make-decks 2))", "104"},
        {"(length (make-suit-deck (list spade heart) 4))", "104"},
        {"(last (add-jokers (make-deck)))", "(0 1 #f)"},
        {"(get-name '(10 2 #t))", "\"the ten of hearts\""},
        {"(get-name '(1 3 #t))", "\"the ace of spades\""},
        {"(get-name '(0 1 #t))", "\"a joker\""},
    });
}

TEST_F(Api, SlotHelpersNeverEmptyASlotByAccident) {
    // Card lists are top card first. The first flip turns (1 0) face up, and move-cards! 0 1 2
    // moves that card and (2 1). remove-cards! asking for 5 returns both and leaves slot 1 empty,
    // so remove-card! gives #f. deal-from-deck! puts two cards face up and returns the one left
    // over. After that, slot 2 holds 2 cards and slot 3 holds 1, so cards-in gives 3.
    run_all({
        {"(initialize-playing-area)", ""},
        {"(add-pile! 'stock 0 0 'stacked)", "0"},
        {"(add-piles! 2 'tableau 1 1.5 'down)", "(1 2)"},
        {"(add-pile! 'waste 3 0 'right 3)", "3"},
        {"(set-cards! 0 (list (make-card 1 0) (make-card 2 1) (make-card 3 2)))", "#t"},
        {"(set-cards! 0 5)", "error: set-cards!: not a list of cards: 5"},
        {"(slot-length 0)", "3"},
        {"(get-cards 9)", "error: get-cards: no slot with id 9"},
        {"(get-top-card 1)", "#f"},
        {"(get-nth-card 0 2)", "(3 2 #f)"},
        {"(get-nth-card 0 3)", "#f"},
        {"(flip-top-card! 0)", "#t"},
        {"(flip-top-card! 0)", "#f"},
        {"FLIP-COUNTER", "1"},
        {"(move-cards! 0 1 2)", "#t"},
        {"(get-cards 1)", "((1 0 #t) (2 1 #f))"},
        {"(remove-cards! 1 5)", "((1 0 #t) (2 1 #f))"},
        {"(remove-card! 1)", "#f"},
        {"(deal-cards-face-up! 0 (list 1 2))", "1"},
        {"(get-cards 1)", "((3 2 #t))"},
        {"(turn-card! 1 3)", "(3 2 #t)"},
        {"(get-cards 3)", "((3 2 #f))"},
        {"(deal-from-deck! 2 (list (make-card 5 0) (make-card 6 0) (make-card 7 0)) 2 #t)", "((7 0 #f))"},
        {"(get-cards 2)", "((5 0 #t) (6 0 #t))"},
        {"(cards-in (list 0 1 2 3))", "3"},
        {"(slots-of-type 'tableau)", "(1 2)"},
        {"(slot-description 1)", "\"an empty tableau pile\""},
    });
    const Board& board = rules->host().board;
    // Only four add calls ran, so four slots exist.
    ASSERT_EQ(board.slots.size(), 4u);
    EXPECT_EQ(board.slots[1].expansion, SlotExpansion::Expanded);
    // add-piles! from x 1 places its second pile one step right, at 2.0, with the same y.
    EXPECT_EQ(board.slots[2].x, 2.0);
    EXPECT_EQ(board.slots[2].y, 1.5);
    EXPECT_EQ(board.slots[3].expansion, SlotExpansion::PartiallyExpandedRight);
    EXPECT_EQ(board.slots[3].partial_count, 3);
    EXPECT_EQ(board.slots[3].slot_type, SlotType::Waste);
}

TEST_F(Api, BuildingPredicates) {
    // run-ok? also needs every card face up; run-length counts from the top until the first pair
    // that fails, giving 2 here.
    run_all({
        {"(down-alt-color? '(8 0 #t) '(7 2 #t))", "#t"},
        {"(down-alt-color? '(8 0 #t) '(7 3 #t))", "#f"},
        {"(down-same-suit? '(8 0 #t) '(7 0 #t))", "#t"},
        {"(up-same-suit? '(1 2 #t) '(2 2 #t))", "#t"},
        {"(one-lower-wrap? '(1 0 #t) '(13 0 #t))", "#t"},
        {"(one-higher-wrap? '(13 0 #t) '(1 0 #t))", "#t"},
        {"(run-ok? '((5 2 #t) (6 3 #t) (7 1 #t)) down-alt-color?)", "#t"},
        {"(run-ok? '((5 2 #t) (6 3 #f)) down-alt-color?)", "#f"},
        {"(run-ok? '((5 2 #t) (6 2 #t)) down-alt-color?)", "#f"},
        {"(run-length '((5 2 #t) (6 3 #t) (9 1 #t) (10 0 #t)) down-alt-color?)", "2"},
        {"(supermove-limit 2 1)", "6"},
        {"(count-if odd? '(1 2 3))", "2"},
        {"(list-index even? '(1 3 4))", "2"},
        {"(fold + 0 '(1 2 3))", "6"},
        {"(remove-if odd? '(1 2 3))", "(2)"},
        {"(option-values (list 'begin-exclusive (list \"a\" #t) (list \"b\" #f) 'end-exclusive))", "(#t #f)"},
    });
}

TEST_F(Api, SavedVariablesAreDeepCopies) {
    // A second def-save-var of the same name is not listed twice. save-variables copies deeply, so
    // set-car! on piles leaves saved alone. undo-func restores piles from saved, along with score
    // 4, flip counter 2 and status "left", and still leaves saved unchanged after the later
    // set-car!.
    run_all({
        {"(def-save-var piles (list 1 2))", ""},
        {"(def-save-var piles (list 1 2))", ""},
        {"variable-list", "(piles)"},
        {"(define saved (save-variables variable-list))", ""},
        {"(set-car! piles 9)", ""},
        {"saved", "((1 2))"},
        {"(undo-func (list 4 2 \"left\" saved))", ""},
        {"piles", "(1 2)"},
        {"(set-car! piles 7)", ""},
        {"saved", "((1 2))"},
        {"(get-score)", "4"},
        {"FLIP-COUNTER", "2"},
        {"STATUSBAR-MESSAGE", "\"left\""},
    });
    // The restore also reaches the host's board, with the score kept as text.
    EXPECT_EQ(rules->host().board.score, "4");
    EXPECT_EQ(rules->host().board.status, "left");
}

TEST_F(Api, HintsLeaveTheirMoveForTools) {
    // hint-move returns its count and the names of card and target and leaves (move 0 2 1) in
    // HINT-MOVE. hint-click and hint-deal leave their own forms, and hint-no-moves clears it to
    // #f. find-move returns (0 1 1) for a one-card move from slot 0 to slot 1, and #f when source
    // and target are the same slot.
    run_all({
        {"(initialize-playing-area)", ""},
        {"(add-pile! 'tableau 0 0 'down)", "0"},
        {"(add-pile! 'tableau 1 0 'down)", "1"},
        {"(set-cards! 0 (list (make-visible-card 5 2) (make-visible-card 6 3)))", "#t"},
        {"(hint-move 0 2 1)", "(1 \"the six of spades\" \"an empty tableau pile\")"},
        {"HINT-MOVE", "(move 0 2 1)"},
        {"(hint-click 0 \"Deal.\")", "(0 \"Deal.\")"},
        {"HINT-MOVE", "(click 0)"},
        {"(hint-deal \"Deal.\")", "(0 \"Deal.\")"},
        {"HINT-MOVE", "(deal)"},
        {"(hint-no-moves)", "(0 \"No moves left. Try Undo or start a new game.\")"},
        {"HINT-MOVE", "#f"},
        {"(find-move (list 0) (list 1) (lambda (s c) #t) (lambda (s c e) (= (length c) 1)))", "(0 1 1)"},
        {"(find-move (list 0) (list 0) (lambda (s c) #t) (lambda (s c e) #t))", "#f"},
    });
}

} // namespace
} // namespace brask::engine
