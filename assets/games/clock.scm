;;; Clock: thirteen piles of four face-down cards, twelve around a dial and the kings' pile in the
;;; middle.  The face-up card goes face up under the pile of its rank, and the top card of that pile turns
;;; up to be played next.  Play stops when a card goes to a pile with no face-down card left; the game is
;;; won when every card lies face up.

;; Places of the piles for the hours one to twelve, then the kings' pile in the middle.
(define pile-places
  '((4.5 0.32) (5.6 1.2) (6 2.4) (5.6 3.6) (4.5 4.48) (3 4.8) (1.5 4.48) (0.4 3.6) (0 2.4) (0.4 1.2)
    (1.5 0.32) (3 0) (3 2.4)))

(define piles '())
(define kings-pile 12)

;;; The pile whose top card is the one to play, or #f once play has stopped.
(def-save-var current #f)

(define (new-game)
  (initialize-playing-area)
  (set! piles (map (lambda (xy) (add-pile! 'tableau (car xy) (cadr xy) 'stacked)) pile-places))
  (set! kings-pile (last piles))
  (let loop ((deck (shuffle (make-deck))) (ids piles))
    (if (pair? ids) (loop (deal-from-deck! (car ids) deck 4 #f) (cdr ids))))
  (flip-top-card! kings-pile)
  (set! current kings-pile)
  (update-score!)
  (list 7 5.8))

;; Every face-up card has been placed, but for the one to play.
(define (placed-cards) (- (count-if is-visible? (append-map get-cards piles)) (if current 1 0)))
(define (update-score!) (set-score! (placed-cards)))

(define (pile-of card) (list-ref piles (- (get-value card) 1)))

(define (button-pressed slot cards) (and current (= slot current) (null? (cdr cards))))

(define (droppable start cards end)
  (and (button-pressed start cards) (= end (pile-of (car cards)))))

;; Puts the card under its pile and turns up that pile's next card, if it has one.
(define (place! card)
  (let ((pile (pile-of card)))
    (set-cards! pile (append (get-cards pile) (list card)))
    (set! current (and (flip-top-card! pile) pile))
    (update-score!)))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (place! (car cards)) #t)))

;; A click on the card to play sends it home, even when home is the pile it lies on.
(define (button-clicked slot)
  (and (button-pressed slot (list (get-top-card slot)))
       (begin (place! (remove-card! slot)) #t)))

(define (won?) (every (lambda (id) (every is-visible? (get-cards id))) piles))
(define (winning-game) (won?))
(define (game-over) current)

(define hour-names
  (vector "one" "two" "three" "four" "five" "six" "seven" "eight" "nine" "ten" "eleven" "twelve"))

(define (pile-name pile)
  (if (= pile kings-pile)
      (G_ "the kings' pile")
      (string-append (G_ "the ") (G_ (vector-ref hour-names pile)) (G_ " o'clock pile"))))

;;; Hint: the one move there is.

(define (hint)
  (if current
      (let ((pile (pile-of (get-top-card current))))
        (if (= pile current)
            (hint-click current (string-append (G_ "Move ") (get-name (get-top-card current)) (G_ " onto ")
                                               (pile-name pile) "."))
            (hint-move-to current pile (pile-name pile))))
      (hint-no-moves)))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
