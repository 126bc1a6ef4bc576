;;; Easthaven: seven piles of three cards, two face down, built down in alternating colours; the stock
;;; deals a card face up onto every pile whenever you like.

(define stock 0)
(define foundations '(1 2 3 4))
(define tableau '(5 6 7 8 9 10 11))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! tableau (add-piles! 7 'tableau 0 1 'down))
  (let ((rest (deal-top-up-piles! (shuffle (make-deck)) tableau 3 0)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 7 4.4))


(define (button-pressed slot cards)
  (single-or-run? slot cards '() tableau down-alt-color?))

(define (droppable start cards end)
  (builder-drop? start cards end foundations foundation-accepts? tableau down-alt-color? any-card?))

(define (button-released start cards end)
  (and (droppable start cards end) (place-run! start cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (deal-from-stock! stock tableau)))
(define (do-deal-next-cards) (deal-from-stock! stock tableau))
(define (dealable) (not (empty-slot? stock)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (safe? card) (safe-home? card foundations ace down-alt-color?))
(define (next-move)
  (builder-direct-move
   (builder-move '() foundations (by-face-down-count tableau) button-pressed droppable down-alt-color? safe?)
   foundations tableau droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move) (extras-builder-way '() tableau foundations button-pressed droppable #f))

(define (game-over)
  (and (not (won?)) (or (not (empty-slot? stock)) (next-move) (way-move))))

;;; Hints: a safe card home; a move that turns a face-down card or empties a pile; other builds; the
;;; deal, once no move turns a card or empties a pile.
(define (hint)
  (deal-hint (next-move) dealable (G_ "Deal a card onto every pile.") way-move))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable
  'dealable dealable)
