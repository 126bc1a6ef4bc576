;;; Jamestown: nine cells dealt from the stock; two cards of the same rank go to the discard pile
;;; together, and the stock refills their cells at once.

(define stock 0)
(define cells '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! cells (add-grid! 'tableau 1 0 3 3 1))
  (set! discard (add-pile! 'foundation 4.5 0 'stacked))
  (deal-cells-from-stock! stock cells)
  (list 5.5 3))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards cells))

(define (droppable start cards end)
  (pair-source-drop? start cards end cells same-rank?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-pair! discard (car cards) end)
              (deal-cards-face-up! stock (empty-slots cells))
              #t)))

(define (won?) (= (slot-length discard) 52))

(define (game-over)
  (and (not (won?)) (card-pair? (top-cards cells) same-rank? #f)))

(define (winning-game) (won?))

;; Any pair: with three of a rank showing it does not matter which two go.
(define (hint) (pair-hint cells same-rank? first-pair))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
