;;; Neighbor: a five by five grid.  Two cards whose ranks total thirteen and that lie side by side,
;;; across or diagonally, go to the discard pile together, a king goes alone; after every removal the
;;; grid closes up towards the top left in reading order and the stock fills the cells at the end.

(define cells '())
(define stock 0)
(define discard 0)
(define near (grid-neighbour-table 5 5 eight-directions))
(define top-rows-end 10)   ; cells before this index lie in the top two rows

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

;; A pair in the top two rows, whose removal shifts the most cards into new places; a king; any pair.
(define (hint)
  (let* ((cards (top-cards cells))
         (pairs (card-pairs cards pairs? near))
         (king (card-position cards king?)))
    (cond ((and (pair? pairs) (< (caar pairs) top-rows-end)) (hint-pair cells (car pairs)))
          (king (hint-discard (list-ref cells king) discard))
          ((pair? pairs) (hint-pair cells (car pairs)))
          (else (hint-no-moves)))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
