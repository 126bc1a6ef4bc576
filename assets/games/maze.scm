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
  (set! lost-answer (cons #f #f))
  (set! maze-ways #f)
  (set! maze-visited (make-hash-table))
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

(define (button-pressed slot cards) (and (grid-position grid slot) #t))

(define (droppable start cards end)
  (let ((i (grid-position grid end)))
    (and i
         (empty-slot? end)
         (not (= start end))
         (memv (card-code (car cards)) (code-calls (cell-code (cell-before i)) (cell-code (cell-after i))))
         #t)))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (update-score!)
              #t)))

;;; Positions: vectors of the cells' card codes (suit * 13 + rank, 0 for a gap), short to copy and to
;;; use as keys.

(define (card-code card) (if card (+ (* 13 (get-suit card)) (get-value card)) 0))
(define (code-rank code) (remainder code 13))
(define (cell-code i) (card-code (get-top-card (+ (car grid) i))))
(define (board-cells) (list->vector (map (lambda (id) (card-code (get-top-card id))) grid)))

;; The card after code in a won order: the next rank, any ace after a queen.
(define (code-follows? before after)
  (if (= (code-rank before) queen) (= (code-rank after) ace) (= after (+ before 1))))

;; With 48 cards, 47 links means every card follows the one before it: the scan stops at the first
;; that does not.
(define (won-position? pos)
  (let loop ((i 0) (before 0))
    (or (= i 54)
        (let ((code (vector-ref pos i)))
          (cond ((= code 0) (loop (+ i 1) before))
                ((if (> before 0) (code-follows? before code) (= (code-rank code) ace)) (loop (+ i 1) code))
                (else #f))))))

;; The score: the cards followed, gaps skipped, by the next card of their suit or, after a queen, by an
;; ace.  The game is won when all 47 such links are made and the first card is an ace.
(define (update-score!) (set-score! (links-of (board-cells) 0 0 0)))

(define (won?) (won-position? (board-cells)))

(define (winning-game) (won?))

;; Every position offers a move (a gap after a card calls a card that is on the board), so the game
;; goes on unless it is won or the hints are out of positions to go to (below).
(define (game-over)
  (let ((pos (board-cells)))
    (and (not (won-position? pos)) (not (cornered? pos)))))

;;; Hints.  A position's value grows with its links and, among equal links, with fewer cards before the
;;; first ace, so the won position is the best.  The hint follows a way kept from an earlier hint;
;;; else it takes the move that raises the value most at once; else a breadth-first search over every
;;; move (way-bound positions, past the positions the game has been in) looks for the nearest better
;;; value, and the way it finds is kept and walked by the next hints.  Where the search reaches its
;;; bound first, nothing is proved: the hint walks towards the best position it reached, a way kept
;;; the same.  Every position the game has been in is passed by, so following the hints never brings
;;; one back.
(define (position-value pos)
  (- (* 100 (links-of pos 0 0 0)) (cdr (first-ace pos 0 0))))

;; n plus the links from cell i on, before being the last card ahead of cell i (0 for none).
(define (links-of pos i before n)
  (if (= i 54)
      n
      (let ((code (vector-ref pos i)))
        (cond ((= code 0) (links-of pos (+ i 1) before n))
              ((and (> before 0) (code-follows? before code)) (links-of pos (+ i 1) code (+ n 1)))
              (else (links-of pos (+ i 1) code n))))))

;; The nearest card before or after cell i in reading order, the first and last cells ending the row
;; of cards (links do not run from the last card round to the first), cell skip counted as a gap; 0
;; for none.
(define (card-before pos i skip)
  (cond ((= i 0) 0)
        ((and (> (vector-ref pos (- i 1)) 0) (not (= (- i 1) skip))) (vector-ref pos (- i 1)))
        (else (card-before pos (- i 1) skip))))
(define (card-after pos i skip)
  (cond ((= i 53) 0)
        ((and (> (vector-ref pos (+ i 1)) 0) (not (= (+ i 1) skip))) (vector-ref pos (+ i 1)))
        (else (card-after pos (+ i 1) skip))))

(define (link-count before after)
  (if (and (> before 0) (> after 0)
           (if (= (remainder before 13) queen) (= (remainder after 13) ace) (= after (+ before 1))))
      1
      0))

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
    (vector-set! next (car move) 0)
    next))

;; What a move adds to the value; ahead is (cell of the first ace . cards before it) at pos.
(define (value-change pos move ahead)
  (+ (* 100 (links-gained pos move)) (cdr ahead) (- (leading-after pos (car move) (cadr move) ahead))))

(define (value-gained pos move) (value-change pos move (first-ace pos 0 0)))

;; (cell of the first ace . cards before it), from cell i on with n cards before it.
(define (first-ace pos i n)
  (let ((code (vector-ref pos i)))
    (cond ((= code 0) (first-ace pos (+ i 1) n))
          ((= (code-rank code) ace) (cons i n))
          (else (first-ace pos (+ i 1) (+ n 1))))))

;; The cards before the first ace once the card in cell from has moved to the gap.  Unless an ace
;; moves ahead of the first or leaves it, that ace stays first and only the two cells count.
(define (leading-after pos from gap ahead)
  (let ((card (vector-ref pos from)) (first (car ahead)))
    (if (and (= (code-rank card) ace) (or (= from first) (< gap first)))
        (let loop ((i 0) (n 0))
          (let ((code (cond ((= i gap) card) ((= i from) 0) (else (vector-ref pos i)))))
            (cond ((= code 0) (loop (+ i 1) n))
                  ((= (code-rank code) ace) n)
                  (else (loop (+ i 1) (+ n 1))))))
        (+ (cdr ahead) (if (< from first) -1 0) (if (< gap first) 1 0)))))

;; The cards before and after a gap, the last cell followed by the first: what the gap calls for.
(define (cell-before i) (if (= i 0) 53 (- i 1)))
(define (cell-after i) (if (= i 53) 0 (+ i 1)))

(define ace-codes (map (lambda (suit) (+ (* 13 suit) ace)) (list club diamond heart spade)))

;; What a gap calls for, from the cards on either side of it (0 for a gap): the card after the one
;; before, any ace after a queen, and the card before the one after, nothing before an ace.
(define (code-calls before after)
  (append (cond ((= before 0) '())
                ((= (code-rank before) queen) ace-codes)
                (else (list (+ before 1))))
          (if (and (> after 0) (> (code-rank after) ace)) (list (- after 1)) '())))

;; Every move (from gap) at pos, those that join a card to both its neighbours first, then those that
;; lengthen a run on one side.  The searches call these for every position they reach: they recur
;; at the top level rather than through named lets and lambdas, which each call would make anew.
(define (position-moves pos) (moves-by-joins pos (all-moves pos) '() '() '()))

(define (moves-by-joins pos moves both one none)
  (if (null? moves)
      (append! (reverse! both) (reverse! one) (reverse! none))
      (let ((n (joins pos (car moves))))
        (cond ((= n 2) (moves-by-joins pos (cdr moves) (cons (car moves) both) one none))
              ((= n 1) (moves-by-joins pos (cdr moves) both (cons (car moves) one) none))
              (else (moves-by-joins pos (cdr moves) both one (cons (car moves) none)))))))

;; Every move at pos, gap by gap.  The cells as a list let memv find the gaps and the called cards.
(define (all-moves pos)
  (let ((cells (vector->list pos))) (gaps-moves pos cells (memv 0 cells))))

;; The moves into the gap at the head of tail, a tail of cells, and into those after it.
(define (gaps-moves pos cells tail)
  (if tail
      (let ((gap (- 54 (length tail))))
        (append (called-moves cells gap (code-calls (vector-ref pos (cell-before gap)) (vector-ref pos (cell-after gap))))
                (gaps-moves pos cells (memv 0 (cdr tail)))))
      '()))

(define (called-moves cells gap wanted)
  (if (null? wanted)
      '()
      (let ((tail (memv (car wanted) cells)))
        (if tail
            (cons (list (- 54 (length tail)) gap) (called-moves cells gap (cdr wanted)))
            (called-moves cells gap (cdr wanted))))))

;; How many of the gap's two neighbours the card joins.
(define (joins pos move)
  (let ((card (vector-ref pos (car move))))
    (+ (link-count (vector-ref pos (cell-before (cadr move))) card)
       (link-count card (vector-ref pos (cell-after (cadr move)))))))

;; A search passes by the positions the game has been in (maze-visited): both tables below stay
;; through undo, as they are derived from the board and avoiding more positions only makes a search
;; unsure sooner.  The way a search finds is kept, move by move keyed by position, in maze-ways, and
;; the next hints walk it without searching again; a hint asked off the way drops it.
(define way-bound 750)
(define lost-bound 60)
(define maze-ways #f)
(define maze-visited (make-hash-table))

;; A node of the search is (position value parent move-from-parent).  Breadth first over every move
;; from pos, within bound positions: the node and the move that reach a better value, ('unsure . the
;; node of highest value in the last level reached) when the bound comes first, or #f when no position
;; in reach is better; avoid is a table of positions to pass by, or #f.
(define (far-way pos avoid bound)
  (let ((seen (make-hash-table)) (value (position-value pos)))
    (hash-set! seen pos #t)
    (far-nodes (list (list pos value #f #f)) '() value seen avoid bound 1)))

(define (far-nodes nodes next start seen avoid bound kept)
  (cond ((null? nodes) (if (null? next) #f (far-nodes (reverse! next) '() start seen avoid bound kept)))
        (else (let ((pos (car (car nodes))))
                (far-moves (position-moves pos) (first-ace pos 0 0) nodes next start seen avoid bound kept)))))

(define (far-moves moves ahead nodes next start seen avoid bound kept)
  (if (null? moves)
      (far-nodes (cdr nodes) next start seen avoid bound kept)
      (let* ((node (car nodes)) (move (car moves))
             (value (+ (cadr node) (value-change (car node) move ahead)))
             (child (position-after-move (car node) move)))
        (cond ((and avoid (hash-ref avoid child #f))
               (far-moves (cdr moves) ahead nodes next start seen avoid bound kept))
              ((> value start) (cons node move))
              ((> kept bound) (cons 'unsure (highest-node next node)))
              ((hash-ref seen child #f) (far-moves (cdr moves) ahead nodes next start seen avoid bound kept))
              (else (hash-set! seen child #t)
                    (far-moves (cdr moves) ahead nodes (cons (list child value node move) next)
                               start seen avoid bound (+ kept 1)))))))

;; The node of nodes with the highest value, the first of equals; node where nodes is empty.
(define (highest-node nodes node)
  (cond ((null? nodes) node)
        ((> (cadr (car nodes)) (cadr node)) (highest-node (cdr nodes) (car nodes)))
        (else (highest-node (cdr nodes) node))))

;; Keeps the way to node and on by move, answering its first move.
(define (store-way! node move)
  (if (not maze-ways) (set! maze-ways (make-hash-table)))
  (hash-set! maze-ways (car node) move)
  (if (caddr node) (store-way! (caddr node) (cadddr node)) move))

;; Cornered: no way kept, no move raising the value at once, and every position the hints can still
;; go to without coming back to one, fewer than lost-bound of them, is no better.  Kept for the
;; position asked about, as game-over after a move and the hint that follows ask the same.
(define lost-answer (cons #f #f))
(define (cornered? pos)
  (if (equal? pos (car lost-answer))
      (cdr lost-answer)
      (let ((lost (not (or (kept-move pos) (gaining-move pos) (far-way pos maze-visited lost-bound)))))
        (set! lost-answer (cons pos lost))
        lost)))

(define (kept-move pos) (and maze-ways (hash-ref maze-ways pos #f)))

(define (fresh? pos move) (not (hash-ref maze-visited (position-after-move pos move) #f)))

;; The move that raises the value most at once, to a position the game has not been in.
(define (gaining-move pos)
  (let ((ahead (first-ace pos 0 0)))
    (let best ((moves (all-moves pos)) (found #f) (gain 0))
      (cond ((null? moves) found)
            ((and (> (value-change pos (car moves) ahead) gain) (fresh? pos (car moves)))
             (best (cdr moves) (car moves) (value-change pos (car moves) ahead)))
            (else (best (cdr moves) found gain))))))

;; A move to a position the game has not been in, one that keeps the value first, else any move.
(define (fresh-move pos)
  (let* ((moves (position-moves pos))
         (fresh (filter (lambda (move) (fresh? pos move)) moves)))
    (cond ((find (lambda (move) (= (value-gained pos move) 0)) fresh))
          ((pair? fresh) (car fresh))
          (else (car moves)))))

;; The hint's move at pos, the game not being over there.
(define (board-hint-move pos)
  (hash-set! maze-visited pos #t)
  (let ((kept (kept-move pos)))
    (if kept
        kept
        (begin (set! maze-ways #f)
               (or (gaining-move pos) (searched-move pos))))))

(define (searched-move pos)
  (let ((way (far-way pos maze-visited way-bound)))
    (cond ((not way) (fresh-move pos))
          ((not (eq? (car way) 'unsure)) (store-way! (car way) (cdr way)))
          ((caddr (cdr way)) (store-way! (caddr (cdr way)) (cadddr (cdr way))))
          (else (fresh-move pos)))))

(define (hint)
  (let* ((pos (board-cells))
         (move (and (game-over) (board-hint-move pos))))
    (if move
        (hint-move-into-gap (car move) (cadr move) (gap-name (cadr move)))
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
