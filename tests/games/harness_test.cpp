// The harness itself: a game that breaks the script contract in one way is caught.
#include "tools/brask_harness/harness.h"

#include "engine/catalog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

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

// Tableau piles 0-5 and a foundation 6; a card steps onto the next pile when it is empty, and from the
// last pile home.
constexpr std::string_view track = R"scm(
(define (new-game)
  (initialize-playing-area)
  (set! moves 0)
  (add-piles! 6 'tableau 0 0 'stacked)
  (add-pile! 'foundation 6 0 'stacked)
  (set-cards! 0 (list (make-visible-card ace club)))
  (list 7 1))
(define (home? start end) (and (= start 5) (= end 6)))
(define (droppable start cards end)
  (or (home? start end) (and (< end 6) (= end (+ start 1)) (empty-slot? end))))
(define (button-released start cards end)
  (and (droppable start cards end) (begin (add-cards! end cards) (set! moves (+ moves 1)) #t)))
(define (button-clicked slot) #f)
(define (winning-game) (not (empty-slot? 6)))
(define (hint) (if (= moves 0) (hint-move 0 1 1) (hint-no-moves)))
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
        // One card walks a track of six piles, a step at a time onto an empty pile, and goes home from
        // the last; the game calls itself over after the first step, five moves short of home.
        {"quits-early", std::string(track) + "(define (game-over) (= moves 0))"},
        // The same track with no way home: the walk ends at the last pile.
        {"dead-end", std::string(track) + "(define (game-over) (= moves 0)) (define (home? start end) #f)"},
        // A card dropped back on its own pile pairs with the card beneath, onto a discard pile.
        {"pairs-back", "(define (new-game) (initialize-playing-area) (set! moves 0)"
                       " (add-pile! 'tableau 0 0 'down) (add-pile! 'tableau 1 0 'down)"
                       " (add-pile! 'foundation 2 0 'stacked)"
                       " (set-cards! 0 (map make-visible (list-head (shuffle (make-deck)) 6))) (list 3 3))"
                       "(define (droppable start cards end) (or (not (= start end)) (not (empty-slot? start))))"
                       "(define (button-released start cards end)"
                       " (cond ((not (droppable start cards end)) #f)"
                       "  ((= start end) (add-cards! 2 (append cards (list (get-top-card start))))"
                       "   (remove-card! start) #t)"
                       "  (else (add-cards! end cards) (set! moves (+ moves 1)) #t)))"},
        // A top card gives way to the bottom of its pile, by a click or dropped back on its pile: the
        // same move either way.
        {"gives-way", "(define (give-way! slot cards) (set-cards! slot (append (get-cards slot) cards)))"
                      "(define (droppable start cards end) (or (not (= start end)) (not (empty-slot? start))))"
                      "(define (button-released start cards end)"
                      " (cond ((not (droppable start cards end)) #f) ((= start end) (give-way! start cards) #t)"
                      "  (else (add-cards! end cards) (set! moves (+ moves 1)) #t)))"
                      "(define (button-clicked slot) (and (> (slot-length slot) 1)"
                      " (let ((top (get-top-card slot))) (remove-card! slot) (give-way! slot (list top)) #t)))"},
        // Pile 2 takes any card, yet the first hint parks a card on the empty pile 1 and the next moves
        // it on to pile 2.
        {"detour", "(define (new-game) (initialize-playing-area) (set! moves 0)"
                   " (add-pile! 'tableau 0 0 'down) (add-pile! 'tableau 1 0 'down) (add-pile! 'tableau 2 0 'down)"
                   " (let ((deck (shuffle (make-deck))))"
                   "  (set-cards! 0 (map make-visible (list-head deck 5)))"
                   "  (set-cards! 2 (list (make-visible (list-ref deck 5)))))"
                   " (list 3 3))"
                   "(define (game-over) (not (and (empty-slot? 0) (empty-slot? 1))))"
                   "(define (hint) (cond ((= moves 0) (hint-move 0 1 1)) ((not (empty-slot? 1)) (hint-move 1 1 2))"
                   " ((not (empty-slot? 0)) (hint-move 0 1 2)) (else (hint-no-moves))))"},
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

// Hint play on one deal of a fixture: the faults it finds.
std::string hint_play_faults(std::string_view game_name) {
    auto game = make_game(game_name, 1, loader);
    if (!game) return "does not load: " + game.error().message;
    std::vector<std::string> faults;
    Player player(*game, 1, faults);
    player.hint_play(100);
    std::string text;
    for (const auto& fault : faults) text += fault + "\n";
    return text;
}

TEST(Harness, HintPlayCatchesWhatTheHintsMiss) {
    struct Case {
        const char* game;
        const char* fault; // a part of one reported fault; empty for a sound game
    };
    const std::vector<Case> cases = {
        {"sound", ""},
        {"dead-end", ""},
        {"gives-way", ""},
        {"quits-early", "game-over ended the game while drag 1 from 1 to 2 [AC], drag 1 from 2 to 3 [AC], drag 1 "
                        "from 3 to 4 [AC], drag 1 from 4 to 5 [AC], drag 1 from 5 to 6 [AC] makes progress"},
        {"pairs-back", "dropped back on slot 0 it came from is taken"},
        {"detour", "onto slot 2 (\"Move the"},
    };
    for (const auto& c : cases) {
        const std::string faults = hint_play_faults(c.game);
        if (*c.fault == '\0') {
            EXPECT_EQ(faults, "") << c.game;
        } else {
            EXPECT_NE(faults.find(c.fault), std::string::npos) << c.game << ":\n" << faults;
        }
    }
}

TEST(Harness, ProgressSearchProvesOrStopsAtItsBound) {
    struct Case {
        const char* game;
        std::size_t max_positions;
        SearchEnd end;
        std::size_t positions;
    };
    const std::vector<Case> cases = {
        {"quits-early", 100, SearchEnd::Found, 5},   // the card on piles 1-5, home from the last
        {"quits-early", 3, SearchEnd::Undecided, 3}, // two steps seen, the third over the bound
        {"dead-end", 100, SearchEnd::NoneLeft, 5},   // every pile from 1 to 5, none with a way home
    };
    for (const auto& c : cases) {
        auto game = make_game(c.game, 1, loader);
        ASSERT_TRUE(game.ok()) << game.error().message;
        std::vector<std::string> faults;
        Player player(*game, 1, faults);
        ASSERT_TRUE(player.play_hint({HintMove::Kind::Move, 0, 1, 1}));
        ASSERT_EQ(game->state, engine::GameState::NoMoreMoves) << c.game;
        const engine::Board before = game->board;
        const ProgressSearch search = search_progress(*game, c.max_positions);
        EXPECT_EQ(search.end, c.end) << c.game << " within " << c.max_positions;
        EXPECT_EQ(search.positions, c.positions) << c.game << " within " << c.max_positions;
        EXPECT_EQ(game->board, before) << c.game;
    }
}

} // namespace
} // namespace brask::harness
