;;; Carpet: the aces start the foundations, built up in suit.  Twenty cards lie face up in a carpet of
;;; five by four; a carpet card plays only to a foundation, and its place is filled at once from the
;;; waste, or from the stock when the waste is empty.  The stock turns one card at a time, once through.

(define stock 0)
(define waste 1)
(define foundations '())
(define carpet '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! carpet (add-grid! 'tableau 2 1 5 4 1))
  (set-cards! stock (aces-home! foundations (shuffle (make-deck))))
  (deal-cards-face-up! stock carpet)
  (update-score!)
  (list 7 5))

(define (update-score!) (set-score! (cards-in foundations)))

(define (source? slot) (or (= slot waste) (and (memv slot carpet) #t)))

(define (button-pressed slot cards) (and (null? (cdr cards)) (source? slot)))

(define (droppable start cards end)
  (and (source? start)
       (memv end foundations)
       (foundation-accepts? end (car cards))))

(define (play-home! card foundation)
  (add-card! foundation card)
  (refill-cells! carpet (list waste stock))
  (update-score!))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (play-home! (car cards) end) #t)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

;;; The end of the game.

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; A carpet card home before the waste card: its place brings a waste card back into play.
(define (home-move) (find-move (append carpet (list waste)) foundations button-pressed droppable))

(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock)) (home-move))))

;;; Hints: a card home, from the carpet first; the stock.

(define (hint)
  (builder-hint (home-move) stock (lambda () (not (empty-slot? stock)))
                (G_ "Turn the next card of the stock.")))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
