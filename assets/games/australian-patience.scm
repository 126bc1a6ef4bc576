;;; Australian Patience: seven piles of four face-up cards built down in suit, where any face-up card
;;; moves with everything on it, and a stock turned one card at a time onto a waste, once through.

(define stock 0)
(define waste 1)
(define foundations '())
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! tableau (add-piles! 7 'tableau 0 1 'down))
  (group-layout! foundations tableau waste down-same-suit? #f)
  (let ((rest (deal-piles! tableau (shuffle (make-deck)) 4 #t)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 7 4.4))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

;;; Hints: a card home that no pile needs to build on, a pile emptied, any card home, the waste's card
;;; into play, a king with its group into an empty pile, a group taken off a card it does not follow,
;;; the first move of a shortest way to progress (a group that frees a card a foundation needs, say),
;;; then the stock.
(define hint-tests
  (list group-safe-home-move? group-empties-move? group-home-move? group-waste-move? group-king-move?
        group-loose-move?))

(define (next-move) (group-next-move (board-position) hint-tests))

(define (game-over)
  (and (not (group-won?))
       (or (not (empty-slot? stock))
           (let ((move (next-move))) (or (pair? move) (and move (group-climb (board-position)) #t))))))

(define (hint)
  (let ((move (next-move)))
    (cond ((pair? move) (hint-for-move move))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Turn the next card of the stock.")))
          ((and move (group-climb (board-position))) (hint-for-move (group-climb (board-position))))
          (else (hint-no-moves)))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed group-button-pressed
  'button-released group-button-released
  'button-clicked button-clicked
  'button-double-clicked group-double-clicked
  'game-over game-over
  'winning-game group-won?
  'hint hint
  'droppable group-droppable)
