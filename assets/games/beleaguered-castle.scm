;;; Beleaguered Castle: the aces start on four foundations in the middle, the other 48 cards lie face up
;;; in eight rows beside them.  Rows build down regardless of suit, one card at a time; a run moves at
;;; once only when it could go card by card through the empty rows.

(define foundations '(0 1 2 3))
(define rows '(4 5 6 7 8 9 10 11))

(define (new-game)
  (initialize-playing-area)
  (let ((castle (add-castle! 4)))
    (set! foundations (car castle))
    (set! rows (cadr castle)))
  (home-packer-layout! foundations rows '())
  (home-card-classes! get-value)
  (deal-round-robin! (aces-home! foundations (shuffle (make-deck))) rows)
  (packer-update-score!)
  (list 10 4))

(define (pickable? pos slot cards)
  (and (memv slot rows)
       (run-ok? cards down-any-suit?)
       (run-fits? pos cards '() rows slot -1)))

(define (accepts? pos start cards end)
  (cond ((memv end foundations)
         (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((memv end rows)
         (and (pile-takes? pos end (last cards) #f down-any-suit?)
              (run-fits? pos cards '() rows start end)))
        (else #f)))

;; Hints: a safe move home, a move that empties a row, a move off the lowest card still in the rows.
(define (hint-order pos moves)
  (let ((lowest (lowest-card (append-map (lambda (row) (vector-ref pos row)) rows))))
    (order-moves moves
                 (list (lambda (move) (safe-home-move? pos move down-any-suit?))
                       (lambda (move) (empties-pile? pos move))
                       (lambda (move) (member lowest (list-tail (vector-ref pos (car move)) (cadr move))))))))

(register-packer new-game pickable? accepts? down-any-suit? ranks-beside hint-order
                 'game-over home-search-game-over 'hint home-packer-hint)
