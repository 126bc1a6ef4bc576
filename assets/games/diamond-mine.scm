;;; Diamond Mine: seven shafts dealt as a staircase; the diamonds go to the vault from the ace up, the
;;; other suits are rock, built down on rock regardless of suit, and a full seam of rock from king to
;;; ace is carted off to the spoil heap.

(define stock 0)
(define waste 1)
(define vault 2)
(define spoil 3)
(define shafts '(4 5 6 7 8 9 10))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! vault (add-pile! 'foundation 3 0 'stacked))
  (set! spoil (add-pile! 'foundation 5 0 'stacked))
  (set! shafts (add-piles! 7 'tableau 0 1.25 'down))
  (let ((rest (deal-top-up-piles! (shuffle (make-deck)) shafts 1 1)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 7 4.65))

(define (shaft? slot) (memv slot shafts))
(define (diamond? card) (= (get-suit card) diamond))
(define (rock? card) (not (diamond? card)))

;; Rock on rock, one rank lower, any suit.
(define (link? below above) (and (rock? below) (rock? above) (one-lower? below above)))

;; The waste's card; on a shaft a run of rock, or a diamond on its own.
(define (button-pressed slot cards)
  (cond ((= slot waste) (null? (cdr cards)))
        ((shaft? slot) (or (and (null? (cdr cards)) (is-visible? (car cards)))
                           (and (rock? (car cards)) (run-ok? cards link?))))
        (else #f)))

;; Nothing goes on a diamond, and a diamond goes only to the vault or an empty shaft.
(define (droppable start cards end)
  (and (not (= start end))
       (cond ((= end vault)
              (and (null? (cdr cards)) (diamond? (car cards)) (foundation-accepts? vault (car cards))))
             ((shaft? end)
              (let ((top (get-top-card end)))
                (or (not top) (link? top (last cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (after-move!)
              #t)))

;; Turns the card a move uncovered and carts every complete seam off to the spoil heap.
(define (after-move!)
  (for-each flip-top-card! shafts)
  (for-each cart-seam! shafts)
  (set-score! (+ (* 10 (slot-length vault)) (slot-length spoil))))

(define (cart-seam! shaft)
  (if (seam-on-top? (get-cards shaft))
      (begin (move-cards! shaft spoil 13)
             (flip-top-card! shaft))))

;; Whether cards (top first) begin with a full seam: rock from the ace on top down to a king.
(define (seam-on-top? cards)
  (and (>= (length cards) 13)
       (= (get-value (car cards)) ace)
       (run-ok? (list-head cards 13) link?)
       (= (get-value (list-ref cards 12)) king)))

(define (button-clicked slot)
  (and (= slot stock) (stock-click! stock waste 1 0 #f) #t))

(define (button-double-clicked slot)
  (send-home! slot (list vault) button-pressed droppable button-released))

(define (won?) (= (slot-length vault) 13))
(define (winning-game) (won?))

(define (next-move)
  (or (builder-direct-move (builder-move (list waste) (list vault) (by-face-down-count shafts) button-pressed
                                         droppable link? (lambda (card) #t))
                           (list vault) shafts droppable)
      (find-move (cons waste shafts) shafts button-pressed completes-seam?)))

;; A run that makes a full seam on its new shaft, carted off at once: a rock run moves there even when
;; taking it splits a longer one.
(define (completes-seam? start cards end)
  (and (droppable start cards end) (seam-on-top? (append cards (get-cards end)))))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 #t (if (pair? on) (car on) (cons vault shafts)) droppable))

;; Failing those, the first move of a way to progress over every move: to a diamond, a full seam, or
;; a place for a stock card.
(define (way-move)
  (builder-way (cons waste shafts) (cons vault shafts) (list vault) shafts (list waste)
               button-pressed droppable
               (lambda (slots)
                 (or (stock-useful? slots) (any (lambda (slot) (and (shaft? slot) (seam-on-top? (get-cards slot)))) slots)))))

;; Whether the stock is worth turning is the cheaper question, asked first.
(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

;;; Hints: the next diamond to the vault; a move that turns a face-down card or empties a shaft; a
;;; longer run of rock; the stock; a way to progress.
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
