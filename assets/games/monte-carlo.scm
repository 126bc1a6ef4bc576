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
  (list 6.5 5))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards cells))

(define (droppable start cards end)
  (neighbour-pair-drop? cells near start cards end same-rank?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-pair! discard (car cards) end) #t)))

(define (button-clicked slot)
  (and (= slot stock) (close-up-if-needed! cells stock)))

(define (do-deal-next-cards) (close-up-if-needed! cells stock))
(define (dealable) (grid-closes-up? cells stock))

(define (won?) (= (slot-length discard) 52))

(define (game-over)
  (and (not (won?)) (close-up-goes-on? cells near same-rank? stock)))

(define (winning-game) (won?))

(define (hint) (close-up-pair-hint cells near same-rank? stock))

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
