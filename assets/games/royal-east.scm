;;; Royal East: five single-card places in a cross, built down regardless of suit and wrapping,
;;; foundations in the corners that start at the rank of a dealt card, and a stock turned once onto
;;; a waste pile.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define cross '(6 7 8 9 10))
(define base ace)   ; the rank every foundation starts with, dealt anew each game

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (map (lambda (place) (add-pile! 'foundation (car place) (cadr place) 'stacked))
                         '((3 0) (5 0) (3 2) (5 2))))
  (set! cross (map (lambda (place) (add-pile! 'tableau (car place) (cadr place) 'stacked))
                   '((4 0) (3 1) (4 1) (5 1) (4 2))))
  (let ((deck (deal-from-deck! (car foundations) (shuffle (make-deck)) 1 #t)))
    (set! base (get-value (get-top-card (car foundations))))
    (deal-from-deck! stock deck (length deck) #f)
    (deal-cards-face-up! stock cross))
  (set-score! 1)
  (list 6 3))

(define (cross? slot) (memv slot cross))
(define (foundation? slot) (memv slot foundations))

(define (link? below above) (one-lower-wrap? below above))

(define (button-pressed slot cards)
  (and (null? (cdr cards)) (or (= slot waste) (cross? slot))))

(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((foundation? end) (wrap-foundation-accepts? end (car cards) base))
             ((cross? end)
              (let ((top (get-top-card end)))
                (or (not top) (link? top (car cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (safe? card) (safe-home? card foundations base link?))

;; The entry's order first: any card home, the waste card onto the cross, a move that empties a place;
;; then the other moves within the cross.
(define (next-move)
  (or (find-move (cons waste cross) foundations button-pressed droppable)
      (find-move (list waste) cross button-pressed droppable)
      (builder-move (list waste) foundations cross button-pressed droppable link? safe?)))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 #f (if (pair? on) (car on) (append foundations cross)) droppable))

;; Failing those, the first move of a way to progress over every move in the cross.
(define (way-move)
  (waste-builder-way waste cross foundations button-pressed droppable stock-useful?))

(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

;;; Hints: a card home; the waste card onto the cross; a move that empties a place; other moves in the
;;; cross; the stock; a way to progress.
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
