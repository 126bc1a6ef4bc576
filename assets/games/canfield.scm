;;; Canfield: a reserve of thirteen cards, four piles built down in alternating colours, wrapping, and
;;; foundations that start at the rank of a dealt card; the stock turns three cards (or one) onto the
;;; waste, as often as you like.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define reserve 6)
(define tableau '(7 8 9 10))
(define base ace)   ; the rank every foundation starts with, dealt anew each game

;;; Option (kept across deals, not undone).
(define deal-one? #f)
(define (cards-per-turn) (if deal-one? 1 3))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'right 3))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! reserve (add-pile! 'reserve 0 1.2 'stacked))
  (set! tableau (add-piles! 4 'tableau 3 1.2 'down))
  (let* ((deck (deal-from-deck! reserve (shuffle (make-deck)) 13 #f))
         (rest (deal-from-deck! (car foundations) deck 1 #t)))
    (flip-top-card! reserve)
    (set! base (get-value (get-top-card (car foundations))))
    (deal-from-deck! stock rest (length rest) #f)
    (deal-cards-face-up! stock tableau))
  (set-score! 1)
  (list 7 4.6))

(define (tableau? slot) (memv slot tableau))

(define (link? below above) (down-alt-color-wrap? below above))

;; The top card of the waste or the reserve; on the tableau the top card or the whole pile.
(define (button-pressed slot cards)
  (cond ((or (= slot waste) (= slot reserve)) (null? (cdr cards)))
        ((tableau? slot) (or (null? (cdr cards))
                             (and (= (length cards) (slot-length slot)) (run-ok? cards link?))))
        (else #f)))

;; Empty piles are refilled from the reserve at once; once it is empty, they take the waste's card.
(define (droppable start cards end)
  (builder-drop? start cards end foundations home? tableau link? (lambda (card) (= start waste))))
(define (home? id card) (wrap-foundation-accepts? id card base))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (after-move!)
              #t)))

(define (after-move!)
  (refill-from-reserve! reserve tableau)
  (flip-top-card! reserve)
  (set-score! (cards-in foundations)))

(define (button-clicked slot)
  (and (= slot stock) (stock-click! stock waste (cards-per-turn) 0 #f) #t))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (safe? card) (safe-home? card foundations base link?))
(define (next-move)
  (builder-move (list reserve waste) foundations tableau button-pressed droppable
                link? safe?))

;; The stock is worth turning while a card it can bring to the top of the waste could be played.
(define (stock-useful? . on)
  (stock-worth-turning? stock waste (cards-per-turn) #t (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (builder-way (append (list reserve waste) tableau) (append foundations tableau) foundations tableau (list reserve waste)
               button-pressed droppable stock-useful?))

(define (game-over)
  (and (not (won?)) (or (next-move) (stock-useful?) (way-move))))

;;; Hints: the default order, the reserve's card first in each step, then the waste's; the stock.
(define (hint)
  (builder-hint (next-move) stock stock-useful? (stock-turn-text (cards-per-turn)) way-move))

(define (get-options)
  (list 'begin-exclusive
        (list (G_ "Deal one card") deal-one?)
        (list (G_ "Deal three cards") (not deal-one?))
        'end-exclusive))

(define (apply-options options)
  (set! deal-one? (car (option-values options))))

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
