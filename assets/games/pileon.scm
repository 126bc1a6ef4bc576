;;; Pile On: the deck dealt four cards to each of thirteen piles, two piles empty.  The top card of a
;;; pile, or all its top cards of one rank, move onto a pile topped by that rank if it then holds at most
;;; four cards, or into an empty pile.  Suits never matter; the game is won with thirteen piles of four
;;; of a kind.

(define piles '())

(define (new-game)
  (initialize-playing-area)
  (set! piles (add-fanned-rows! '(0 2.5 5 7.5 10) '(0 1.25 2.5)))
  (deal-round-robin! (shuffle (make-deck)) (list-head piles 13))
  (update-score!)
  (list 12.5 3.5))

;;; A group is the top cards of a pile that share one rank.

(define (group-size cards)
  (if (null? cards) 0 (group-size-from cards (get-value (car cards)) 0)))
(define (group-size-from cards rank n)
  (if (and (pair? cards) (= (get-value (car cards)) rank)) (group-size-from (cdr cards) rank (+ n 1)) n))

(define (quartet? cards) (and (= (length cards) 4) (= (group-size cards) 4)))
(define (quartets pos) (count-if (lambda (pile) (quartet? (pile-cards pos pile))) piles))
(define (update-score!) (set-score! (quartets #f)))

;; The top card alone, or the whole group; pile holds the cards as they lay before the pick.
(define (pickable? pile cards)
  (or (null? (cdr cards)) (= (length cards) (group-size pile))))

(define (accepts? pos start cards end)
  (and (memv end piles)
       (not (= start end))
       (let ((target (pile-cards pos end)))
         (or (null? target)
             (and (= (get-value (car target)) (get-value (car cards)))
                  (<= (+ (length target) (length cards)) 4))))))

(define (button-pressed slot cards) (and (memv slot piles) (pickable? (get-cards slot) cards)))
(define (droppable start cards end) (accepts? #f start cards end))
(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (update-score!)
              #t)))

(define (won?) (= (quartets #f) 13))

;;; Moves at a position: the top card, and the whole group when it is more, onto each pile that takes
;;; it; one empty pile stands for the others, and a whole pile never moves into one.

(define (moves pos)
  (append-map (lambda (from) (pile-moves pos from (vector-ref pos from))) piles))
(define (pile-moves pos from cards)
  (if (null? cards)
      '()
      (let ((group (group-size cards)))
        (append (group-moves pos from (list-head cards 1) (= (length cards) 1))
                (if (> group 1) (group-moves pos from (list-head cards group) (= (length cards) group)) '())))))
(define (group-moves pos from run whole)
  (let ((empty (find (lambda (id) (null? (vector-ref pos id))) piles)))
    (map (lambda (to) (list from (length run) to))
         (filter (lambda (to) (and (accepts? pos from run to) (or (pair? (vector-ref pos to)) (and (eqv? to empty) (not whole)))))
                 piles))))

;;; Following the hints never repeats a position: each hinted move completes a quartet, or takes a
;;; whole group off a card of another rank (one pair of unlike neighbours fewer), or empties a pile
;;; without filling another.  Only a single card taken from its group, which changes none of these,
;;; is left to the look ahead, hinted when it leads to an empty pile.

(define (gaining-move? pos move)
  (let ((cards (vector-ref pos (car move))))
    (or (quartet? (append (list-head cards (cadr move)) (vector-ref pos (caddr move))))
        (and (= (cadr move) (group-size cards))
             (or (pair? (vector-ref pos (caddr move))) (> (length cards) (cadr move)))))))

;; Hints: a quartet completed, two groups of a rank joined, a move into an empty pile that lays bare
;; a card matching another top card, any other gaining move; then the look ahead.
(define (next-move pos)
  (let ((gaining (filter (lambda (move) (gaining-move? pos move)) (moves pos))))
    (if (pair? gaining)
        (car (order-moves gaining
                          (list (lambda (move) (quartet? (append (list-head (vector-ref pos (car move)) (cadr move))
                                                                 (vector-ref pos (caddr move)))))
                                (lambda (move) (pair? (vector-ref pos (caddr move))))
                                (lambda (move) (uncovers-match? pos move)))))
        (way-ahead pos (moves pos) 150))))

;; The first move of a way to progress; where the look ahead runs out of budget it looks ten times as
;; far, and when still unsure the game goes on with the first move there is.
(define (way-ahead pos all budget)
  (let ((found (look-ahead pos all moves '() piles budget)))
    (cond ((pair? found) found)
          ((not (eq? found 'unsure)) #f)
          ((< budget 1500) (way-ahead pos all (* 10 budget)))
          (else (and (pair? all) (car all))))))

(define (uncovers-match? pos move)
  (let ((rest (list-tail (vector-ref pos (car move)) (cadr move))))
    (and (pair? rest)
         (any (lambda (pile) (and (not (= pile (car move)))
                                  (pair? (vector-ref pos pile))
                                  (= (get-value (car (vector-ref pos pile))) (get-value (car rest)))))
              piles))))

(define (hint)
  (let ((move (next-move (board-position))))
    (if move (hint-for-move move) (hint-no-moves))))

;; The game goes on while a hint names a move; a gaining move, found without listing the moves,
;; settles it before the look ahead.
(define (game-over)
  (let ((pos (board-position)))
    (and (not (= (quartets pos) 13))
         (or (gaining-move-exists? pos) (next-move pos))
         #t)))

;; Whether some move is gaining: a whole group into an empty pile off other cards, onto a top card of
;; its rank with room for it, or a single card completing a quartet.
(define (gaining-move-exists? pos)
  (let ((empty (any (lambda (id) (null? (vector-ref pos id))) piles)))
    (any (lambda (from)
           (let ((cards (vector-ref pos from)))
             (and (pair? cards)
                  (let ((group (group-size cards)) (rank (get-value (car cards))))
                    (or (and empty (> (length cards) group))
                        (any (lambda (to)
                               (let ((target (vector-ref pos to)))
                                 (and (pair? target)
                                      (= (get-value (car target)) rank)
                                      (not (= to from))
                                      (or (<= (+ (length target) group) 4)
                                          (and (> group 1) (= (length target) 3) (= (group-size target) 3))))))
                             piles))))))
         piles)))
(define (winning-game) (won?))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
