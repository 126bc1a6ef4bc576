;;; Gaps: the deck dealt face up in four rows of thirteen, the aces taken out to leave four gaps.  A gap
;;; takes the card one rank above, in suit, of the card to its left; a gap in the first column takes any
;;; two.  Each row is to run from a two to a king in one suit.  The Deal command gathers every card not
;;; yet in a row's run, shuffles them and deals them back, a limited number of times.

;;; Option (kept across deals): how many redeals a game has.
(define redeals-allowed 2)

;;; Slots, fixed by the layout.
(define grid '())
(define aces-slot 0)

(define row-count 4)
(define column-count 13)
(define run-cards 48)       ; a two to a king in each row

;;; The order of each redeal is drawn with the deal, so a redeal gives the same cards whenever it is
;;; made from the same position, undone and made again or not.
(define redeal-orders '())

(def-save-var redeals-left 2)

(define (new-game)
  (initialize-playing-area)
  (set! grid (add-grid! 'tableau 0 0 column-count row-count 1))
  (set! aces-slot (add-pile! 'other 6 4.25 'stacked))
  (let ((deck (map make-visible (shuffle (make-deck)))))
    (for-each (lambda (id card) (set-cards! id (list card))) grid deck))
  (set! redeal-orders (map (lambda (i) (shuffle (iota run-cards))) (iota 3)))
  (for-each (lambda (id)
              (if (= (get-value (get-top-card id)) ace) (move-cards! id aces-slot 1)))
            grid)
  (set! redeals-left redeals-allowed)
  (update-status)
  (update-score!)
  (list column-count 5.25))

(define (update-status)
  (set-statusbar-message (string-append (G_ "Redeals left: ") (number->string redeals-left))))

;;; The runs: from a two in the first column on in suit.

(define (row-run row) (run-from (grid-row-cells grid column-count row) #f 0))
(define (run-from cells below n)
  (let ((card (and (pair? cells) (get-top-card (car cells)))))
    (if (and card (if below (up-same-suit? below card) (= (get-value card) 2)))
        (run-from (cdr cells) card (+ n 1))
        n)))

(define (cards-in-runs) (sum (map row-run (iota row-count))))
(define (update-score!) (set-score! (cards-in-runs)))

;;; What a gap calls for: any two at the start of a row, else the card after its left neighbour.

(define twos (map (lambda (suit) (list 2 suit)) (list club diamond heart spade)))

(define (gap-calls gap)
  (if (= (grid-column grid column-count gap) 0)
      twos
      (let ((left (get-top-card (- gap 1))))
        (if (and left (< (get-value left) king))
            (list (list (+ (get-value left) 1) (get-suit left)))
            '()))))

(define (button-pressed slot cards) (and (grid-position grid slot) #t))

(define (droppable start cards end)
  (and (not (= start end))
       (grid-position grid end)
       (empty-slot? end)
       (gap-takes? gap-calls end (car cards))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (update-score!)
              #t)))

;;; The redeal: every row keeps its run; the other cards are dealt back row by row in the order drawn
;;; for this redeal, each row leaving one gap right after its run.

(define (dealable) (and (> redeals-left 0) (< (cards-in-runs) run-cards)))

(define (do-deal-next-cards)
  (if (dealable) (redeal!)))

(define (redeal!)
  (let* ((runs (map row-run (iota row-count)))
         (loose (list->vector (append-map loose-cards (iota row-count) runs)))
         (order (list-ref redeal-orders (- 3 redeals-left))))
    (for-each (lambda (row run)
                (for-each (lambda (id) (set-cards! id '())) (list-tail (grid-row-cells grid column-count row) run)))
              (iota row-count) runs)
    (deal-back! (map (lambda (i) (vector-ref loose i))
                     (filter (lambda (i) (< i (vector-length loose))) order))
                (iota row-count) runs)
    (set! redeals-left (- redeals-left 1))
    (update-status)
    (update-score!)))

(define (loose-cards row run) (cards-of-cells (list-tail (grid-row-cells grid column-count row) run)))

(define (deal-back! cards rows runs)
  (if (pair? rows)
      (let ((cells (list-tail (grid-row-cells grid column-count (car rows)) (+ (car runs) 1))))
        (for-each (lambda (id card) (set-cards! id (list card))) cells (list-head cards (length cells)))
        (deal-back! (list-tail cards (length cells)) (cdr rows) (cdr runs)))))

;;; The end of the game.  A gap behind a king or another gap calls for nothing; any other gap has its
;;; card somewhere in the grid (a gap in the first column always has a two outside that column).

(define (won?) (= (cards-in-runs) run-cards))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (dealable) (any (lambda (gap) (pair? (gap-calls gap))) (open-gaps)))))

(define (open-gaps) (empty-slots grid))

;;; Hints, in this order: a card that lengthens a run; a two into the first column; a card whose cell
;;; becomes a gap that calls for a card; the redeal; any other move.  A two is never hinted from one
;;; first-column cell to another, and every other move links a card to the one before it in suit at
;;; least as often as it parts two, so following the hints never comes back to a position.

(define (hint)
  (let* ((moves (remove-if shuttle? (gap-fill-moves grid (open-gaps) gap-calls)))
         (move (or (find lengthens-run? moves)
                   (find into-first-column? moves)
                   (find opens-useful-gap? moves))))
    (cond (move (hint-gap-fill move))
          ((dealable) (hint-deal (G_ "Redeal the cards that are not in their runs.")))
          ((pair? moves) (hint-gap-fill (car moves)))
          (else (hint-no-moves)))))

(define (first-column? id) (= (grid-column grid column-count id) 0))
(define (shuttle? move) (and (first-column? (car move)) (first-column? (cadr move))))
(define (into-first-column? move) (first-column? (cadr move)))

(define (lengthens-run? move)
  (let ((gap (cadr move)))
    (and (not (first-column? gap))
         (= (row-run (grid-row grid column-count gap)) (grid-column grid column-count gap)))))

;; After the move the cell it leaves is a gap; useful when that gap calls for a card.
(define (opens-useful-gap? move)
  (let ((from (car move)) (to (cadr move)))
    (or (first-column? from)
        (let ((left (if (= (- from 1) to) (get-top-card from) (get-top-card (- from 1)))))
          (and left (< (get-value left) king))))))

(define (hint-gap-fill move) (hint-move-into-gap (car move) (cadr move) (gap-name (cadr move))))

(define (gap-name gap)
  (if (first-column? gap)
      (string-append (G_ "the gap at the start of row ") (number->string (+ (grid-row grid column-count gap) 1)))
      (string-append (G_ "the gap after ") (get-name (get-top-card (- gap 1))))))

;;; Options.

(define (get-options)
  (radio-options (list (G_ "One redeal") (G_ "Two redeals") (G_ "Three redeals")) (- redeals-allowed 1)))

(define (apply-options options)
  (set! redeals-allowed (+ (chosen-option options) 1)))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'get-options get-options
  'apply-options apply-options
  'droppable droppable
  'dealable dealable)
