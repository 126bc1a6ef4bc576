;;; Maze: the deck dealt face up into a grid of nine by six cells, the kings set aside to leave six
;;; gaps.  The cells are read left to right, top to bottom, the last cell followed by the first.  A gap
;;; takes the card one rank above, in suit, of the card before it (any ace after a queen) or the card
;;; one rank below, in suit, of the card after it.  The game is won when the cards, read from the
;;; first, run from ace to queen in one suit, then in another, and so on.

(define columns 9)
(define rows 6)
(define grid '())
(define kings-slot 54)

(define (new-game)
  (initialize-playing-area)
  (set! grid (add-grid! 'tableau 0 0 columns rows 1))
  (set! kings-slot (add-pile! 'other 9.25 0 'stacked))
  ;; The last cell of the first two rows stays empty.
  (for-each (lambda (id card) (set-cards! id (list card)))
            (remove-if (lambda (id) (memv (grid-position grid id) '(8 17))) grid)
            (map make-visible (shuffle (make-deck))))
  (for-each (lambda (id)
              (let ((card (get-top-card id)))
                (if (and card (= (get-value card) king)) (move-cards! id kings-slot 1))))
            grid)
  (update-score!)
  (list 10.25 6))

;;; What a gap calls for, from the cards on either side of it (#f for a gap): the card after the one
;;; before, any ace after a queen, and the card before the one after, nothing before an ace.

(define aces (map (lambda (suit) (list ace suit)) (list club diamond heart spade)))

(define (calls-between before after)
  (append (cond ((not before) '())
                ((= (get-value before) queen) aces)
                (else (list (list (+ (get-value before) 1) (get-suit before)))))
          (if (and after (> (get-value after) ace))
              (list (list (- (get-value after) 1) (get-suit after)))
              '())))

(define (gap-calls gap)
  (let ((i (- gap (car grid))))
    (calls-between (get-top-card (+ (car grid) (cell-before i))) (get-top-card (+ (car grid) (cell-after i))))))

(define (button-pressed slot cards) (and (grid-position grid slot) #t))

(define (droppable start cards end)
  (and (empty-slot? end)
       (not (= start end))
       (grid-position grid end)
       (gap-takes? gap-calls end (car cards))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (update-score!)
              #t)))

;;; The score: the cards followed, gaps skipped, by the next card of their suit or, after a queen, by
;;; an ace.  The game is won when all 47 such links are made and the first card is an ace.

(define (follows? before after)
  (if (= (get-value before) queen)
      (= (get-value after) ace)
      (and (same-suit? before after) (= (get-value after) (+ (get-value before) 1)))))

(define (links cards)
  (if (or (null? cards) (null? (cdr cards)))
      0
      (+ (if (follows? (car cards) (cadr cards)) 1 0) (links (cdr cards)))))

(define (update-score!) (set-score! (links (cards-of-cells grid))))

;; With 48 cards, 47 links means every card follows the one before it: the scan stops at the first
;; that does not.
(define (won-position? pos)
  (let loop ((i 0) (before #f))
    (or (= i 54)
        (let ((card (vector-ref pos i)))
          (cond ((not card) (loop (+ i 1) before))
                ((if before (follows? before card) (= (get-value card) ace)) (loop (+ i 1) card))
                (else #f))))))

(define (won?) (won-position? (board-cells)))

(define (winning-game) (won?))

;; The game goes on while the hint finds a move (below).  A move that raises the value at once, or a
;; climbing move, settles it without the look ahead.
(define (game-over)
  (let ((pos (board-cells)))
    (and (not (won-position? pos))
         (let ((moves (all-moves pos)))
           (or (any (lambda (move) (raises-value? pos move)) moves)
               (climbing-move pos moves)
               (better-way pos all-moves)))
         #t)))

;;; Hints.  The hint looks a few moves ahead over positions, vectors of the cells' cards (#f for a
;;; gap), for the shortest way to a better value that never passes through a worse one.  A position's
;;; value grows with its links and, among equal links, with fewer cards before the first ace, so the
;;; won position is the best.  Where no such way is in reach, a move that keeps the value and leads to
;;; a later position in a fixed order of positions is named.  A hinted move thus raises the value,
;;; brings a better one a move nearer, or climbs that order at equal value, so following the hints
;;; never comes back to a position.  When neither is left, only moves that undo links remain, and
;;; the game ends.

(define hint-depth 4)

(define (board-cells) (list->vector (map get-top-card grid)))

(define (position-value pos)
  (let ((cards (filter (lambda (card) card) (vector->list pos))))
    (- (* 100 (links cards)) (leading-cards pos 0 0))))

;; The cards before the first ace.
(define (leading-cards pos i n)
  (let ((card (vector-ref pos i)))
    (cond ((not card) (leading-cards pos (+ i 1) n))
          ((= (get-value card) ace) n)
          (else (leading-cards pos (+ i 1) (+ n 1))))))

;; The nearest card before or after cell i in reading order, the first and last cells ending the row
;; of cards (links do not run from the last card round to the first), cell skip counted as a gap.
(define (card-before pos i skip)
  (cond ((= i 0) #f)
        ((and (vector-ref pos (- i 1)) (not (= (- i 1) skip))) (vector-ref pos (- i 1)))
        (else (card-before pos (- i 1) skip))))
(define (card-after pos i skip)
  (cond ((= i 53) #f)
        ((and (vector-ref pos (+ i 1)) (not (= (+ i 1) skip))) (vector-ref pos (+ i 1)))
        (else (card-after pos (+ i 1) skip))))

(define (link-count before after) (if (and before after (follows? before after)) 1 0))

;; The links a move (from gap) makes less those it breaks.
(define (links-gained pos move)
  (let* ((from (car move)) (gap (cadr move)) (card (vector-ref pos from))
         (before (card-before pos from -1)) (after (card-after pos from -1))
         (new-before (card-before pos gap from)) (new-after (card-after pos gap from)))
    (+ (link-count before after) (- (link-count before card)) (- (link-count card after))
       (link-count new-before card) (link-count card new-after) (- (link-count new-before new-after)))))

(define (position-after-move pos move)
  (let ((next (list->vector (vector->list pos))))
    (vector-set! next (cadr move) (vector-ref pos (car move)))
    (vector-set! next (car move) #f)
    next))

;; The cards before and after a gap, the last cell followed by the first: what the gap calls for.
(define (cell-before i) (if (= i 0) 53 (- i 1)))
(define (cell-after i) (if (= i 53) 0 (+ i 1)))

;; Every move (from gap) at pos, those that join a card to both its neighbours first, then those that
;; lengthen a run on one side.
(define (position-moves pos)
  (let ((joined (map (lambda (move) (cons (joins pos move) move)) (all-moves pos))))
    (append-map (lambda (n) (map cdr (filter (lambda (entry) (= (car entry) n)) joined))) '(2 1 0))))

;; Every move at pos, gap by gap, from one pass that finds the gaps and the cell of each card (by
;; card-code, below).
(define (all-moves pos)
  (let ((cells (make-vector 53 #f)))
    (let loop ((i 53) (gaps '()))
      (if (< i 0)
          (append-map (lambda (gap) (gap-moves pos cells gap)) gaps)
          (let ((card (vector-ref pos i)))
            (if card
                (begin (vector-set! cells (card-code card) i) (loop (- i 1) gaps))
                (loop (- i 1) (cons i gaps))))))))

(define (gap-moves pos cells gap)
  (filter (lambda (move) move)
          (map (lambda (wanted)
                 (let ((from (vector-ref cells (+ (* 13 (cadr wanted)) (car wanted)))))
                   (and from (not (= from gap)) (list from gap))))
               (calls-between (vector-ref pos (cell-before gap)) (vector-ref pos (cell-after gap))))))

;; How many of the gap's two neighbours the card joins.
(define (joins pos move)
  (let ((card (vector-ref pos (car move)))
        (before (vector-ref pos (cell-before (cadr move))))
        (after (vector-ref pos (cell-after (cadr move)))))
    (+ (link-count before card) (link-count card after))))

;; Breadth first from pos over every position within hint-depth moves: the first move of the shortest
;; way to a higher value that never drops below the start, or #f.  A node is (position first-move
;; value).  moves-of gives the moves at a position in the order to try them: whether a way is found
;; does not depend on it, only which.
(define (better-way pos moves-of)
  (let ((start (position-value pos))
        (seen (make-hash-table)))
    (hash-set! seen pos #t)
    (search-level (list (list pos #f start)) moves-of start seen 1)))

(define (search-level level moves-of start seen depth)
  (and (pair? level)
       (<= depth hint-depth)
       (let ((found (expand-level level moves-of start seen '())))
         (if (eq? (car found) 'children)
             (search-level (reverse (cdr found)) moves-of start seen (+ depth 1))
             (cdr found)))))

(define (expand-level nodes moves-of start seen children)
  (if (null? nodes)
      (cons 'children children)
      (let ((found (expand (car nodes) (moves-of (car (car nodes))) (leading-cards (car (car nodes)) 0 0)
                           start seen children)))
        (if (eq? (car found) 'children)
            (expand-level (cdr nodes) moves-of start seen (cdr found))
            found))))

;; leading is the node's cards before its first ace.
;; -> ('found . first move) or ('children . the children kept so far, last first).
(define (expand node moves leading start seen children)
  (if (null? moves)
      (cons 'children children)
      (let* ((pos (car node))
             (child (position-after-move pos (car moves)))
             (value (+ (caddr node) (* 100 (links-gained pos (car moves)))
                       leading (- (leading-cards child 0 0))))
             (first (or (cadr node) (car moves))))
        (cond ((> value start) (cons 'found first))
              ((or (< value start) (hash-ref seen child #f)) (expand node (cdr moves) leading start seen children))
              (else (hash-set! seen child #t)
                    (expand node (cdr moves) leading start seen (cons (list child first value) children)))))))

;; Whether a move alone reaches a higher value, as the look ahead's first level finds it.
(define (raises-value? pos move)
  (> (+ (* 100 (links-gained pos move)) (leading-cards pos 0 0)
        (- (leading-cards (position-after-move pos move) 0 0)))
     0))

;; Positions in a fixed order: cell by cell, a gap first, then cards by suit and rank.
(define (card-code card) (if card (+ (* 13 (get-suit card)) (get-value card)) 0))
(define (position<? a b)
  (let loop ((i 0))
    (and (< i 54)
         (let ((x (card-code (vector-ref a i))) (y (card-code (vector-ref b i))))
           (or (< x y) (and (= x y) (loop (+ i 1))))))))

(define (climbing-move pos moves)
  (find (lambda (move)
          (and (= (links-gained pos move) 0)
               (let ((child (position-after-move pos move)))
                 (and (= (leading-cards child 0 0) (leading-cards pos 0 0)) (position<? pos child)))))
        moves))

(define (hint-move-of pos)
  (let ((moves (position-moves pos)))
    (or (better-way pos position-moves) (climbing-move pos moves))))

(define (hint)
  (let* ((pos (board-cells))
         (move (and (not (won-position? pos)) (hint-move-of pos))))
    (if move
        (hint-move-to (car move) (cadr move) (gap-name (cadr move)))
        (hint-no-moves))))

(define (gap-name gap)
  (let ((before (get-top-card (grid-previous grid gap))))
    (if before
        (string-append (G_ "the gap after ") (get-name before))
        (string-append (G_ "the gap before ") (get-name (get-top-card (grid-next grid gap)))))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
