;;; Eight Off: eight piles of six cards built down in suit, eight cells of which four start full, and
;;; four foundations built up in suit from the ace.  Only a king, or a run headed by one, fills an
;;; empty pile.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played.

(define cells '(0 1 2 3 4 5 6 7))
(define foundations '(8 9 10 11))
(define tableau '(12 13 14 15 16 17 18 19))

(define (new-game)
  (initialize-playing-area)
  (set! cells (add-piles! 8 'reserve 0 0 'stacked))
  (set! foundations (map (lambda (y) (add-pile! 'foundation 8.5 y 'stacked)) (iota 4)))
  (set! tableau (add-piles! 8 'tableau 0 1.2 'down))
  (packer-layout! foundations tableau cells)
  (rooted-piles! king tableau)
  (let ((deck (shuffle (make-deck))))
    (deal-round-robin! (list-head deck 48) tableau)
    (deal-round-robin! (list-tail deck 48) (list-head cells 4)))
  (packer-update-score!)
  (list 10 4.6))

(define (pickable? pos slot cards)
  (cond ((memv slot cells) #t)
        ((memv slot tableau)
         (and (run-ok? cards down-same-suit?) (run-fits? pos cards cells '() slot -1)))
        (else #f)))

(define (accepts? pos start cards end)
  (cond ((memv end foundations) (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((memv end cells) (and (null? (cdr cards)) (pile-empty? pos end)))
        ((memv end tableau)
         (and (pile-takes? pos end (last cards) king down-same-suit?)
              (run-fits? pos cards cells '() start end)))
        (else #f)))

(define (hint-order pos moves) (cells-last-order pos moves tableau cells))

;; Every pile follows the same rules: the searches take piles that trade places for one position.
(packer-piles-alike!)
(register-packer new-game pickable? accepts? down-same-suit? ranks-beside hint-order)
