;;; King's Audience: sixteen cards wait in the antechamber around the chamber.  A king and the queen of
;;; his suit enter a throne together; a jack and the ace of his suit enter a jack foundation together,
;;; which then builds down in suit from the ten to the two.  An antechamber card that leaves is replaced
;;; at once from the waste, or from the stock when the waste is empty.

(define stock 0)
(define waste 1)
(define antechamber '())
(define jack-foundations '())
(define thrones '())
(define chamber '())

;; The border of the five by five square, in reading order.
(define antechamber-places
  (append (map (lambda (x) (list x 0)) '(2 3 4 5 6))
          (append-map (lambda (y) (list (list 2 y) (list 6 y))) '(1 2 3))
          (map (lambda (x) (list x 4)) '(2 3 4 5 6))))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 0 1.25 'stacked))
  (set! antechamber (map (lambda (xy) (add-pile! 'reserve (car xy) (cadr xy) 'stacked)) antechamber-places))
  (set! jack-foundations (map (lambda (xy) (add-pile! 'foundation (car xy) (cadr xy) 'stacked))
                              '((3 1) (5 1) (3 3) (5 3))))
  (set! thrones (map (lambda (xy) (add-pile! 'foundation (car xy) (cadr xy) 'stacked))
                     '((4 1) (3 2) (5 2) (4 3))))
  (set! chamber (append jack-foundations thrones))
  (set-cards! stock (shuffle (make-deck)))
  (deal-cards-face-up! stock antechamber)
  (update-score!)
  (list 7 5))

(define (update-score!) (set-score! (cards-in chamber)))

;;; The cards that can enter: those of the antechamber and the top card of the waste.

(define (available? slot) (or (= slot waste) (memv slot antechamber)))

(define (button-pressed slot cards) (and (null? (cdr cards)) (available? slot) #t))

;; A king and queen, or a jack and ace, of one suit.
(define (partners? a b)
  (and (same-suit? a b)
       (let ((ranks (list (get-value a) (get-value b))))
         (or (equal? ranks (list king queen)) (equal? ranks (list queen king))
             (equal? ranks (list jack ace)) (equal? ranks (list ace jack))))))

;; A jack foundation takes the next rank down in its suit, from the ten to the two.
(define (builds-on? foundation card)
  (let ((top (get-top-card foundation)))
    (and top (> (get-value top) 2) (down-same-suit? top card))))

(define (droppable start cards end)
  (and (button-pressed start cards)
       (not (= start end))
       (let ((card (car cards)))
         (if (memv end jack-foundations)
             (builds-on? end card)
             (and (available? end)
                  (let ((partner (get-top-card end))) (and partner (partners? card partner))))))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (let ((card (car cards)))
         (if (memv end jack-foundations)
             (add-card! end card)
             (enter-pair! card (remove-card! end)))
         (refill-cells! antechamber (list waste stock))
         (update-score!)
         #t)))

;; The pair goes to the first empty foundation of its kind: the king over his queen, the jack over his
;; ace.
(define (enter-pair! a b)
  (let ((high (if (> (get-value a) (get-value b)) a b))
        (low (if (> (get-value a) (get-value b)) b a)))
    (set-cards! (find empty-slot? (if (= (get-value low) ace) jack-foundations thrones))
                (list high low))))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

;;; The end of the game.

(define (won?) (= (cards-in chamber) 52))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock)) (pair-move) (build-move))))

(define (sources) (cons waste antechamber))
(define (pair-move) (find-move (sources) (sources) button-pressed droppable))
(define (build-move) (find-move (sources) jack-foundations button-pressed droppable))

;;; Hints: a pair into the chamber; a card onto a jack foundation; the stock.

(define (hint)
  (builder-hint (or (pair-move) (build-move)) stock (lambda () (not (empty-slot? stock)))
                (G_ "Turn the next card of the stock.")))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
