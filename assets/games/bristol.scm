;;; Bristol: eight piles of three face-up cards, their kings moved to the bottom, and three reserve piles
;;; that the stock deals onto, a card on each.  Piles build down regardless of suit, one card at a time,
;;; and an emptied pile stays empty; the foundations build up from the ace regardless of suit.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played.

(define stock 0)
(define reserves '(1 2 3))
(define foundations '(4 5 6 7))
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! reserves (add-piles! 3 'reserve 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 4 0 'stacked))
  (set! tableau (add-piles! 8 'tableau 0 1 'down))
  (packer-layout! foundations tableau reserves)
  (let ((rest (deal-piles! tableau (shuffle (make-deck)) 3 #t)))
    (for-each kings-to-bottom! tableau)
    (deal-from-deck! stock rest (length rest) #f))
  (deal-cards-face-up! stock reserves)
  (packer-update-score!)
  (list 8 3.6))

(define (pickable? pos slot cards)
  (and (or (memv slot tableau) (memv slot reserves)) (null? (cdr cards))))

;; The reserves grow only by the deal; an emptied pile takes nothing.
(define (accepts? pos start cards end)
  (and (null? (cdr cards))
       (cond ((memv end foundations) (pile-takes? pos end (car cards) ace one-higher?))
             ((memv end tableau) (and (not (pile-empty? pos end)) (pile-takes? pos end (car cards) #f down-any-suit?)))
             (else #f))))

;; A card goes home safely when every card one rank lower is home already: none is left to build on it.
(define (safe-move-home? pos move)
  (and (to-foundation? pos move)
       (let ((rank (get-value (car (vector-ref pos (car move))))))
         (or (= rank ace)
             (= 4 (count-if (lambda (f) (let ((top (pile-top pos f))) (and top (>= (get-value top) (- rank 1)))))
                            foundations))))))

;; Hints: a safe card home, a pile emptied, any card home, a reserve card into play, then the rest.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (safe-move-home? pos move))
                     (lambda (move) (and (memv (car move) tableau) (empties-pile? pos move)))
                     (lambda (move) (to-foundation? pos move))
                     (lambda (move) (memv (car move) reserves)))))

(define (deal!) (deal-from-stock! stock reserves))
(define (do-deal-next-cards) (deal!))
(define (button-clicked slot) (and (= slot stock) (deal!)))
(define (dealable) (not (empty-slot? stock)))

(define (reserve-move) (find-move reserves (append foundations tableau) packer-button-pressed packer-droppable))

;; Going on while the stock can deal or a reserve card can come into play, else as the look ahead says.
(define (game-over)
  (and (not (packer-won?))
       (or (dealable) (reserve-move) (packer-game-over))))

;; Reserve cards go into play before the deal buries them.
(define (hint)
  (let ((move (or (packer-hint-move (board-position)) (reserve-move))))
    (cond (move (hint-for-move move))
          ((dealable) (hint-deal (G_ "Deal a card onto each reserve pile.")))
          (else (hint-no-moves)))))

;; Every pile follows the same rules: the searches take piles that trade places for one position.
(packer-piles-alike!)
(register-packer new-game pickable? accepts? down-any-suit? ranks-beside hint-order
  'button-clicked button-clicked 'game-over game-over 'hint hint 'dealable dealable)
(set-features dealable-feature)
