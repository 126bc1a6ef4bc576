;;; Cover: four piles, and a stock dealt only by covering.  A top card whose suit shows on another top
;;; card may be clicked, and the next stock card is dealt face up onto it.  The game is won when the
;;; whole stock is dealt, and lost when the four top cards show four different suits.

(define stock 0)
(define piles '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! piles (add-piles! 4 'tableau 2 0 'stacked))
  (deal-from-deck! stock (shuffle (make-deck)) 52 #f)
  (deal-cards-face-up! stock piles)
  (list 6 1))

;; The positions (among piles) of the top cards that share their suit with another top card.
(define (coverable-positions)
  (let ((pairs (card-pairs (top-cards piles) same-suit? #f)))
    (filter (lambda (i) (any (lambda (pair) (memv i pair)) pairs)) (iota (length piles)))))

(define (button-clicked slot)
  (let ((i (slot-position piles slot)))
    (and i (not (empty-slot? stock)) (memv i (coverable-positions))
         (begin (deal-cards-face-up! stock (list slot))
                (set-score! (- 48 (slot-length stock)))
                #t))))

(define (won?) (empty-slot? stock))
(define (game-over) (and (not (won?)) (pair? (coverable-positions))))

;;; Hint: cover a card of the suit that shows most often on top, so that a pair is most likely to
;;; survive whatever card arrives.
(define (suit-count cards suit)
  (count-if (lambda (card) (and card (= (get-suit card) suit))) (vector->list cards)))

(define (hint)
  (let ((cards (top-cards piles))
        (coverable (coverable-positions)))
    (if (or (won?) (null? coverable))
        (hint-no-moves)
        (let ((best (fold (lambda (i best)
                            (if (> (suit-count cards (get-suit (vector-ref cards i)))
                                   (suit-count cards (get-suit (vector-ref cards best))))
                                i best))
                          (car coverable) (cdr coverable))))
          (hint-click (list-ref piles best)
                      (string-append (G_ "Cover ") (get-name (vector-ref cards best))
                                     (G_ " with the next stock card.")))))))

(register-game '()
  'new-game new-game
  'button-pressed never-pressed
  'button-released never-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game won?
  'hint hint)
