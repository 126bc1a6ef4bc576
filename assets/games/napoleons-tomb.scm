;;; Napoleon's Tomb: the whole deck in the stock, turned one card at a time onto the waste.  Four corner
;;; foundations each start with a seven and build up to the king; the tomb in the middle starts with a
;;; six and builds down to the ace, then takes a new six, four times over; suits do not matter.  Four
;;; spaces hold one waste card each until it can go home.

;;; Option (kept across deals): how many times the waste may be turned back into the stock.
(define redeals-allowed 2)

(define stock 0)
(define waste 1)
(define corners '())
(define tomb 0)
(define spaces '())
(define foundations '())

(def-save-var redeals-left 2)

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! corners (map (lambda (xy) (add-pile! 'foundation (car xy) (cadr xy) 'stacked))
                     '((2 0) (4 0) (2 2) (4 2))))
  (set! tomb (add-pile! 'foundation 3 1 'stacked))
  (set! spaces (map (lambda (xy) (add-pile! 'reserve (car xy) (cadr xy) 'stacked))
                    '((3 0) (2 1) (4 1) (3 2))))
  (set! foundations (append corners (list tomb)))
  (set-cards! stock (shuffle (make-deck)))
  (set! redeals-left redeals-allowed)
  (update-status)
  (update-score!)
  (list 5 3))

(define (update-score!) (set-score! (cards-in foundations)))

(define (update-status)
  (set-statusbar-message (string-append (G_ "Redeals left: ") (number->string redeals-left))))

;;; The foundations.  The rank each one takes next, or #f once it is complete: a corner from the seven up
;;; to the king; the tomb from the six down to the ace, four times.

(define (wanted-rank foundation)
  (let ((top (get-top-card foundation)))
    (if (= foundation tomb)
        (cond ((not top) 6)
              ((> (get-value top) ace) (- (get-value top) 1))
              ((< (slot-length tomb) 24) 6)
              (else #f))
        (cond ((not top) 7)
              ((< (get-value top) king) (+ (get-value top) 1))
              (else #f)))))

;; The rank it takes after that one.
(define (rank-after foundation rank)
  (if (= foundation tomb)
      (if (= rank ace) (and (< (+ (slot-length tomb) 1) 24) 6) (- rank 1))
      (and (< rank king) (+ rank 1))))

(define (takes? foundation card)
  (let ((rank (wanted-rank foundation))) (and rank (= rank (get-value card)))))

(define (button-pressed slot cards)
  (and (null? (cdr cards)) (or (= slot waste) (memv slot spaces)) #t))

(define (droppable start cards end)
  (and (button-pressed start cards)
       (or (and (memv end foundations) (takes? end (car cards)))
           (and (= start waste) (memv end spaces) (empty-slot? end)))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

;;; The stock: one card onto the waste, or the waste turned back over while redeals are left.

(define (can-redeal?) (and (empty-slot? stock) (not (empty-slot? waste)) (> redeals-left 0)))

(define (button-clicked slot)
  (and (= slot stock)
       (cond ((turn-card! stock waste) #t)
             ((can-redeal?)
              (turn-waste-over! stock waste)
              (set! redeals-left (- redeals-left 1))
              (update-status)
              #t)
             (else #f))))

;;; The end of the game.  Once the stock cannot turn any more, a waste card can still come into play in
;;; a free space.

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock))
           (can-redeal?)
           (home-move)
           (waste-can-park?))))

(define (home-move) (find-move (append spaces (list waste)) foundations button-pressed droppable))

(define (waste-can-park?) (and (not (empty-slot? waste)) (pair? (empty-slots spaces))))

;;; Hints: a card home from a space, then from the waste; a waste card that goes home after one more
;;; card into a space while another space stays free; the stock; once the stock is spent, the waste card
;;; into a free space.

(define (hint)
  (let ((home (home-move))
        (park (find-move (list waste) spaces nearly-home? droppable)))
    (cond (home (hint-for-move home))
          (park (hint-park (caddr park)))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Turn the next card of the stock.")))
          ((can-redeal?) (hint-click stock (G_ "Turn the waste pile over onto the stock.")))
          ((waste-can-park?) (hint-park (car (empty-slots spaces))))
          (else (hint-no-moves)))))

(define (hint-park space) (hint-move-to waste space (G_ "an empty space")))

(define (nearly-home? slot cards)
  (and (= slot waste)
       (null? (cdr cards))
       (> (length (empty-slots spaces)) 1)
       (any (lambda (f)
              (let ((rank (wanted-rank f)))
                (and rank (eqv? (rank-after f rank) (get-value (car cards))))))
            foundations)))

;;; Options.

(define (get-options)
  (radio-options (list (G_ "One redeal") (G_ "Two redeals")) (- redeals-allowed 1)))

(define (apply-options options)
  (set! redeals-allowed (+ (chosen-option options) 1)))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'get-options get-options
  'apply-options apply-options
  'droppable droppable)
