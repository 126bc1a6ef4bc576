;;; Doublets: one foundation that takes, in any suit, each card double the rank of the one before it
;;; (less thirteen past the king): A 2 4 8 3 6 Q J 9 5 10 7 A ...; kings never play.  Seven reserve
;;; cards play to it and are replaced at once from the waste, and the stock turns onto the waste with
;;; two redeals.

(define stock 0)
(define waste 1)
(define reserves '())
(define foundation 9)

(define redeals-allowed 2)
(def-save-var redeals 0)

(define reserve-places '((3 0.5) (3 1.5) (3 2.5) (4 0.5) (5 0.5) (5 1.5) (5 2.5)))

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! reserves (map (lambda (place) (add-pile! 'reserve (car place) (cadr place) 'stacked)) reserve-places))
  (set! foundation (add-pile! 'foundation 4 2 'stacked))
  (let ((rest (deal-first-non-king! (deal-piles! reserves (shuffle (make-deck)) 1 #t))))
    (deal-from-deck! stock rest (length rest) #f))
  (update-score!)
  (show-redeals-left redeals redeals-allowed)
  (list 6 3.5))

;; The foundation's first card: kings go under the rest of the deck until another card comes up.
(define (deal-first-non-king! deck)
  (if (= (get-value (car deck)) king)
      (deal-first-non-king! (append (cdr deck) (list (car deck))))
      (deal-from-deck! foundation deck 1 #t)))

(define (update-score!) (set-score! (slot-length foundation)))

(define (double rank) (if (> (* 2 rank) 13) (- (* 2 rank) 13) (* 2 rank)))
(define (needed-rank) (double (get-value (get-top-card foundation))))
(define (needed? card) (= (get-value card) (needed-rank)))

(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (or (= slot waste) (memv slot reserves))
       (not (= (get-value (car cards)) king))))

(define (droppable start cards end)
  (and (= end foundation) (button-pressed start cards) (needed? (car cards))))

;; A reserve slot left empty takes the waste card, or the stock's when the waste is empty.
(define (play-home! from card)
  (add-card! foundation card)
  (if (memv from reserves)
      (cond ((not (empty-slot? waste)) (move-cards! waste from 1))
            ((not (empty-slot? stock)) (turn-card! stock from))))
  (update-score!))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (play-home! start (car cards)) #t)))

(define (button-double-clicked slot)
  (let ((card (get-top-card slot)))
    (and card
         (button-pressed slot (list card))
         (needed? card)
         (begin (remove-card! slot) (play-home! slot card) #t))))

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste 1 redeals redeals-allowed
                            (lambda (n) (set! redeals n)))))

(define (won?) (= (slot-length foundation) 48))
(define (winning-game) (won?))

;; A card of the needed rank is on top of the reserve or the waste, comes up in this pass of the stock,
;; or waits in the waste for a redeal.
(define (needed-reachable?)
  (let ((rank (needed-rank)))
    (or (any (lambda (id) (let ((card (get-top-card id))) (and card (= (get-value card) rank))))
             (cons waste reserves))
        (rank-in? rank (get-cards stock))
        (and (< redeals redeals-allowed) (rank-in? rank (get-cards waste))))))
(define (rank-in? rank cards)
  (any (lambda (card) (= (get-value card) rank)) cards))

(define (game-over)
  (and (not (won?)) (needed-reachable?)))

(define (hint)
  (let ((move (find-move (append reserves (list waste)) (list foundation) button-pressed droppable)))
    (cond (move (hint-for-move move))
          ((not (game-over)) (hint-no-moves))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Turn the next card of the stock.")))
          (else (hint-click stock (G_ "Turn the waste pile over onto the stock."))))))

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
