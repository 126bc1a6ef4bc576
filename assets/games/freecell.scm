;;; FreeCell: the whole deck dealt face up to eight piles built down in alternating colours, four free
;;; cells that hold one card each, and four foundations built up in suit from the ace.
;;;
;;; Base of bakers-game: the building rule is a parameter read when the procedures run, so a variant
;;; loads this script, redefines what differs and calls register-game again.

;;; Family parameters.
(define (tableau-link? below above) (down-alt-color? below above))

;;; Slots, fixed by the layout.
(define cells '(0 1 2 3))
(define foundations '(4 5 6 7))
(define tableau '(8 9 10 11 12 13 14 15))

(define (new-game)
  (initialize-playing-area)
  (set! cells (add-piles! 4 'reserve 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 4 0 'stacked))
  (set! tableau (add-piles! 8 'tableau 0 1.25 'down))
  (deal-round-robin (shuffle (make-deck)) tableau tableau)
  (list 8 7))

;; One card face up to each pile in turn until the deck runs out: 7 cards on piles 1-4, 6 on 5-8.
(define (deal-round-robin deck piles all)
  (if (pair? deck)
      (begin
        (add-card! (car piles) (make-visible (car deck)))
        (deal-round-robin (cdr deck) (if (null? (cdr piles)) all (cdr piles)) all))))

(define (update-score!) (set-score! (cards-in foundations)))

(define (cell? slot) (memv slot cells))
(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

;;; How many cards may move at once: as many as could be moved one by one through the free cells and
;;; the empty piles.  Neither the pile the cards come from nor the target counts as empty.

(define (free-cells) (length (empty-slots cells)))
(define (free-piles start end)
  (count-if (lambda (id) (and (empty-slot? id) (not (= id start)) (not (= id end)))) tableau))
(define (move-limit start end) (supermove-limit (free-cells) (free-piles start end)))

;;; Which cards may be picked up: a cell's card, or a built run no longer than the most that could move.

(define (button-pressed slot cards)
  (cond ((cell? slot) #t)
        ((tableau? slot) (and (run-ok? cards tableau-link?)
                              (<= (length cards) (move-limit slot -1))))
        (else #f)))

;;; Where they may go.

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end) (and (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((cell? end) (and (null? (cdr cards)) (empty-slot? end)))
             ((tableau? end) (tableau-accepts? start cards end))
             (else #f))))

(define (tableau-accepts? start cards end)
  (let ((top (get-top-card end)))
    (and (or (not top) (tableau-link? top (last cards)))
         (<= (length cards) (move-limit start end)))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (update-score!)
              #t)))

;; A double click sends the top card of a pile or a cell to its foundation.
(define (button-double-clicked slot)
  (let ((card (get-top-card slot)))
    (and card
         (or (cell? slot) (tableau? slot))
         (let ((target (find-foundation-for foundations card)))
           (and target
                (begin (add-card! target (remove-card! slot))
                       (update-score!)
                       #t))))))

;;; The end of the game.

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; #f when won, or when no card can move at all: every cell and pile full, and no top card fits a
;; foundation or another pile.  With a free cell or pile some move always remains.
(define (game-over)
  (and (not (won?))
       (or (pair? (empty-slots cells))
           (pair? (empty-slots tableau))
           (some-top-card-moves? (append cells tableau)))))

(define (some-top-card-moves? sources)
  (and (pair? sources)
       (or (top-card-moves? (car sources))
           (some-top-card-moves? (cdr sources)))))

(define (top-card-moves? slot)
  (let ((card (list (get-top-card slot))))
    (or (find (lambda (f) (droppable slot card f)) foundations)
        (find (lambda (p) (droppable slot card p)) tableau))))

;;; Hints, in this order: a safe foundation move; a move that uncovers an ace or a two; a move that
;;; empties a pile; another build on a pile; any foundation move; a card to a free cell.

(define (hint)
  (let ((move (or (find-move (append cells tableau) foundations safe-pickable? droppable)
                  (find-move tableau (append (occupied tableau) cells) uncovers-low-card? droppable)
                  (find-move tableau (occupied tableau) whole-pile? droppable)
                  (find-move (append cells tableau) (occupied tableau) constructive? droppable)
                  (find-move (append cells tableau) foundations top-card-only? droppable)
                  (find-move tableau (empty-slots tableau) leaves-cards? droppable)
                  (find-move tableau (take-one (empty-slots cells)) top-card-only? droppable))))
    (if move (hint-for-move move) (hint-no-moves))))

(define (occupied ids) (remove-if empty-slot? ids))
(define (take-one ids) (if (pair? ids) (list (car ids)) '()))

(define (top-card-only? slot cards) (and (null? (cdr cards)) (button-pressed slot cards)))

;; Safe to play home: no card of the other colour one rank lower still needs it to build on.
(define (safe-pickable? slot cards)
  (and (top-card-only? slot cards)
       (<= (get-value (car cards)) (max 2 (+ 1 (lowest-foundation-of-other-colour (car cards)))))))

(define (lowest-foundation-of-other-colour card)
  (fold min 13 (map foundation-rank (filter (lambda (f) (foundation-of-other-colour? f card)) foundations))))
(define (foundation-of-other-colour? f card)
  (let ((top (get-top-card f))) (or (not top) (not (same-color? top card)))))
(define (foundation-rank f) (let ((top (get-top-card f))) (if top (get-value top) 0)))

(define (card-below slot cards) (get-nth-card slot (length cards)))

(define (uncovers-low-card? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards))) (and below (<= (get-value below) 2)))))

(define (whole-pile? slot cards)
  (and (button-pressed slot cards) (not (card-below slot cards))))

;; A build that does not take a run off a card it already follows (which would only shuffle cards).
(define (constructive? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards)))
         (not (and below (tableau-link? below (last cards)))))))

;; Into an empty pile only a run that leaves cards behind, so a whole pile never moves to a gap.
(define (leaves-cards? slot cards) (and (constructive? slot cards) (card-below slot cards)))

(define (timeout) #f)

(define (register-freecell)
  (register-game (list droppable-feature)
    'new-game new-game
    'button-pressed button-pressed
    'button-released button-released
    'button-double-clicked button-double-clicked
    'game-over game-over
    'winning-game winning-game
    'hint hint
    'timeout timeout
    'droppable droppable))

(register-freecell)
