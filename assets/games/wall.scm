;;; Wall: six piles of six cards, alternately face down and face up, below the foundations, and a wall
;;; of sixteen face-up reserve cards beside them.  Piles build down in alternating colours and built
;;; runs move as a unit; any card or run fills an empty pile; a reserve card plays to a foundation or a
;;; pile and never goes back.

(define foundations '(0 1 2 3))
(define tableau '())
(define reserves '())

(define (new-game)
  (initialize-playing-area)
  (set! foundations (add-piles! 4 'foundation 0 0 'stacked))
  (set! tableau (add-piles! 6 'tableau 0 1.25 'down))
  (set! reserves (add-grid! 'reserve 7 0 4 4 1.2))
  (let ((rest (deal-piles! tableau (shuffle (make-deck)) 6 #f)))
    (for-each (lambda (pile)
                (set-cards! pile (map (lambda (card i) (if (even? i) (make-visible card) card))
                                      (get-cards pile) (iota 6))))
              tableau)
    (deal-piles! reserves rest 1 #t))
  (list 11 4.6))

(define (tableau? slot) (memv slot tableau))
(define (reserve? slot) (memv slot reserves))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (cond ((reserve? slot) (null? (cdr cards)))
        ((tableau? slot) (run-ok? cards down-alt-color?))
        (else #f)))

(define (droppable start cards end)
  (builder-drop? start cards end foundations foundation-accepts? tableau down-alt-color? any-card?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (flip-top-card! start)
              (set-score! (cards-in foundations))
              #t)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; Whether a run of another pile than to, once the card lies on to, could go onto it and so turn the
;; face-down card under the run or empty its pile.
(define (frees-onto? card to)
  (any (lambda (pile) (and (not (= pile to)) (run-onto-frees? card (get-cards pile)))) tableau))
(define (run-onto-frees? card cards)
  (let ((k (list-index (lambda (c) (down-alt-color? card c)) (list-head cards (run-length cards down-alt-color?)))))
    (and k (or (= (+ k 1) (length cards)) (not (is-visible? (list-ref cards (+ k 1))))))))

(define (reserve-frees? from cards to)
  (and (tableau? to) (droppable from cards to) (frees-onto? (car cards) to)))

(define (safe? card) (safe-home? card foundations ace down-alt-color?))

(define move-finders
  (list (lambda () (find-move (by-face-down-count tableau) tableau turns-card? droppable))
        (lambda () (find-move (append tableau reserves) foundations button-pressed droppable))
        (lambda () (find-move reserves tableau button-pressed reserve-frees?))
        (lambda () (builder-move reserves foundations (by-face-down-count tableau) button-pressed droppable
                                 down-alt-color? safe?))
        (lambda () (extras-builder-way reserves tableau foundations button-pressed droppable #f))))

(define (game-over) (and (not (won?)) (first-move move-finders)))

;;; Hints: a run that turns a face-down card, a card home, a reserve card that lets a run turn one,
;;; then the usual order of builders, and last a way to progress over every move.
(define (hint)
  (let ((move (builder-direct-move (first-move move-finders) foundations tableau droppable)))
    (if move (hint-for-move move) (hint-no-moves))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
