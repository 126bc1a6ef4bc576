;;; Gypsy: two decks, eight piles of three cards, two face down, built down in alternating colours, and
;;; a stock that deals a card face up onto every pile whenever you like.  Once the stock is out, the game
;;; ends when no series of moves brings another card home, turns a card or empties a pile, as far as a
;;; search carried on from move to move can tell; while it has found no way yet, the hint moves a run
;;; onto a card and the search goes on from there.

(define stock 0)
(define foundations '(1 2 3 4 5 6 7 8))
(define tableau '(9 10 11 12 13 14 15 16))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 8 'foundation 1 0 'stacked))
  (set! tableau (add-piles! 8 'tableau 1 1.25 'down))
  (let ((rest (deal-top-up-piles! (shuffle (make-decks 2)) tableau 3 0)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 9 4.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (and (tableau? slot) (run-ok? cards down-alt-color?)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end) (and (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (or (not top) (down-alt-color? top (last cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (flip-top-card! start)
              (set-score! (cards-in foundations))
              #t)))

(define (button-clicked slot)
  (and (= slot stock) (deal-from-stock! stock tableau)))
(define (do-deal-next-cards) (deal-from-stock! stock tableau))
(define (dealable) (not (empty-slot? stock)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

;;; Hints: a card home; a move that turns a face-down card, from the pile with most of them, or
;;; empties a pile; a run joined onto another; a split that frees a card at once; the deal.
(define (next-move)
  (builder-direct-move
   (builder-move '() foundations (by-face-down-count tableau) button-pressed droppable down-alt-color? any-card?)
   foundations tableau droppable))

;; Failing those and the stock, the first move of a way to progress over every move: with two decks
;; in eight piles such ways lie among many positions, so game-over looks at a few of them and goes on
;; while unsure, the hint at more, and the search goes on from where it stopped (open-way-move).
(define (way-moves) (builder-moves-at tableau (append foundations tableau) button-pressed droppable))
;; Where some six hundred positions lead nowhere, the search gives up: the game ends rather than the
;; hints wander on.
(set! open-way-give-up 600)
(define (way-move) (open-way-move (way-moves) (home-or-turn-move? foundations) tableau 40))

(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock)) (next-move)
           (open-way-goes-on? (way-moves) (home-or-turn-move? foundations) tableau 10))))

(define (hint)
  (placed-deal-hint (next-move) (lambda () (not (empty-slot? stock))) (G_ "Deal a card onto every pile.") way-move))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable
  'dealable dealable)
