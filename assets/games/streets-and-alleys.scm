;;; Streets and Alleys: the whole deck face up in eight piles below four foundations built up in suit
;;; from the ace.  Piles build down regardless of suit, strictly one card per move, and an empty pile
;;; takes any card.

(define foundations '(0 1 2 3))
(define piles '(4 5 6 7 8 9 10 11))

(define (new-game)
  (initialize-playing-area)
  (set! foundations (add-piles! 4 'foundation 2 0 'stacked))
  (set! piles (add-piles! 8 'tableau 0 1.25 'down))
  (home-packer-layout! foundations piles '())
  (home-card-classes! get-value)
  (deal-round-robin! (shuffle (make-deck)) piles)
  (packer-update-score!)
  (list 8 4.65))

(define (pickable? pos slot cards)
  (and (memv slot piles) (null? (cdr cards))))

(define (accepts? pos start cards end)
  (and (null? (cdr cards))
       (cond ((memv end foundations) (pile-takes? pos end (car cards) ace up-same-suit?))
             ((memv end piles) (pile-takes? pos end (car cards) #f down-any-suit?))
             (else #f))))

;; Hints name the first move of a shortest way to a card home, trying first a move home, a move that
;; lays bare an ace or a two, any move onto a card; a move into an empty pile only when it frees a low
;; card, else last.  Ways through several empty piles run long, so the nearest-home search serves the
;; hint and game-over.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (frees-low-card? pos move 2))
                     (lambda (move) (onto-card? pos move)))))

(register-packer new-game pickable? accepts? down-any-suit? ranks-beside hint-order
                 'game-over home-search-game-over 'hint home-search-hint)
