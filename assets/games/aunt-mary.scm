;;; Aunt Mary: six piles dealt in a staircase of face-down cards under face-up ones, built down in
;;; alternating colours, and a short stock turned once onto a waste pile.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define tableau '(6 7 8 9 10 11))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 2 0 'stacked))
  (set! tableau (add-piles! 6 'tableau 0 1 'down))
  (let ((rest (deal-rows (shuffle (make-deck)) 1)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 6 4.4))

;; Six rows from the bottom up; in row k the first k cards are face up -> the rest of the deck.
(define (deal-rows deck k)
  (if (> k 6)
      deck
      (deal-rows (deal-row! deck tableau k) (+ k 1))))

(define (button-pressed slot cards)
  (single-or-run? slot cards (list waste) tableau down-alt-color?))

(define (droppable start cards end)
  (builder-drop? start cards end foundations foundation-accepts? tableau down-alt-color? king?))

(define (button-released start cards end)
  (and (droppable start cards end) (place-run! start cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (safe? card) (safe-home? card foundations ace down-alt-color?))
(define (next-move)
  (builder-move (list waste) foundations (by-face-down-count tableau) button-pressed
                droppable down-alt-color? safe?))

;; The stock goes through once: turning it is worth while one of its cards, or the waste's top card,
;; could still be played.
(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 #f (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (waste-builder-way waste tableau foundations button-pressed droppable stock-useful?))

(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

;;; Hints: a safe card home; a move that turns a face-down card or empties a pile; other builds, the
;;; waste card among them only when it fits now; the stock.
(define (hint)
  (builder-hint (next-move) stock stock-useful? (G_ "Turn the next card of the stock.") way-move))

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
