;;; Chessboard: the whole deck face up in ten rows, five on each side of four empty foundations.  The
;;; first card the player plays to a foundation fixes the rank every foundation starts from; they build
;;; up in suit and go round from king to ace.  Rows build up or down in suit, also round the corner,
;;; one card at a time; a run moves at once only when it could go card by card through the empty rows.

(define foundations '(0 1 2 3))
(define rows '(4 5 6 7 8 9 10 11 12 13))

(define (new-game)
  (initialize-playing-area)
  (let ((castle (add-castle! 5)))
    (set! foundations (car castle))
    (set! rows (cadr castle)))
  (home-packer-layout! foundations rows '())
  (deal-round-robin! (shuffle (make-deck)) rows)
  (packer-update-score!)
  (list 10 5))

(define (pickable? pos slot cards)
  (and (memv slot rows)
       (run-ok? cards up-or-down-in-suit-wrap?)
       (run-fits? pos cards '() rows slot -1)))

;; An empty foundation takes the base rank, or any card while no foundation has one.
(define (accepts? pos start cards end)
  (cond ((memv end foundations)
         (and (null? (cdr cards))
              (pile-takes? pos end (car cards) (foundation-base pos foundations) up-same-suit-wrap?)))
        ((memv end rows)
         (and (pile-takes? pos end (last cards) #f up-or-down-in-suit-wrap?)
              (run-fits? pos cards '() rows start end)))
        (else #f)))

;; Hints.  Before the base is chosen, the card whose rank has the most cards near the open ends of
;; the rows goes up first.  Then a move home (always safe: the only cards that build on a card are
;; its neighbours in suit, and the lower one goes home before it or is the last card of its suit), a
;; move that empties a row, any other.
(define (hint-order pos moves)
  (if (foundation-base pos foundations)
      (order-moves moves
                   (list (lambda (move) (to-foundation? pos move))
                         (lambda (move) (empties-pile? pos move))))
      (sort moves (lambda (a b) (> (base-promise pos a) (base-promise pos b))))))

;; For a move home that would fix the base: how many cards of its rank lie among the three cards at
;; the open end of each row; -1 for any other move.
(define (base-promise pos move)
  (if (to-foundation? pos move)
      (let ((rank (get-value (car (vector-ref pos (car move))))))
        (count-if (lambda (card) (= (get-value card) rank))
                  (append-map (lambda (row) (list-head (vector-ref pos row) (min 3 (length (vector-ref pos row)))))
                              rows)))
      -1))

(register-packer new-game pickable? accepts? up-or-down-in-suit-wrap? ranks-beside-wrap hint-order
                 'game-over home-search-game-over 'hint home-packer-hint)
