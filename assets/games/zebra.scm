;;; Zebra: two decks, the eight aces dealt to the foundations, which build up in alternating colours;
;;; eight piles built down in alternating colours, one card at a time; the stock turned one card at a
;;; time onto the waste, with one redeal.

(define stock 0)
(define waste 1)
(define foundations '())
(define tableau '())
(def-save-var redeals 0)
(define redeal-limit 1)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 8 'foundation 2 0 'stacked))
  (set! tableau (add-piles! 8 'tableau 2 1.25 'down))
  (let* ((deck (shuffle (make-decks 2)))
         (aces (filter (lambda (card) (= (get-value card) ace)) deck))
         (rest (remove-if (lambda (card) (= (get-value card) ace)) deck)))
    (for-each (lambda (id card) (add-card! id (make-visible card))) foundations aces)
    (deal-from-deck! stock rest (length rest) #f)
    (deal-cards-face-up! stock tableau))
  (set-score! 8)
  (show-redeals-left redeals redeal-limit)
  (list 10 3.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (home-link? below above) (up-alt-color? below above))
(define (link? below above) (down-alt-color? below above))

;; One card at a time: the waste's, a pile's top card, or the next stock card for an empty pile.
(define (button-pressed slot cards)
  (and (null? (cdr cards)) (or (= slot waste) (= slot stock) (tableau? slot))))

(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((= start stock) (and (tableau? end) (empty-slot? end)))
             ((foundation? end) (two-deck-foundation-accepts? end (car cards) ace home-link?))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (if top (link? top (car cards)) (= start waste))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards-face-up! end cards)
              (set-score! (cards-in foundations))
              #t)))

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste 1 redeals redeal-limit (lambda (after) (set! redeals after)))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

(define (safe? card) (two-deck-safe-home? card foundations ace link?))

;; The entry's order: a card home; the waste card onto the tableau; then moves within the tableau.
(define (next-move)
  (waste-first-move waste foundations tableau button-pressed droppable link? safe?))

;; The stock is worth turning while a card it can bring to the top of the waste could be played.
(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 (< redeals redeal-limit) (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (waste-builder-way waste tableau foundations button-pressed droppable stock-useful?))

(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

;;; Hints: foundation moves; the waste card to the tableau; the stock.
(define (hint)
  (placed-builder-hint (next-move) stock stock-useful? (G_ "Turn the next card of the stock.") way-move))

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
