;;; Eagle Wing: a trunk of thirteen face-down cards feeding eight wings of at most three cards, built
;;; down in suit and wrapping; foundations start at the rank of a dealt card; the stock is turned onto
;;; a waste pile three times.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define trunk 6)
(define wings '(7 8 9 10 11 12 13 14))
(define base ace)   ; the rank every foundation starts with, dealt anew each game
(define redeals-allowed 2)
(define wing-size 3)

(def-save-var redeals 0)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! trunk (add-pile! 'reserve 4.5 1.5 'stacked))
  (set! wings (append (add-piles! 4 'tableau 0 1.5 'down) (add-piles! 4 'tableau 6 1.5 'down)))
  (let ((deck (deal-from-deck! trunk (shuffle (make-deck)) 13 #f)))
    (deal-from-deck! stock deck (length deck) #f)
    (deal-cards-face-up! stock wings)
    (move-cards! stock (car foundations) 1)
    (flip-top-card! (car foundations))
    (set! base (get-value (get-top-card (car foundations)))))
  (show-redeals-left redeals redeals-allowed)
  (set-score! 1)
  (list 10 2.9))

(define (wing? slot) (memv slot wings))
(define (foundation? slot) (memv slot foundations))

(define (link? below above) (down-same-suit-wrap? below above))

;; One card at a time: a wing's top card, the waste's, or the trunk's last card.
(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (is-visible? (car cards))
       (or (= slot waste) (wing? slot) (= slot trunk))))

;; An empty wing is refilled from the trunk at once; once the trunk is empty it takes any card.
(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((foundation? end) (wrap-foundation-accepts? end (car cards) base))
             ((= start trunk) #f)
             ((wing? end)
              (let ((top (get-top-card end)))
                (if top
                    (and (< (slot-length end) wing-size) (link? top (car cards)))
                    (empty-slot? trunk))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (refill-from-reserve! trunk wings)
              (show-trunk-last-card!)
              (set-score! (cards-in foundations))
              #t)))

;; The trunk's last card is shown: it may go straight to a foundation.
(define (show-trunk-last-card!)
  (if (= (slot-length trunk) 1) (flip-top-card! trunk)))

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste 1 redeals redeals-allowed
                            (lambda (n) (set! redeals n)))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; Every card home is safe: only the card below it in suit could lie on it, and that one is home.
(define (safe? card) #t)
(define (next-move)
  (builder-move (list trunk waste) foundations wings button-pressed droppable link? safe?))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 (< redeals redeals-allowed) (if (pair? on) (car on) (append foundations wings)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (extras-builder-way (list trunk waste) wings foundations button-pressed droppable stock-useful?))

;; Whether the stock is worth turning is the cheaper question and usually true: asked first.
(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

;;; Hints: a card home; a move that empties a wing, releasing a trunk card; other builds; the stock.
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
