;;; Athena: seven piles of four cards, face down and face up in turn, built down in alternating
;;; colours, and a stock turned onto a waste pile one card or three at a time, as often as you like.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define tableau '(6 7 8 9 10 11 12))

;;; Option (kept across deals, not undone).
(define deal-three? #f)
(define (cards-per-turn) (if deal-three? 3 1))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'right 3))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! tableau (add-piles! 7 'tableau 0 1 'down))
  (let ((rest (deal-layers (shuffle (make-deck)) 1)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 7 4.4))

;; Four layers over every pile, bottom to top face down, face up, face down, face up -> the rest.
(define (deal-layers deck layer)
  (if (> layer 4)
      deck
      (deal-layers (deal-row! deck tableau (if (even? layer) 7 0)) (+ layer 1))))

(define (button-pressed slot cards)
  (single-or-run? slot cards (list waste) tableau down-alt-color?))

(define (droppable start cards end)
  (builder-drop? start cards end foundations foundation-accepts? tableau down-alt-color? king?))

(define (button-released start cards end)
  (and (droppable start cards end) (place-run! start cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (stock-click! stock waste (cards-per-turn) 0 #f) #t))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (safe? card) (safe-home? card foundations ace down-alt-color?))
(define (next-move)
  (builder-move (list waste) foundations (by-face-down-count tableau) button-pressed
                droppable down-alt-color? safe?))

;; The stock is worth turning while a card it can bring to the top of the waste could be played.
(define (stock-useful? . on)
  (stock-worth-turning? stock waste (cards-per-turn) #t (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (builder-way (cons waste tableau) (append foundations tableau) foundations tableau (list waste)
               button-pressed droppable stock-useful?))

(define (game-over)
  (and (not (won?)) (or (next-move) (stock-useful?) (way-move))))

;;; Hints: a safe card home; a move that turns a face-down card, from the pile with most of them, or
;;; empties a pile; other builds; the stock.
(define (hint)
  (builder-hint (next-move) stock stock-useful? (stock-turn-text (cards-per-turn)) way-move))

(define (get-options)
  (list 'begin-exclusive
        (list (G_ "Deal one card") (not deal-three?))
        (list (G_ "Deal three cards") deal-three?)
        'end-exclusive))

(define (apply-options options)
  (set! deal-three? (cadr (option-values options))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'get-options get-options
  'apply-options apply-options
  'droppable droppable)
