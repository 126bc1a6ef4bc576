;;; Lady Jane: two decks; ten piles of one to ten cards, all face up, built down regardless of suit with
;;; whole runs moving together; foundations up in suit from the ace; a stock turned three cards at a
;;; time onto the waste, once through.

(define stock 0)
(define waste 1)
(define foundations '())
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'right 3))
  (set! foundations (add-piles! 8 'foundation 3 0 'stacked))
  (set! tableau (add-piles! 10 'tableau 0.5 1.25 'down))
  (let ((rest (fold (lambda (pile deck) (deal-from-deck! pile deck (- (+ pile 1) (car tableau)) #t))
                    (shuffle (make-decks 2))
                    tableau)))
    (deal-from-deck! stock rest (length rest) #f))
  (turn-onto-waste! stock waste 3)
  (set-score! 0)
  (list 11 4.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (link? below above) (down-any-suit? below above))

;; The waste's top card, or a descending run of any suits from a pile.
(define (button-pressed slot cards)
  (cond ((= slot waste) (null? (cdr cards)))
        ((tableau? slot) (run-ok? cards link?))
        (else #f)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end)
              (and (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (or (not top) (link? top (last cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 3)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

(define (safe? card) (two-deck-safe-home? card foundations ace link?))

;; Not onto a card that is ready to leave (covers-ready?): a run parked in an empty pile so that the
;; run under it can go would only come back.
(define (drop-onto-card? from cards to)
  (and (not (empty-slot? to)) (droppable from cards to)
       (not (covers-ready? to from foundations tableau button-pressed droppable))))

;; The entry's order: a card home; a whole pile onto another pile's card; the waste card to the tableau;
;; then the moves that tidy the tableau (a run off a card it does not follow, a split that frees a card).
(define (next-move)
  (waste-first-move waste foundations tableau button-pressed droppable link? safe?
                    (lambda () (find-move tableau tableau whole-pile? drop-onto-card?))))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 3 #f (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (waste-builder-way waste tableau foundations button-pressed droppable stock-useful?))

(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

(define (hint)
  (placed-builder-hint (next-move) stock stock-useful? (stock-turn-text 3) way-move))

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
