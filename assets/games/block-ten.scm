;;; Block Ten: a three by three grid dealt from the stock.  Two cards whose ranks add up to ten, or two
;;; jacks, two queens or two kings, go to the discard pile, and the stock refills their cells at once.
;;; Tens never leave: the game is won when the stock is empty and only the four tens remain.

(define stock 0)
(define cells '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! cells (add-grid! 'tableau 2 0 3 3 1))
  (set! discard (add-pile! 'foundation 6 0 'stacked))
  (deal-cells-from-stock! stock cells)
  (list 7 3))

(define (pairs? a b)
  (if (court-card? a) (same-rank? a b) (ranks-total? 10 a b)))

(define (court-pair? a b)
  (and (court-card? a) (same-rank? a b)))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards cells))

(define (droppable start cards end)
  (pair-source-drop? start cards end cells pairs?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-pair! discard (car cards) end)
              (deal-cards-face-up! stock (empty-slots cells))
              #t)))

(define (won?) (= (slot-length discard) 48))

(define (game-over)
  (and (not (won?)) (card-pair? (top-cards cells) pairs? #f)))

(define (winning-game) (won?))

;; Court pairs first, then pairs adding up to ten.
(define (hint) (pair-hint cells pairs? court-pair-first))
(define (court-pair-first ids cards pairs? pairs)
  (let ((courts (card-pairs cards court-pair? #f)))
    (if (pair? courts) (car courts) (car pairs))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
