;;; Fortunes: the aces start on the foundations and twelve one-card piles lie face up below them.  The
;;; piles build down in suit, top card only; a pile that empties takes the top waste card at once, or
;;; the top stock card when the waste is empty.  The stock turns one card at a time onto the waste.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! tableau (append (add-piles! 6 'tableau 1 1.25 'stacked) (add-piles! 6 'tableau 1 2.5 'stacked)))
  (let ((deck (shuffle (make-deck))))
    (for-each (lambda (f suit) (add-card! f (make-visible-card ace suit))) foundations (list club diamond heart spade))
    (let ((rest (deal-piles! tableau (remove-if (lambda (card) (= (get-value card) ace)) deck) 1 #t)))
      (deal-from-deck! stock rest (length rest) #f)))
  (set-score! 4)
  (list 7 3.5))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (and (or (= slot waste) (tableau? slot)) (null? (cdr cards))))

;; A pile is empty only once the stock and the waste are used up, and then it stays empty.
(define (droppable start cards end)
  (and (null? (cdr cards))
       (builder-drop? start cards end foundations foundation-accepts? tableau down-same-suit? no-card?)))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (refill-cells! tableau (list waste stock))
              (set-score! (cards-in foundations))
              #t)))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; Every card on a pile of two or more lies on the one card it may build on, so a move between piles
;; always takes a pile's only card: each move below brings a card into play or sends one home.
(define move-finders
  (list (lambda () (find-move (cons waste tableau) foundations button-pressed droppable))
        (lambda () (find-move tableau tableau button-pressed droppable))
        (lambda () (find-move (list waste) tableau button-pressed droppable))))

(define (game-over)
  (and (not (won?)) (or (not (empty-slot? stock)) (first-move move-finders))))

;;; Hints: a card home, a pile emptied onto another (a fresh card comes in), the waste card onto a pile,
;;; then the stock.
(define (hint)
  (let ((move (first-move move-finders)))
    (cond (move (hint-for-move move))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Turn the next card of the stock.")))
          (else (hint-no-moves)))))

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
