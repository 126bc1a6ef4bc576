;;; Neighbor: a five by five grid.  Two cards whose ranks total thirteen and that lie side by side,
;;; across or diagonally, go to the discard pile together, a king goes alone; after every removal the
;;; grid closes up towards the top left in reading order and the stock fills the cells at the end.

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

(define (pairs? a b) (ranks-total? 13 a b))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards cells))

(define (droppable start cards end)
  (or (neighbour-pair-drop? cells near start cards end pairs?)
      (and (memv start cells) (= end discard) (king? (car cards)))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-dropped! discard cards end)
              (close-up-grid! cells stock)
              #t)))

(define (button-double-clicked slot)
  (and (discard-king! slot cells discard)
       (begin (close-up-grid! cells stock) #t)))

(define (won?) (= (slot-length discard) 52))

(define (game-over)
  (and (not (won?)) (king-or-pair? cells pairs? near)))

(define (winning-game) (won?))

;; A pair nearest the top, whose removal shifts the most cards into new places: of the pairs starting in
;; the highest row that has one, one that brings a new pair together as the grid closes up, else the
;; first.  A king only when no pair is left, since a king can always go and so is kept as a spare move.
(define (hint)
  (let* ((cards (top-cards cells))
         (pairs (card-pairs cards pairs? near))
         (king (card-position cards king?)))
    (cond ((pair? pairs) (hint-pair cells (top-row-pair cards pairs)))
          (king (hint-discard (list-ref cells king) discard))
          (else (hint-no-moves)))))

(define (pair-row pair) (quotient (car pair) 5))
(define (top-row-pair cards pairs)
  (or (find (lambda (pair) (and (= (pair-row pair) (pair-row (car pairs)))
                                (close-up-brings-pair? cards pairs? near (car pair) (cadr pair))))
            pairs)
      (car pairs)))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
