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
  (setup-pair-game! cells discard pairs? court-pair-first refill! 48)
  (list 7 3))

(define (pairs? a b)
  (if (court-card? a) (same-rank? a b) (ranks-total? 10 a b)))

(define (court-pair? a b)
  (and (court-card? a) (same-rank? a b)))

;; The stock refills the cells a pair leaves empty.
(define (refill! start end) (deal-cards-face-up! stock (empty-slots cells)))

;; Court pairs first, then pairs adding up to ten.
(define (court-pair-first ids cards pairs? pairs)
  (let ((courts (card-pairs cards court-pair? #f)))
    (if (pair? courts) (car courts) (car pairs))))

(register-pair-game new-game)
