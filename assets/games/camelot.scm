;;; Camelot: a four by four grid filled from the stock, whose top card is face up.  Kings belong in the
;;; corners, queens in the middle of the top and bottom rows, jacks in the middle of the sides; pip
;;; cards go anywhere.  Once the grid is full (or the stock is empty) a ten, or two pip cards adding
;;; up to ten, go to the discard pile; filling may resume after a removal.  Court cards never move.

(define stock 0)
(define discard 0)
(define cells '())

;; The court rank each cell keeps for its owner, in reading order; 0 for the centre, pip cards only.
(define cell-kinds (vector king queen queen king
                           jack 0 0 jack
                           jack 0 0 jack
                           king queen queen king))

;; Set when a card from the stock fills the grid; a card placed while the grid has a gap after that
;; ends the removing.
(def-save-var removing? #f)

(define (new-game)
  (initialize-playing-area)
  (set! removing? #f)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! discard (add-pile! 'foundation 0 3 'stacked))
  (set! cells (add-grid! 'tableau 2 0 4 4 1))
  (deal-from-deck! stock (shuffle (make-deck)) 52 #f)
  (flip-top-card! stock)
  (list 6 4))

(define (pairs? a b) (ranks-total? 10 a b))
(define (ten? card) (= (get-value card) 10))
(define (pip? card) (<= (get-value card) 10))

(define (kind cell) (vector-ref cell-kinds (grid-position cells cell)))

;; An empty cell takes a pip card, or a court card when the cell is kept for its rank.
(define (fills? cell card)
  (and (empty-slot? cell)
       (or (pip? card) (= (kind cell) (get-value card)))))

(define (removing-allowed?) (or removing? (empty-slot? stock)))

(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (or (= slot stock)
           (and (memv slot cells) (removing-allowed?) (pip? (car cards))))))

(define (droppable start cards end)
  (and (button-pressed start cards)
       (if (= start stock)
           (and (memv end cells) (fills? end (car cards)))
           (or (and (= end discard) (ten? (car cards)))
               (pair-drop? cells start cards end pairs?)))
       #t))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (cond ((= start stock)
                     (add-cards! end cards)
                     (flip-top-card! stock)
                     (set! removing? (null? (empty-slots cells))))
                    ((= end discard) (discard! discard cards))
                    (else (discard-pair! discard (car cards) end)))
              #t)))

(define (button-double-clicked slot)
  (let ((card (and (memv slot cells) (get-top-card slot))))
    (and card
         (ten? card)
         (removing-allowed?)
         (begin (discard-top! discard slot) #t))))

(define (won?) (and (empty-slot? stock) (= (slot-length discard) 40)))

(define (fill-left?)
  (let ((card (get-top-card stock)))
    (and card (find-fill card cells) #t)))
(define (find-fill card ids)
  (cond ((null? ids) #f)
        ((fills? (car ids) card) (car ids))
        (else (find-fill card (cdr ids)))))

(define (removal-left?)
  (and (removing-allowed?)
       (let ((cards (top-cards cells)))
         (or (card-position cards ten?) (card-pair? cards pairs? #f)))
       #t))

;; A court card with no cell of its own kind free, or a full grid with nothing to remove, ends it.
(define (game-over)
  (and (not (won?)) (or (fill-left?) (removal-left?))))

(define (winning-game) (won?))

;; Removing: tens first, then pairs holding a court cell, then any pair.  Filling: a court card to its
;; own cell; a pip card to a centre cell, else to the kind of court cell with the most cells to spare.
(define (hint)
  (let* ((cards (top-cards cells))
         (removing (removing-allowed?))
         (ten (and removing (card-position cards ten?)))
         (pairs (if removing (card-pairs cards pairs? #f) '()))
         (card (get-top-card stock)))
    (cond (ten (hint-discard (list-ref cells ten) discard))
          ((find in-court-cell? pairs) => (lambda (pair) (hint-pair cells pair)))
          ((pair? pairs) (hint-pair cells (car pairs)))
          ((and card (fill-cell card)) => (lambda (cell) (hint-move-to stock cell (cell-description cell))))
          (else (hint-no-moves)))))

(define (cell-description cell)
  (let ((rank (kind cell)))
    (cond ((= rank king) (G_ "an empty king's cell"))
          ((= rank queen) (G_ "an empty queen's cell"))
          ((= rank jack) (G_ "an empty jack's cell"))
          (else (G_ "an empty centre cell")))))

(define (in-court-cell? pair)
  (or (> (vector-ref cell-kinds (car pair)) 0) (> (vector-ref cell-kinds (cadr pair)) 0)))

(define (fill-cell card)
  (if (pip? card)
      (or (find-fill-of-kind 0 cells)
          (let ((kinds (sort (list king queen jack) (lambda (a b) (> (spare-cells a) (spare-cells b))))))
            (or (find-fill-of-kind (car kinds) cells)
                (find-fill-of-kind (cadr kinds) cells)
                (find-fill-of-kind (caddr kinds) cells))))
      (find-fill-of-kind (get-value card) cells)))

(define (find-fill-of-kind rank ids)
  (find (lambda (cell) (and (= (kind cell) rank) (empty-slot? cell))) ids))

;; Free cells of a court kind, less the cards of that rank still to come.
(define (spare-cells rank)
  (- (length (filter (lambda (cell) (and (= (kind cell) rank) (empty-slot? cell))) cells))
     (- 4 (count-if (lambda (cell) (let ((c (get-top-card cell))) (and c (= (get-value c) rank)))) cells))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
