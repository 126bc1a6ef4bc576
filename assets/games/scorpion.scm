;;; Scorpion: seven piles of seven, built down in suit; any face-up card moves with everything on it,
;;; and a whole suit from king to ace goes to a foundation by itself.  The last three cards are dealt
;;; onto the first three piles when the player asks.

(define stock 0)
(define foundations '())
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! tableau (add-piles! 7 'tableau 0 1.25 'down))
  (group-layout! foundations tableau #f down-same-suit? #t)
  (let ((rest (deal-scorpion (shuffle (make-deck)) tableau 0)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 7 4.65))

;; Seven cards on each pile, the lowest three face down on the first four piles -> the rest.
(define (deal-scorpion deck piles k)
  (if (null? piles)
      deck
      (let ((down (if (< k 4) 3 0)))
        (set-cards! (car piles) (append (map make-visible (list-head deck (- 7 down)))
                                        (map make-invisible (list-head (list-tail deck (- 7 down)) down))))
        (deal-scorpion (list-tail deck 7) (cdr piles) (+ k 1)))))

;; The deal: one card face up onto each of the first three piles.
(define (dealable) (not (empty-slot? stock)))
(define (do-deal-next-cards)
  (and (deal-from-stock! stock (list-head tableau 3))
       (begin (for-each whole-suit-off! (list-head tableau 3))
              (set-score! (cards-in foundations))
              #t)))
(define (button-clicked slot) (and (= slot stock) (do-deal-next-cards)))

;;; Hints: a move that turns a face-down card, a king with its group into an empty pile, a group taken
;;; off a card it does not follow, the first move of a shortest way to progress, then the deal.
(define hint-tests (list group-turns-move? group-king-move? group-loose-move?))

(define (next-move) (group-next-move (board-position) hint-tests))

(define (game-over)
  (and (not (group-won?))
       (or (dealable)
           (let ((move (next-move))) (or (pair? move) (and move (group-climb (board-position)) #t))))))

(define (hint)
  (let ((move (next-move)))
    (cond ((pair? move) (hint-for-move move))
          ((dealable) (hint-deal (G_ "Deal the last three cards.")))
          ((and move (group-climb (board-position))) (hint-for-move (group-climb (board-position))))
          (else (hint-no-moves)))))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed group-button-pressed
  'button-released group-button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game group-won?
  'hint hint
  'droppable group-droppable
  'dealable dealable)
