;;; Ten Across: ten piles of five cards and two full free cells.  Any card moves, with every card
;;; above it, onto the next card up of its suit; only a king, with the cards above it, fills an empty
;;; pile.  A whole suit in order from the king at the bottom to the ace on top goes home as a unit.

;;; Option (kept across deals): whether a free cell takes a card again once it has been emptied.
(define cells-reused? #t)

(define cells '(0 1))
(define foundations '(2 3 4 5))
(define tableau '(6 7 8 9 10 11 12 13 14 15))

(define (new-game)
  (initialize-playing-area)
  (set! cells (list (add-pile! 'reserve 0 0 'stacked) (add-pile! 'reserve 1 0 'stacked)))
  (set! foundations (add-piles! 4 'foundation 6 0 'stacked))
  (set! tableau (add-piles! 10 'tableau 0 1.25 'down))
  (packer-layout! foundations tableau cells)
  (let ((deck (shuffle (make-deck))))
    (deal-round-robin! (list-head deck 50) tableau)
    (deal-round-robin! (list-tail deck 50) cells))
  (packer-update-score!)
  (list 10 4.65))

;; Any tableau card may be lifted with everything above it; a cell holds one card.
(define (pickable? pos slot cards)
  (or (memv slot cells) (memv slot tableau)))

;; Both cells start full, so an empty cell has been emptied once: without reuse it takes nothing.
(define (accepts? pos start cards end)
  (cond ((memv end foundations)
         (and (= (length cards) 13) (pile-empty? pos end) (run-ok? cards down-same-suit?)))
        ((memv end cells) (and cells-reused? (null? (cdr cards)) (pile-empty? pos end)))
        ((memv end tableau) (pile-takes? pos end (last cards) king down-same-suit?))
        (else #f)))

;; Hints: a suit home, a cell emptied, a low card laid bare, a king into an empty pile, other builds;
;; moves into the cells last.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (memv (car move) cells))
                     (lambda (move) (and (onto-card? pos move) (frees-low-card? pos move 3)))
                     (lambda (move) (and (memv (caddr move) tableau) (not (onto-card? pos move))))
                     (lambda (move) (onto-card? pos move)))))

(define (get-options)
  (list (list (G_ "Free cells may be reused") cells-reused?)))

(define (apply-options options)
  (set! cells-reused? (car (option-values options))))

(register-packer new-game pickable? accepts? down-same-suit? ranks-beside hint-order
                 'get-options get-options 'apply-options apply-options)
