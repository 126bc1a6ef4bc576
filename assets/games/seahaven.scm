;;; Seahaven Towers: ten piles of five cards built down in suit, four free cells of which the two in
;;; the middle start full, and four foundations, two at each end of the top row, built up in suit from
;;; the ace.  A run moves at once only through the free cells, and only a king, or a run headed by
;;; one, fills an empty pile.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played.

(define foundations '(0 1 2 3))
(define cells '(4 5 6 7))
(define tableau '(8 9 10 11 12 13 14 15 16 17))

(define (new-game)
  (initialize-playing-area)
  (set! foundations (map (lambda (x) (add-pile! 'foundation x 0 'stacked)) '(0 1 8 9)))
  (set! cells (add-piles! 4 'reserve 3 0 'stacked))
  (set! tableau (add-piles! 10 'tableau 0 1.25 'down))
  (packer-layout! foundations tableau cells)
  (rooted-piles! king tableau)
  (let ((deck (shuffle (make-deck))))
    (deal-round-robin! (list-head deck 50) tableau)
    (deal-round-robin! (list-tail deck 50) (list (cadr cells) (caddr cells))))
  (packer-update-score!)
  (list 10 4.65))

(define (pickable? pos slot cards)
  (cond ((memv slot cells) #t)
        ((memv slot tableau)
         (and (run-ok? cards down-same-suit?) (run-fits? pos cards cells '() slot -1)))
        (else #f)))

;; Empty piles never add to how long a run may be: the cells alone carry it.
(define (accepts? pos start cards end)
  (cond ((memv end foundations) (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((memv end cells) (and (null? (cdr cards)) (pile-empty? pos end)))
        ((memv end tableau)
         (and (pile-takes? pos end (last cards) king down-same-suit?)
              (run-fits? pos cards cells '() start end)))
        (else #f)))

;; Hints: a safe move home, a move that lays bare a card going home next or a low card, a move that
;; fills no cell; moves into the cells last.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (safe-home-move? pos move down-same-suit?))
                     (lambda (move) (uncovers-next-home? pos move))
                     (lambda (move) (and (not (memv (caddr move) cells)) (frees-low-card? pos move 3)))
                     (lambda (move) (not (memv (caddr move) cells))))))

;; Every pile follows the same rules: the searches take piles that trade places for one position.
(packer-piles-alike!)
(register-packer new-game pickable? accepts? down-same-suit? ranks-beside hint-order)

;; Four cells and ten piles: a way home through three cells needs more positions than the default.
(set! packer-budget 200)
