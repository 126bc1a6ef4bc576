;;; Yukon: seven piles, most of them with face-down cards under five face-up ones, built down in
;;; alternating colours; any face-up card moves with everything on it, in sequence or not.

(define foundations '())
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! tableau (add-piles! 7 'tableau 0 1.25 'down))
  (group-layout! foundations tableau #f down-alt-color? #f)
  (deal-yukon (shuffle (make-deck)) tableau 0)
  (list 7 4.65))

;; Pile k (from 0) gets k face-down cards under five face-up ones; the first pile one face-up card.
(define (deal-yukon deck piles k)
  (if (pair? piles)
      (let ((up (if (= k 0) 1 5)))
        (set-cards! (car piles) (append (map make-visible (list-head deck up))
                                        (map make-invisible (list-head (list-tail deck up) k))))
        (deal-yukon (list-tail deck (+ up k)) (cdr piles) (+ k 1)))))

;;; Hints: a move that turns a face-down card, a card home, a king with its group into an empty pile,
;;; a group taken off a card it does not follow, then the first move of a shortest way to progress.
(define hint-tests (list group-turns-move? group-home-move? group-king-move? group-loose-move?))

(define (next-move)
  (let* ((pos (board-position))
         (move (group-next-move pos hint-tests)))
    (if (eq? move 'unsure) (group-climb pos) move)))

(define (game-over) (and (not (group-won?)) (next-move) #t))

(define (hint)
  (let ((move (next-move)))
    (if move (hint-for-move move) (hint-no-moves))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed group-button-pressed
  'button-released group-button-released
  'button-double-clicked group-double-clicked
  'game-over game-over
  'winning-game group-won?
  'hint hint
  'droppable group-droppable)
