;;; Helsinki: ten cells dealt from the stock.  Two cards whose ranks total thirteen go to the discard
;;; pile together, a king goes alone, and the stock refills the emptied cells at once.

(define stock 0)
(define cells '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! cells (add-grid! 'tableau 1 0 5 2 1.25))
  (set! discard (add-pile! 'foundation 6.5 0 'stacked))
  (deal-cells-from-stock! stock cells)
  (list 7.5 2.25))

(define (pairs? a b) (ranks-total? 13 a b))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards cells))

(define (droppable start cards end)
  (or (pair-source-drop? start cards end cells pairs?)
      (and (memv start cells) (= end discard) (king? (car cards)) #t)))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-dropped! discard cards end)
              (deal-cards-face-up! stock (empty-slots cells))
              #t)))

(define (button-double-clicked slot)
  (and (discard-king! slot cells discard)
       (begin (deal-cards-face-up! stock (empty-slots cells)) #t)))

(define (won?) (= (slot-length discard) 52))

(define (game-over)
  (and (not (won?)) (king-or-pair? cells pairs? #f)))

(define (winning-game) (won?))

;; A king; else a pair, preferring one that leaves another pair standing when two pairs share a card.
(define (hint)
  (let* ((cards (top-cards cells))
         (king (card-position cards king?))
         (pairs (card-pairs cards pairs? #f)))
    (cond (king (hint-discard (list-ref cells king) discard))
          ((pair? pairs) (hint-pair cells (or (find (lambda (pair) (leaves-pair? cards pair)) pairs)
                                              (car pairs))))
          (else (hint-no-moves)))))

(define (leaves-pair? cards pair)
  (card-pair? (list->vector (map (lambda (i) (and (not (memv i pair)) (vector-ref cards i)))
                                 (iota (vector-length cards))))
              pairs? #f))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
