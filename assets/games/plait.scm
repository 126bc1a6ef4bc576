;;; Plait: two decks; a plait of twenty cards that feeds four corners, eight sides that each hold one
;;; card, and foundations built up in suit with the wrap from the rank of a dealt card; everything plays
;;; only to the foundations.  The stock turns one card at a time onto the waste, with two redeals.

(define stock 0)
(define waste 1)
(define foundations '())
(define plait 0)
(define corners '())
(define sides '())
(define base ace)   ; the rank every foundation starts with, dealt anew each game
(def-save-var redeals 0)
(define redeal-limit 2)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 8 'foundation 3 0 'stacked))
  (set! plait (add-pile! 'reserve 6.5 1.4 'down))
  (set! corners (map (lambda (place) (add-pile! 'reserve (car place) (cadr place) 'stacked))
                     '((4.5 1.4) (8.5 1.4) (4.5 6.4) (8.5 6.4))))
  (set! sides (append-map (lambda (x) (map (lambda (y) (add-pile! 'tableau x y 'stacked)) '(2.4 3.4 4.4 5.4)))
                          '(4.5 8.5)))
  (let* ((deck (deal-from-deck! plait (shuffle (make-decks 2)) 20 #t))
         (rest (deal-piles! (append (list (car foundations)) corners sides) deck 1 #t)))
    (set! base (get-value (get-top-card (car foundations))))
    (deal-from-deck! stock rest (length rest) #f))
  (set-score! 1)
  (show-redeals-left redeals redeal-limit)
  (list 11 7.4))

(define (side? slot) (memv slot sides))
(define (foundation? slot) (memv slot foundations))

(define (home-link? below above) (up-same-suit-wrap? below above))

;; The top card of the plait, the waste, a corner or a side.
(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (or (= slot plait) (= slot waste) (memv slot corners) (side? slot))))

;; Every card plays to the foundations; an empty side takes the waste's card.
(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((foundation? end) (two-deck-foundation-accepts? end (car cards) base home-link?))
             ((side? end) (and (= start waste) (empty-slot? end)))
             (else #f))))

;; An empty corner is filled at once from the plait, and from the waste once the plait is gone.
(define (fill-corners!)
  (refill-from-reserve! plait corners)
  (refill-from-reserve! waste corners))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (fill-corners!)
              (set-score! (cards-in foundations))
              #t)))

(define (button-clicked slot)
  (and (= slot stock)
       (let ((after (stock-click! stock waste 1 redeals redeal-limit)))
         (and after
              (begin (set! redeals after)
                     (fill-corners!)
                     (show-redeals-left redeals redeal-limit)
                     #t)))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

;; The entry's order: the plait card home; other cards home; the waste card to an empty side.
(define (next-move)
  (or (first-home-move (list plait) foundations droppable)
      (first-home-move (append (list waste) corners sides) foundations droppable)
      (find-move (list waste) sides button-pressed droppable)))

;; The stock is worth turning while a card it can bring up could go home or to an empty side, or while a
;; corner waits for the next waste card.
(define (stock-useful?)
  (or (and (not (empty-slot? stock)) (any empty-slot? corners))
      (stock-card-fits? (reachable-stock-cards stock waste 1 (< redeals redeal-limit)) waste
                        (append foundations sides) droppable)))

(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move))))

(define (hint)
  (placed-builder-hint (next-move) stock stock-useful? (G_ "Turn the next card of the stock.")))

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
