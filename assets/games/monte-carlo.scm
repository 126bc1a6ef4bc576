;;; Monte Carlo: a five by five grid.  Two cards of the same rank lying side by side, across or
;;; diagonally, go to the discard pile together; closing up slides the cards left towards the top left
;;; in reading order and fills the cells at the end from the stock.

(define cells '())
(define stock 0)
(define discard 0)
(define near (grid-neighbour-table 5 5 eight-directions))

(define (new-game)
  (initialize-playing-area)
  (set! cells (add-grid! 'tableau 0 0 5 5 1))
  (set! stock (add-pile! 'stock 5.5 0 'stacked))
  (set! discard (add-pile! 'foundation 5.5 1.25 'stacked))
  (deal-cells-from-stock! stock cells)
  (setup-close-up-game! cells stock discard near same-rank?)
  (list 6.5 5))

(define (do-deal-next-cards) (close-up-game-deal!))

(register-close-up-game new-game)
