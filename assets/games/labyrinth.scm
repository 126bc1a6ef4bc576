;;; Labyrinth: the aces start the foundations, built up in suit.  Below them a grid of eight columns and
;;; six overlapping rows fills one row per deal from the stock.  A card plays home only from either end
;;; of its column: with no card above it, or none below.  A card leaving the first row is replaced at
;;; once from the stock.

(define stock 0)
(define foundations '())
(define grid '())

(define column-count 8)
(define row-count 6)

;;; The rows dealt so far, the first row included.
(def-save-var rows-dealt 1)

(define (new-game)
  (initialize-playing-area)
  (set! rows-dealt 1)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 2 0 'stacked))
  (set! grid (add-grid! 'tableau 0 1.25 column-count row-count 0.6))
  (set-cards! stock (aces-home! foundations (shuffle (make-deck))))
  (deal-cards-face-up! stock (grid-row-cells grid column-count 0))
  (update-score!)
  (list column-count 5.25))

(define (update-score!) (set-score! (cards-in foundations)))

;;; A card is free at either end of its column: every cell above it empty, or every cell below.

(define (column-end-cells column)
  (let ((filled (remove-if empty-slot? (grid-column-cells grid column-count column))))
    (if (null? filled) '() (list (car filled) (last filled)))))

(define (free? cell)
  (memv cell (column-end-cells (grid-column grid column-count cell))))

(define (button-pressed slot cards)
  (and (grid-position grid slot) (free? slot) #t))

;; The lifted card's cell is empty while it is dragged, so freedom is judged from the card's column
;; with that cell counted as still holding it.
(define (droppable start cards end)
  (and (grid-position grid start)
       (memv end foundations)
       (foundation-accepts? end (car cards))
       (free-when-filled? start)))

(define (free-when-filled? cell)
  (let ((column (grid-column-cells grid column-count (grid-column grid column-count cell))))
    (or (all-empty? (take-while-before column cell))
        (all-empty? (cdr (memv cell column))))))

(define (take-while-before ids cell)
  (if (= (car ids) cell) '() (cons (car ids) (take-while-before (cdr ids) cell))))

(define (play-home! from card foundation)
  (add-card! foundation card)
  (refill-cells! (grid-row-cells grid column-count 0) (list stock))
  (update-score!))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (play-home! start (car cards) end) #t)))

(define (button-double-clicked slot)
  (let* ((card (and (grid-position grid slot) (free? slot) (get-top-card slot)))
         (target (and card (find-foundation-for foundations card))))
    (and target
         (begin (remove-card! slot)
                (play-home! slot card target)
                #t))))

;;; The deal: one card face up on every cell of the next row, whatever lies above it.

(define (dealable) (and (< rows-dealt row-count) (not (empty-slot? stock))))

(define (do-deal-next-cards)
  (if (dealable)
      (begin (deal-cards-face-up! stock (grid-row-cells grid column-count rows-dealt))
             (set! rows-dealt (+ rows-dealt 1)))))

(define (button-clicked slot) (click-deal! slot stock dealable do-deal-next-cards))

;;; The end of the game.

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (dealable) (home-move))))

;; A free card that fits a foundation, from the lowest row first and the first row last.
(define (home-move)
  (find-move (sort (append-map column-end-cells (iota column-count)) lower-row-first?)
             foundations button-pressed droppable))

(define (lower-row-first? a b) (> (grid-row grid column-count a) (grid-row grid column-count b)))

;;; Hints: a card home; the deal.

(define (hint)
  (deal-hint (home-move) dealable (G_ "Deal the next row from the stock.")))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable
  'dealable dealable)
