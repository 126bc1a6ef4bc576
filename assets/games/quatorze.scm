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
  (list 9 5))

(define (pairs? a b) (ranks-total? 14 a b))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards cells))

(define (droppable start cards end)
  (neighbour-pair-drop? cells near start cards end pairs?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-pair! discard (car cards) end) #t)))

(define (button-clicked slot)
  (and (= slot stock) (close-up-if-needed! cells stock)))

(define (do-deal-next-cards) (close-up-if-needed! cells stock))
(define (dealable) (grid-closes-up? cells stock))

(define (won?) (= (slot-length discard) 52))

(define (game-over)
  (and (not (won?)) (close-up-goes-on? cells near pairs? stock)))

(define (winning-game) (won?))

(define (hint) (close-up-pair-hint cells near pairs? stock))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable
  'dealable dealable)
