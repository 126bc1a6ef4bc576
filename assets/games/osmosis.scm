;;; Osmosis: four reserves of four cards and four foundation rows.  The first row takes any card of the
;;; first card's suit; each later row starts with a card of that card's rank in a new suit and takes a card
;;; of its suit only once the row above holds that rank.  The stock turns onto a waste pile.
;;;
;;; Base of peek: the family parameters below are globals read when the procedures run, so a variant
;;; loads this script, sets what differs and calls register-osmosis again.

;;; Family parameters.
(define reserves-face-up? #f)
(define reserve-fan 'stacked)
(define rows-x 1.5)               ; x of the foundation rows and the waste
(define board-size '(8 5.25))

;;; Option (kept across deals, not undone): one card per turn and three passes, instead of three cards
;;; per turn and no limit.
(define deal-one? #f)

(define (cards-per-turn) (if deal-one? 1 3))
(define (passes-allowed) (if deal-one? 3 #f))   ; #f: no limit

;;; Slots, fixed by the layout.
(define reserves '())
(define rows '())
(define stock 0)
(define waste 0)

;;; The number of times the waste went back to the stock in this deal.
(def-save-var redeals 0)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! reserves (map (lambda (y) (add-pile! 'reserve 0 y reserve-fan)) (iota 4)))
  (set! rows (map (lambda (y) (add-pile! 'foundation rows-x y 'right)) (iota 4)))
  (set! stock (add-pile! 'stock 0 4.25 'stacked))
  (set! waste (add-pile! 'waste rows-x 4.25 'right 3))
  (let* ((rest (deal-reserves (shuffle (make-deck)) reserves))
         (rest (deal-from-deck! (car rows) rest 1 #t)))
    (deal-from-deck! stock rest (length rest) #f))
  (show-redeals-left redeals (redeal-limit))
  (update-score!)
  board-size)

(define (deal-reserves deck piles)
  (if (null? piles)
      deck
      (let ((rest (deal-from-deck! (car piles) deck 4 reserves-face-up?)))
        (flip-top-card! (car piles))
        (deal-reserves rest (cdr piles)))))

;; The redeals allowed in a deal, or #f without a limit.
(define (redeal-limit) (and (passes-allowed) (- (passes-allowed) 1)))

(define (update-score!) (set-score! (cards-in rows)))

(define (row? slot) (memv slot rows))

;;; The rows.  The first row's bottom card gives the suit of row one and the rank that starts every row.

(define (base-card) (last (get-cards (car rows))))

(define (row-accepts? row card)
  (let ((cards (get-cards row)))
    (if (null? cards)
        (and (= (get-value card) (get-value (base-card)))
             (not (suit-started? card rows)))
        (and (same-suit? (car cards) card)
             (or (= row (car rows)) (rank-in? card (get-cards (row-above row))))))))

(define (row-above row) (- row 1))

(define (suit-started? card ids)
  (and (pair? ids)
       (or (let ((cards (get-cards (car ids)))) (and (pair? cards) (same-suit? (car cards) card)))
           (suit-started? card (cdr ids)))))

(define (rank-in? card cards)
  (and (pair? cards)
       (or (= (get-value (car cards)) (get-value card)) (rank-in? card (cdr cards)))))

;;; Only the top card of a reserve or the waste moves, and only to a row.

(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (or (memv slot reserves) (= slot waste))))

(define (droppable start cards end)
  (and (row? end) (null? (cdr cards)) (row-accepts? end (car cards))))

(define (play-home! from card row)
  (add-card! row card)
  (flip-top-card! from)
  (update-score!))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (play-home! start (car cards) end) #t)))

(define (button-double-clicked slot)
  (send-home! slot rows button-pressed droppable button-released))

(define (find-row-for card ids)
  (cond ((null? ids) #f)
        ((row-accepts? (car ids) card) (car ids))
        (else (find-row-for card (cdr ids)))))

;;; The stock: turn cards onto the waste, or the waste back over when the stock is empty.

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste (cards-per-turn) redeals (redeal-limit)
                            (lambda (n) (set! redeals n)))))

;;; The end of the game.  Only cards going to the rows change anything, so the game is over when no top
;;; card fits a row and turning the stock can bring up none that does.

(define (won?) (= (cards-in rows) 52))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (top-card-fits? (cons waste reserves)) (stock-card-playable?))))

(define (top-card-fits? ids)
  (and (pair? ids)
       (or (let ((card (get-top-card (car ids))))
             (and card (is-visible? card) (find-row-for card rows)))
           (top-card-fits? (cdr ids)))))

;; Whether turning the stock can bring up a card that fits a row as the rows stand.
(define (stock-card-playable?)
  (and (or (not (empty-slot? stock)) (can-redeal-waste? stock waste redeals (redeal-limit)))
       (some-card-fits? (stock-cards-in-reach (get-cards stock) (get-cards waste) (cards-per-turn)
                                              (redeal-left? redeals (redeal-limit))))))

(define (some-card-fits? cards)
  (and (pair? cards)
       (or (find-row-for (car cards) rows) (some-card-fits? (cdr cards)))))

;;; Hints, in this order: a reserve card whose move shows an open card that can follow it home; any
;;; reserve card; the waste card; the stock, when it can bring up a card that fits.

(define (hint)
  (let ((move (or (find-move reserves rows opens-playable-card? droppable)
                  (find-move reserves rows button-pressed droppable)
                  (find-move (list waste) rows button-pressed droppable))))
    (cond (move (hint-for-move move))
          ((stock-card-playable?)
           (hint-click stock (cond ((empty-slot? stock) (G_ "Turn the waste pile over onto the stock."))
                                   ((= (cards-per-turn) 1) (G_ "Turn the next card of the stock."))
                                   (else (G_ "Turn the next three cards of the stock.")))))
          (else (hint-no-moves)))))

;; The card under it is open and already fits a row (only the open reserves of a variant show it).
(define (opens-playable-card? slot cards)
  (and (button-pressed slot cards)
       (let ((below (get-nth-card slot 1)))
         (and below (is-visible? below) (find-row-for below rows) #t))))

;;; Options.

(define (get-options)
  (list (list (G_ "Deal one card at a time") deal-one?)))

(define (apply-options options)
  (set! deal-one? (car (option-values options))))

(define (register-osmosis)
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
    'droppable droppable))

(register-osmosis)
