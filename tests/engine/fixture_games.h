// Small game scripts for the engine tests, loaded beside the real api.scm.
#pragma once

#include "engine/rules.h"

#include <optional>
#include <string>
#include <string_view>

namespace brask::engine::testing {

// Answers whose lambdas read their answers from globals the test sets: (set! answer-hint ...).
inline constexpr std::string_view probe_script = R"scm(
(define answer-new-game '(7 3.1))
(define answer-game-over #t)
(define answer-winning #f)
(define answer-hint '(0 "text"))
(define answer-options #f)
(define applied-options #f)
(define fail-new-game-at -1)
(define attempts 0)
(define starts 0)
(define (start-game) (set! starts (+ starts 1)))
(define (new-game)
  (set! attempts (+ attempts 1))
  (add-slot (list 0 (list (list attempts 0 #t)) '(normal (0 0))))
  (if (= attempts fail-new-game-at) (error "boom"))
  answer-new-game)
(define (pressed slot cards) (= slot 0))
(define (released start cards end) #f)
(define (clicked slot) (car slot))
(define (game-over) answer-game-over)
(define (winning-game) answer-winning)
(define (hint) answer-hint)
(define (get-options) answer-options)
(define (apply-options options) (set! applied-options options))
(define (timeout) #f)
(set-lambda new-game pressed released clicked clicked game-over winning-game hint get-options apply-options
            timeout)
)scm";

// Three cards in slot 0; a click on slot 0 moves its top card to slot 1 and counts (undoable); the
// game ends when the count reaches end-at; slot 1 deals its top card back; a double click asks for a
// delayed click; a release on slot 1 scribbles on slot 0 and then refuses.
inline constexpr std::string_view mover_script = R"scm(
(def-save-var clicks 0)
(define end-at -1)
(define winning? #t)
(define opts (list #t #f #f #t))
(define (new-game)
  (initialize-playing-area)
  (set! clicks 0)
  (add-pile! 'stock 0 0 'stacked)
  (add-pile! 'waste 1 0 'stacked)
  (set-cards! 0 (list (make-visible-card 1 0) (make-visible-card 2 0) (make-visible-card 3 0)))
  (list 2 1))
(define (clicked slot)
  (and (= slot 0) (not (empty-slot? 0))
       (begin (move-cards! 0 1 1) (set! clicks (+ clicks 1)) (set-score! clicks) #t)))
(define (double-clicked slot)
  (delayed-call (lambda () (clicked 0)))
  #t)
(define (pressed slot cards) #t)
(define (released start cards end)
  (cond ((= end 0) (add-cards! 0 cards) #t)
        (else (set-cards! 0 '()) (set! clicks 99) #f)))
(define (game-over) (not (= clicks end-at)))
(define (winning-game) winning?)
(define (hint) (hint-text "none"))
(define (dealable) (not (empty-slot? 1)))
(define (do-deal-next-cards) (move-cards! 1 0 1))
(define (get-options)
  (list 'begin-exclusive (list "A" (list-ref opts 0)) (list "B" (list-ref opts 1)) (list "C" (list-ref opts 2))
        'end-exclusive (list "D" (list-ref opts 3))))
(define (apply-options options) (set! opts (option-values options)))
(register-game (list dealable-feature)
  'new-game new-game 'button-pressed pressed 'button-released released 'button-clicked clicked
  'button-double-clicked double-clicked 'game-over game-over 'winning-game winning-game 'hint hint
  'get-options get-options 'apply-options apply-options 'dealable dealable)
)scm";

// Finds the fixtures by name, and api.scm and the real games in the embedded table.
std::optional<std::string> fixture_loader(std::string_view name);

// Adds one more script under a name for the next loads of this thread.
void add_fixture(std::string name, std::string text);

// Runs code in the game's interpreter; an error fails the test.
void set(Rules& rules, const std::string& code);

// The write form of a global of the game's script.
std::string global_text(Rules& rules, const char* name);

} // namespace brask::engine::testing
