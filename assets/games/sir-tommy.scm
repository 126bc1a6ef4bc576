;;; Sir Tommy: the whole deck in the stock.  One card at a time is turned onto the waste and must go to
;;; a foundation or onto one of four reserve piles before the next is turned.  Foundations start with
;;; any ace and build up to the king regardless of suit; reserve cards only go home.

(define stock 0)
(define waste 1)
(define foundations '())
(define reserves '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! reserves (add-piles! 4 'reserve 3 1.25 'down))
  (set-cards! stock (shuffle (make-deck)))
  (update-score!)
  (list 7 4.65))

(define (update-score!) (set-score! (cards-in foundations)))

(define (button-pressed slot cards)
  (and (null? (cdr cards)) (or (= slot waste) (memv slot reserves)) #t))

;; A foundation takes an ace when empty, then the next rank up of any suit.
(define (takes? foundation card)
  (let ((top (get-top-card foundation)))
    (if top (one-higher? top card) (= (get-value card) ace))))

(define (droppable start cards end)
  (and (button-pressed start cards)
       (or (and (memv end foundations) (takes? end (car cards)))
           (and (= start waste) (memv end reserves) #t))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

;; The next card turns only once the last one has been placed.
(define (button-clicked slot)
  (and (= slot stock)
       (empty-slot? waste)
       (turn-card! stock waste)
       #t))

;;; The end of the game: a waste card can always go to a reserve pile.

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? waste))
           (not (empty-slot? stock))
           (home-move))))

(define (home-move) (find-move (cons waste reserves) foundations button-pressed droppable))

;;; Hints: a card home from the waste or a reserve; the waste card onto the reserve pile whose top card
;;; is the lowest still above it (then one level with it, an empty pile, the highest top card); the
;;; stock.

(define (hint)
  (let ((move (home-move)))
    (cond (move (hint-for-move move))
          ((get-top-card waste) => (lambda (card) (hint-move waste 1 (reserve-for card))))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Turn the next card of the stock.")))
          (else (hint-no-moves)))))

(define (reserve-for card)
  (let ((rank (get-value card)))
    (or (lowest-top-from reserves (lambda (top) (> top rank)))
        (lowest-top-from reserves (lambda (top) (= top rank)))
        (find empty-slot? reserves)
        (highest-top reserves))))

(define (top-rank pile) (get-value (get-top-card pile)))

;; The pile with the lowest top rank among those whose top rank passes, or #f.
(define (lowest-top-from piles passes?)
  (fold (lambda (pile best)
          (if (and (not (empty-slot? pile)) (passes? (top-rank pile))
                   (or (not best) (< (top-rank pile) (top-rank best))))
              pile
              best))
        #f piles))

(define (highest-top piles)
  (fold (lambda (pile best) (if (> (top-rank pile) (top-rank best)) pile best)) (car piles) (cdr piles)))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
