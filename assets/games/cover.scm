;;; Cover: four piles, and a stock dealt only by covering.  A top card that matches another top card in
;;; suit or in rank may be clicked, and the next stock card is dealt face up onto it.  The game is won
;;; when the whole stock is dealt, and lost when no two top cards match.

(define stock 0)
(define piles '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! piles (add-piles! 4 'tableau 2 0 'stacked))
  (deal-from-deck! stock (shuffle (make-deck)) 52 #f)
  (deal-cards-face-up! stock piles)
  (list 6 1))

(define (matches? a b) (or (same-suit? a b) (same-rank? a b)))

;; The positions (among piles) of the top cards that match another top card.
(define (coverable-positions cards)
  (let ((pairs (card-pairs cards matches? #f)))
    (filter (lambda (i) (any (lambda (pair) (memv i pair)) pairs)) (iota (vector-length cards)))))

(define (button-clicked slot)
  (let ((i (slot-position piles slot)))
    (and i (not (empty-slot? stock)) (memv i (coverable-positions (top-cards piles)))
         (begin (deal-cards-face-up! stock (list slot))
                (set-score! (- 48 (slot-length stock)))
                #t))))

(define (won?) (empty-slot? stock))
(define (game-over) (and (not (won?)) (pair? (coverable-positions (top-cards piles)))))

;;; Hint: the card whose covering leaves a match on top for the most of the cards not yet seen (those
;;; still in the stock, whose order stays unknown).  Among equals, the first pile.
(define (matched-arrivals cards i unseen)
  (let ((kept (vector-ref cards i)))
    (let ((n (count-if (lambda (card) (vector-set! cards i card) (card-pair? cards matches? #f)) unseen)))
      (vector-set! cards i kept)
      n)))

(define (hint)
  (let* ((cards (top-cards piles))
         (coverable (coverable-positions cards))
         (unseen (get-cards stock)))
    (if (or (won?) (null? coverable))
        (hint-no-moves)
        (let ((best (fold (lambda (i best)
                            (if (> (matched-arrivals cards i unseen) (matched-arrivals cards best unseen)) i best))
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
