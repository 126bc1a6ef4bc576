// The harness itself: a game that breaks the script contract in one way is caught.
#include "tools/brask_harness/harness.h"

#include "engine/catalog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace brask::harness {
namespace {

// A sound little game: cards go one at a time from pile 0 to pile 1 and back by drag, or by a click
// on pile 0. Each fault below replaces one definition.
constexpr std::string_view base = R"scm(
(def-save-var moves 0)
(define (new-game)
  (initialize-playing-area)
  (set! moves 0)
  (add-pile! 'tableau 0 0 'down)
  (add-pile! 'tableau 1 0 'down)
  (set-cards! 0 (map make-visible (list-head (shuffle (make-deck)) 6)))
  (list 2 3))
(define (button-pressed slot cards) (null? (cdr cards)))
(define (droppable start cards end) (not (= start end)))
(define (button-released start cards end)
  (and (droppable start cards end) (begin (add-cards! end cards) (set! moves (+ moves 1)) #t)))
(define (button-clicked slot)
  (and (= slot 0) (not (empty-slot? 0)) (begin (move-cards! 0 1 1) (set! moves (+ moves 1)) #t)))
(define (game-over) (not (empty-slot? 0)))
(define (winning-game) #t)
(define (hint) (if (empty-slot? 0) (hint-no-moves) (hint-move 0 1 1)))
(define (register)
  (register-game (list droppable-feature) 'new-game new-game 'button-pressed button-pressed
    'button-released button-released 'button-clicked button-clicked 'game-over game-over
    'winning-game winning-game 'hint hint 'droppable droppable))
)scm";

const std::map<std::string, std::string>& fixtures() {
    static const std::map<std::string, std::string> scripts = {
        {"sound", ""},
        {"loses-a-card", "(define (button-clicked slot) (and (= slot 0) (not (empty-slot? 0))"
                         " (begin (remove-card! 0) #t)))"},
        {"impure-press", "(define (button-pressed slot cards) (set-score! 7) (null? (cdr cards)))"},
        {"bad-hint", "(define (hint) (list 3 \"a\" \"b\"))"},
        {"refused-hint", "(define (hint) (hint-move 1 1 1))"},
        {"refusal-changes", "(define (button-released start cards end)"
                            " (if (= start end) (begin (set! moves 5) #f) (begin (add-cards! end cards) #t)))"
                            "(define (droppable start cards end) #t)"},
        {"unsaved-undo", "(define (button-clicked slot) (set-statusbar-message-c \"x\") #f)"},
        {"random-deal", "(define (new-game) (initialize-playing-area) (set! moves 0)"
                        " (add-pile! 'tableau 0 0 'down) (add-pile! 'tableau 1 0 'down)"
                        " (set-cards! 0 (list (make-visible-card (+ 1 (quotient (get-timeout) 1)) 0)))"
                        " (set-timeout! (+ (get-timeout) 1)) (list 2 3))"},
    };
    return scripts;
}

std::optional<std::string> loader(std::string_view name) {
    auto it = fixtures().find(std::string(name));
    if (it == fixtures().end()) return engine::script_source(name);
    return std::string(base) + it->second + "\n(register)\n";
}

std::string all_faults(const CheckReport& report) {
    std::string text;
    for (const auto& fault : report.faults) text += fault + "\n";
    return text;
}

// A variant on top of the Klondike script: all cards open, any card to an empty pile, three at a time.
TEST(Harness, VariantsBuildOnTheirBaseScript) {
    CheckOptions options;
    options.loader = [](std::string_view name) -> std::optional<std::string> {
        if (name == "open-klondike") {
            return std::string("(primitive-load-path \"klondike\")\n(set! tableau-face-up? #t)\n"
                               "(set! empty-pile-accepts-king-only? #f)\n(set! deal-three? #t)\n"
                               "(register-klondike)\n");
        }
        return engine::script_source(name);
    };
    options.seeds = {1, 2};
    options.random_moves = 60;
    options.hint_seeds = {1};
    CheckReport report = check_game("open-klondike", options);
    EXPECT_TRUE(report.faults.empty()) << all_faults(report);

    auto rules = engine::Rules::load("open-klondike", options.loader);
    ASSERT_TRUE(rules.ok()) << rules.error().message;
    auto game = engine::Game::create(std::move(*rules), 3);
    ASSERT_TRUE(game.ok());
    for (std::size_t pile = 6; pile < 13; ++pile) {
        for (const auto& card : game->board.slots[pile].cards) EXPECT_TRUE(card.face_up);
    }
    EXPECT_EQ(game->get_options()[1].value, true); // deal three
}

TEST(Harness, CatchesEachBrokenRule) {
    struct Case {
        const char* game;
        const char* fault; // a part of one reported fault; empty for a sound game
    };
    const std::vector<Case> cases = {
        {"sound", ""},
        {"loses-a-card", "a card was lost or duplicated"},
        {"impure-press", "button-pressed: changed the board"},
        {"bad-hint", "the hint is not well formed"},
        {"refused-hint", "is refused"},
        {"refusal-changes", "droppable and button-released disagree"},
        {"unsaved-undo", "refused click: changed the board"},
        {"random-deal", "deals differently"},
    };
    CheckOptions options;
    options.loader = loader;
    options.seeds = {1, 2};
    options.random_moves = 40;
    options.hint_seeds = {1};
    for (const auto& c : cases) {
        CheckReport report = check_game(c.game, options);
        if (*c.fault == '\0') {
            EXPECT_TRUE(report.faults.empty()) << c.game << ":\n" << all_faults(report);
        } else {
            EXPECT_NE(all_faults(report).find(c.fault), std::string::npos) << c.game << ":\n" << all_faults(report);
        }
    }
}

} // namespace
} // namespace brask::harness
