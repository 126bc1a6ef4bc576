;;; Glenwood: four reserves of three cards, four piles built down in alternating colours, wrapping,
;;; foundations whose base rank the player chooses with the first move, and a stock turned onto a
;;; waste pile twice.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define reserves '(6 7 8 9))
(define tableau '(10 11 12 13))
(define redeals-allowed 1)

(def-save-var base #f)   ; the rank of the first card sent home, the base of every foundation
(def-save-var redeals 0)

(define (new-game)
  (initialize-playing-area)
  (set! base #f)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! reserves (map (lambda (y) (add-pile! 'reserve 0 y 'right)) '(1.25 2.25 3.25 4.25)))
  (set! tableau (add-piles! 4 'tableau 3 1.25 'down))
  (let ((rest (deal-reserves (shuffle (make-deck)) reserves)))
    (deal-from-deck! stock rest (length rest) #f)
    (deal-cards-face-up! stock tableau))
  (show-redeals-left redeals redeals-allowed)
  (list 7 5.25))

(define (deal-reserves deck piles)
  (if (null? piles)
      deck
      (deal-reserves (deal-from-deck! (car piles) deck 3 #t) (cdr piles))))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))
(define (reserve? slot) (memv slot reserves))

(define (link? below above) (down-alt-color-wrap? below above))

;; Before the base is chosen only a reserve's top card may move, and only to a foundation.
(define (button-pressed slot cards)
  (cond ((reserve? slot) (null? (cdr cards)))
        ((not base) #f)
        ((= slot waste) (null? (cdr cards)))
        ((tableau? slot) (run-ok? cards link?))
        (else #f)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end)
              (and (null? (cdr cards))
                   (if base
                       (wrap-foundation-accepts? end (car cards) base)
                       (and (reserve? start) (empty-slot? end)))))
             ((not base) #f)
             ((tableau? end)
              (let ((top (get-top-card end)))
                (if top (link? top (last cards)) (fills-space? start))))
             (else #f))))

;; An empty pile takes a reserve's top card, or the waste's once every reserve is empty.
(define (fills-space? start)
  (or (reserve? start)
      (and (= start waste) (all-empty? reserves))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (if (not base) (set! base (get-value (car cards))))
              (set-score! (cards-in foundations))
              #t)))

(define (button-clicked slot)
  (and (= slot stock) base
       (counted-stock-click! stock waste 1 redeals redeals-allowed
                            (lambda (n) (set! redeals n)))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (safe? card) (safe-home? card foundations base link?))
(define (next-move)
  (builder-move (append reserves (list waste)) foundations tableau button-pressed
                droppable link? safe?))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 (< redeals redeals-allowed) (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (extras-builder-way (append reserves (list waste)) tableau foundations button-pressed droppable stock-useful?))

;; Whether the stock is worth turning is the cheaper question and usually true: asked first.
(define (game-over)
  (and (not (won?)) (or (not base) (stock-useful?) (next-move) (way-move))))

;;; Hints: first the reserve card whose rank shows most often on the table, as the base; then the
;;; default order, reserve cards first in each step; the stock.
(define (hint)
  (if (not base)
      (hint-move (best-base-reserve) 1 (car foundations))
      (builder-hint (next-move) stock stock-useful? (G_ "Turn the next card of the stock.") way-move)))

;; The reserve whose top card's rank shows most often among the face-up cards; the first on a tie.
(define (best-base-reserve)
  (let ((ranks (map get-value (filter is-visible? (append-map get-cards (append reserves tableau))))))
    (fold (lambda (id best)
            (if (> (rank-count ranks (get-value (get-top-card id)))
                   (rank-count ranks (get-value (get-top-card best))))
                id best))
          (car reserves) (cdr reserves))))
(define (rank-count ranks rank) (count-if (lambda (r) (= r rank)) ranks))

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
