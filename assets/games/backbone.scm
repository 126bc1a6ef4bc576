;;; Backbone: two decks; a backbone of two columns of eleven cards under a tail card, eight ribs built
;;; down in suit one card at a time, foundations up in suit from the ace, and a stock turned one card at
;;; a time onto the waste with one redeal.

(define stock 0)
(define waste 1)
(define foundations '())
(define ribs '())
(define backbone '())
(define tail 0)
(def-save-var redeals 0)
(define redeal-limit 1)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 8 'foundation 3 0 'stacked))
  (set! ribs (append (add-piles! 4 'tableau 0 1 'down) (add-piles! 4 'tableau 7 1 'down)))
  (set! backbone (add-piles! 2 'reserve 4.5 1 'down))
  ;; Made last, so it lies across the ends of the backbone columns.
  (set! tail (add-pile! 'reserve 5 4.2 'stacked))
  (let* ((deck (deal-piles! backbone (shuffle (make-decks 2)) 11 #t))
         (rest (deal-piles! (cons tail ribs) deck 1 #t)))
    (deal-from-deck! stock rest (length rest) #f))
  (set-score! 0)
  (show-redeals-left redeals redeal-limit)
  (list 11 5.2))

(define (rib? slot) (memv slot ribs))
(define (foundation? slot) (memv slot foundations))

(define (link? below above) (down-same-suit? below above))

;; One card at a time: the waste's, a rib's, the tail's, and once the tail has gone a backbone column's.
(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (or (= slot waste) (= slot tail) (rib? slot)
           (and (memv slot backbone) (empty-slot? tail)))))

(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((foundation? end) (foundation-accepts? end (car cards)))
             ((rib? end)
              (let ((top (get-top-card end)))
                (or (not top) (link? top (car cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste 1 redeals redeal-limit (lambda (after) (set! redeals after)))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

(define (safe? card) (two-deck-safe-home? card foundations ace link?))

;; The default order, the tail and the backbone columns first in each step, then the waste, then the ribs.
(define (next-move)
  (builder-direct-move
   (builder-move (list tail (car backbone) (cadr backbone) waste) foundations ribs button-pressed droppable
                 link? safe?)
   foundations ribs droppable))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 (< redeals redeal-limit) (if (pair? on) (car on) (append foundations ribs)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (extras-builder-way (list tail (car backbone) (cadr backbone) waste) ribs foundations button-pressed droppable
                      stock-useful?))

(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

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
