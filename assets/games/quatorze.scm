;;; Quatorze: a five by five grid.  Two cards whose ranks total fourteen and that touch across or up
;;; and down go to the discard pile together; closing up slides the cards towards the top left in
;;; reading order and fills the cells at the end from the stock.

(define stock 0)
(define cells '())
(define discard 0)
(define near (grid-neighbour-table 5 5 four-directions))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! cells (add-grid! 'tableau 2 0 5 5 1))
  (set! discard (add-pile! 'foundation 8 0 'stacked))
  (deal-cells-from-stock! stock cells)
  (setup-close-up-game! cells stock discard near pairs?)
  (list 9 5))

(define (pairs? a b) (ranks-total? 14 a b))

(define (do-deal-next-cards) (close-up-game-deal!))

(register-close-up-game new-game)
