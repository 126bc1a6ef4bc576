;;; Jumbo: Klondike with two decks.  Nine piles of one to nine cards, only the top one face up, built
;;; down in alternating colours; eight foundations; a stock turned onto a waste pile one card at a
;;; time, with one redeal.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5 6 7 8 9))
(define tableau '(10 11 12 13 14 15 16 17 18))
(define redeal-limit 1)

;;; The number of times the waste went back to the stock in this deal.
(def-save-var redeals 0)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 8 'foundation 2 0 'stacked))
  (set! tableau (add-piles! 9 'tableau 0 1.25 'down))
  (let ((rest (deal-top-up-piles! (shuffle (make-decks 2)) tableau 1 1)))
    (deal-from-deck! stock rest (length rest) #f))
  (show-redeals-left redeals redeal-limit)
  (list 10 4.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (cond ((= slot waste) (null? (cdr cards)))
        ((tableau? slot) (run-ok? cards down-alt-color?))
        (else #f)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end) (and (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (if top
                    (down-alt-color? top (last cards))
                    (= (get-value (last cards)) king))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (flip-top-card! start)
              (set-score! (cards-in foundations))
              #t)))

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste 1 redeals redeal-limit (lambda (after) (set! redeals after)))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

;;; Hints: aces and twos home; a move that turns a face-down card, from the pile with most of them
;;; (a king into an empty pile among them); other cards home; the waste card; runs off a card they do
;;; not follow; a split that frees a card at once; the stock.
(define (low-card? card) (<= (get-value card) 2))
(define (next-move)
  (builder-move (list waste) foundations (by-face-down-count tableau) button-pressed droppable
                down-alt-color? low-card?))

;; The stock is worth turning while a card it can bring to the top of the waste could be played.
(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 (< redeals redeal-limit) (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (waste-builder-way waste tableau foundations button-pressed droppable stock-useful?))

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
