;;; Hopscotch: four foundations started by the first ace, two, three and four of the deck; foundation n
;;; climbs in steps of n, any suit, past the king round to the ace, and ends on a king.  The stock turns
;;; one card at a time onto the waste; it goes to a foundation or onto one of four reserve piles, whose
;;; top cards go only to the foundations.

(define stock 0)
(define waste 1)
(define foundations '())
(define reserves '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 2 0 'stacked))
  (set! reserves (add-piles! 4 'reserve 2 1.25 'down))
  (deal-from-deck! stock (deal-starters! (shuffle (make-deck)) foundations 1) 48 #f)
  (update-score!)
  (list 6 4.65))

;; The first card of each rank from one to four, in the deck's order, starts foundation of that step
;; -> the rest of the deck in its order.
(define (deal-starters! deck ids rank)
  (if (null? ids)
      deck
      (let ((card (find (lambda (c) (= (get-value c) rank)) deck)))
        (add-card! (car ids) (make-visible card))
        (deal-starters! (delete card deck) (cdr ids) (+ rank 1)))))

(define (update-score!) (set-score! (cards-in foundations)))

;; Foundation k (from 0) steps by k + 1.
(define (step id) (+ 1 (- id (car foundations))))
(define (next-rank rank n) (+ 1 (modulo (+ rank n -1) 13)))

(define (foundation-takes? id card)
  (let ((top (get-top-card id)))
    (and (not (= (get-value top) king))
         (= (get-value card) (next-rank (get-value top) (step id))))))

(define (button-pressed slot cards)
  (and (null? (cdr cards)) (or (= slot waste) (memv slot reserves))))

(define (droppable start cards end)
  (and (null? (cdr cards))
       (or (and (memv end foundations) (or (= start waste) (memv start reserves))
                (foundation-takes? end (car cards)))
           (and (memv end reserves) (= start waste)))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (empty-slot? waste) (turn-card! stock waste) #t))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; While a card is on the waste or in the stock, it can still be put into play.
(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? waste))
           (not (empty-slot? stock))
           (find-move reserves foundations button-pressed droppable))))

;;; Hints: a card to a foundation; else the waste card onto the reserve pile whose top card is wanted
;;; soonest after it (or an empty pile, or else the pile whose top is wanted last); else the stock.

;; How many cards the foundations must take before one can take a card of this rank.
(define (wait rank)
  (fold min 13 (map (lambda (id) (wait-on id rank)) foundations)))
(define (wait-on id rank)
  (let ((n (slot-length id)))
    (find-wait rank (get-value (get-top-card id)) (step id) 0 (- 13 n))))
(define (find-wait rank top n k left)
  (cond ((>= k left) 13)
        ((= (next-rank top n) rank) k)
        (else (find-wait rank (next-rank top n) n (+ k 1) left))))

(define (reserve-for card)
  (let* ((w (wait (get-value card)))
         (later (filter (lambda (id) (and (not (empty-slot? id)) (> (wait (get-value (get-top-card id))) w)))
                        reserves))
         (by-wait (lambda (a b) (< (wait (get-value (get-top-card a))) (wait (get-value (get-top-card b)))))))
    (if (pair? later)
        (car (sort later by-wait))
        (or (find empty-slot? reserves) (last (sort reserves by-wait))))))

(define (hint)
  (let ((move (find-move (cons waste reserves) foundations button-pressed droppable)))
    (cond (move (hint-for-move move))
          ((not (empty-slot? waste))
           (let* ((to (reserve-for (get-top-card waste)))
                  (answer (hint-move waste 1 to)))
             (if (empty-slot? to) (list 1 (cadr answer) (G_ "an empty reserve pile")) answer)))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Turn the next card of the stock.")))
          (else (hint-no-moves)))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'droppable droppable
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint)
