;;; Forty Thieves: two decks, ten piles of four face-up cards built down in suit, eight foundations, and
;;; a stock turned once onto a waste pile.  Only the top card moves; a run in suit moves at once where
;;; it could go card by card through the empty piles.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5 6 7 8 9))
(define tableau '(10 11 12 13 14 15 16 17 18 19))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 8 'foundation 2 0 'stacked))
  (set! tableau (add-piles! 10 'tableau 0 1.25 'down))
  (let ((rest (deal-pile-rows (shuffle (make-decks 2)) 4)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 10 4.65))

;; n rows of face-up cards across the piles -> the rest of the deck.
(define (deal-pile-rows deck n)
  (if (= n 0) deck (deal-pile-rows (deal-row! deck tableau 10) (- n 1))))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

;; A run in suit no longer than the empty piles could carry, were the run's target a card.
(define (button-pressed slot cards)
  (cond ((= slot waste) (null? (cdr cards)))
        ((tableau? slot) (and (run-ok? cards down-same-suit?) (run-fits? #f cards '() tableau slot -1)))
        (else #f)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end) (and (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (and (or (not top) (down-same-suit? top (last cards)))
                     (run-fits? #f cards '() tableau start end))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

;;; Hints: a card home; a move that empties a pile; the waste card onto the tableau; a run moved off a
;;; card it does not follow, from the pile holding the lowest card first; a split that frees a card at
;;; once; the stock.
(define (next-move)
  (builder-move (list waste) foundations (by-lowest-card tableau) button-pressed droppable
                down-same-suit? any-card?))

;; Piles ordered by the lowest rank they hold, lowest first: hints dig for aces and twos.
(define (by-lowest-card piles)
  (map cdr (sort (map (lambda (pile) (cons (lowest-rank pile) pile)) piles)
                 (lambda (a b) (< (car a) (car b))))))
(define (lowest-rank pile)
  (let ((card (lowest-card (get-cards pile)))) (if card (get-value card) 14)))

;; The stock is worth turning while one of its cards, or the waste's top card, could still be played.
(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 #f (if (pair? on) (car on) (append foundations tableau)) droppable))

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
