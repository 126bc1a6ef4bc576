;;; Fortress: the whole deck face up in ten rows, five on each side of four foundations built up in
;;; suit from the ace.  Rows build up or down in suit, the direction free to change, one card at a
;;; time; a run moves at once only when it could go card by card through the empty rows.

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
       (run-ok? cards up-or-down-in-suit?)
       (run-fits? pos cards '() rows slot -1)))

(define (accepts? pos start cards end)
  (cond ((memv end foundations)
         (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((memv end rows)
         (and (pile-takes? pos end (last cards) #f up-or-down-in-suit?)
              (run-fits? pos cards '() rows start end)))
        (else #f)))

;; Hints: a move home (always safe: the only cards that build on a card are its neighbours in suit,
;; and the lower one is home already), a move that empties a row, a move that lays bare a card the
;; foundations take next.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (empties-pile? pos move))
                     (lambda (move) (uncovers-next-home? pos move)))))

(register-packer new-game pickable? accepts? up-or-down-in-suit? ranks-beside hint-order
                 'game-over home-search-game-over 'hint home-packer-hint)
