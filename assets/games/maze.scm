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

;; Every card but the kings lies in the grid.
(define (button-pressed slot cards) (not (= slot kings-slot)))

;; A gap first: asked of every slot for every card, most often of one that holds a card.
(define (droppable start cards end)
  (and (empty-slot? end)
       (not (= start end))
       (let ((i (grid-position grid end)))
         (and i
              (memv (card-code (car cards)) (code-calls (cell-code (cell-before i)) (cell-code (cell-after i))))
              #t))))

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
;; Positions also carry a key after the cells: the sum of a fixed random number for every card in
;; every cell, kept up to date move by move.  Tables of positions are keyed by it, as a number is far
;; cheaper to hash than the cells.
(define key-slot 54)
(define position-length 55)
(define (board-cells) (keyed (map (lambda (id) (card-code (get-top-card id))) grid)))

(define (keyed codes) (list->vector (append codes (list (codes-key codes 0 0)))))
(define (codes-key codes cell key)
  (if (null? codes)
      key
      (codes-key (cdr codes) (+ cell 1) (if (> (car codes) 0) (+ key (card-key cell (car codes))) key))))

(define (position-key pos) (vector-ref pos key-slot))

;; Numbers from 2^50 to 2^51, so that no sum of 48 overflows and two positions share a key by chance
;; about once in 2^50.
(define cell-card-keys
  (let ((keys (make-vector (* 54 52) 0)))
    (let loop ((i 0) (seed 20261215))
      (if (= i (* 54 52))
          keys
          (let* ((a (modulo (* seed 16807) 2147483647)) (b (modulo (* a 16807) 2147483647)))
            (vector-set! keys i (+ 1125899906842624 (* a 524288) (modulo b 524288)))
            (loop (+ i 1) b))))))

(define (card-key cell code) (vector-ref cell-card-keys (+ (* cell 52) code)))

;; The card after code in a won order: the next rank, any ace after a queen.
(define (code-follows? before after)
  (if (= (code-rank before) queen) (= (code-rank after) ace) (= after (+ before 1))))

;; The prefix: the cards read from the first cell, gaps skipped, that stand in won order, an ace first,
;; as (cell of its last card . its cards), the cell -1 when the first card is no ace.  The game is won
;; when all 48 cards are in it.
(define (prefix-of pos) (prefix-from pos 0 0 -1 0))
(define (prefix-from pos i before last n)
  (if (= i 54)
      (cons last n)
      (let ((code (vector-ref pos i)))
        (cond ((= code 0) (prefix-from pos (+ i 1) before last n))
              ((if (> before 0) (code-follows? before code) (= (code-rank code) ace))
               (prefix-from pos (+ i 1) code i (+ n 1)))
              (else (cons last n))))))

(define (won-position? pos) (= (cdr (prefix-of pos)) 48))

;; The score: the cards followed, gaps skipped, by the next card of their suit or, after a queen, by an
;; ace.  The game is won when all 47 such links are made and the first card is an ace.
(define (update-score!) (set-score! (links-of (board-cells) 0 0 0)))

(define (won?) (won-position? (board-cells)))

(define (winning-game) (won?))

;;; Game over.  Every position offers a move (a gap after a card calls a card that is on the board), so
;;; the game goes on unless it is won or the hints are out of positions to go to: no way kept, no move
;;; raising the value at once (asked first, being cheap and most often there), no way to a longer
;;; prefix, every position the hints can still go to without coming back to one, fewer than lost-bound
;;; of them, is no better, and no two pulls and no chain (below) raise the value.  Where that search
;;; reaches its bound first nothing is proved, and the game goes on.
(define lost-bound 60)

(define (game-over)
  (let ((pos (board-cells)))
    (and (not (won-position? pos)) (not (cornered? pos)))))

;; Kept for the position asked about, as game-over after a move and the hint that follows ask the same.
(define lost-answer (cons #f #f))
(define (cornered? pos)
  (if (equal? pos (car lost-answer))
      (cdr lost-answer)
      (let ((lost (not (or (fresh-kept-move pos)
                           (gaining-move pos -1)
                           (prefix-chain pos (prefix-of pos))
                           (far-way pos maze-visited lost-bound #f)
                           (pull-way pos)
                           (chain-gain pos)))))
        (set! lost-answer (cons pos lost))
        lost)))

;;; Hints.  The hints build the won order from the first cell on, a card at a time, and never take a
;;; card out of the prefix: the next card goes into the cell just after the prefix, which a chain of
;;; moves empties first (its card goes into a gap that calls it, a gap the chain makes the same way, at
;;; most chain-depth moves).  Before the first ace, the chain empties the first card's cell, or takes
;;; the gap before it, for an ace that a queen before it or a two after it calls.  Where no chain does,
;;; the move that raises the value (below) most at once among those that leave the prefix alone, else
;;; a breadth-first search over those moves (way-bound positions) looks for the nearest position with a
;;; longer prefix or a higher value.  Failing that, the prefix may break: a chain (below) that raises
;;; the value, else the move that raises the value most at once, else the first move of the nearest way
;;; to a higher value over every move, or of the way towards the best position that search reached
;;; where that is as good as the one on the table, else up to two pulls (below) that raise the value,
;;; else a move that keeps the value.  A way found is kept and walked by the next hints.  Every
;;; position the game has been in is passed by, so following the hints never brings one back; and
;;; where the move found leads into a pocket of such positions (below), the hint looks for a way
;;; around it first.
(define chain-depth 6)
(define way-bound 400)

;; Whether the card of cell from may go into the gap.
(define (move-legal? pos from gap)
  (and (= (vector-ref pos gap) 0)
       (> (vector-ref pos from) 0)
       (memv (vector-ref pos from) (code-calls (vector-ref pos (cell-before gap)) (vector-ref pos (cell-after gap))))
       #t))

;; Whether moves, in order, are each legal and lead to positions the game has not been in, none twice.
(define (fresh-way? pos moves seen) (and (fresh-end pos moves seen) #t))

;; The position the moves lead to where they are so, else #f.
(define (fresh-end pos moves seen)
  (if (null? moves)
      pos
      (and (move-legal? pos (car (car moves)) (cadr (car moves)))
           (let ((next (position-after-move pos (car moves))))
             (and (not (hash-ref maze-visited (position-key next) #f))
                  (not (member next seen))
                  (fresh-end next (cdr moves) (cons next seen)))))))

;; The cell of every card at pos, by its code.
(define (card-cells pos)
  (let ((cells (make-vector 52 0)))
    (let loop ((i 0))
      (if (= i 54)
          cells
          (begin (if (> (vector-ref pos i) 0) (vector-set! cells (vector-ref pos i) i))
                 (loop (+ i 1)))))))

;; The cells where a card could go once they are gaps: after the card one rank below it (after any
;; queen, for an ace) and before the card one rank above it.
(define (card-targets cells code)
  (append (if (= (code-rank code) ace)
              (map (lambda (a) (cell-after (vector-ref cells (+ a 11)))) ace-codes)
              (list (cell-after (vector-ref cells (- code 1)))))
          (if (< (code-rank code) queen) (list (cell-before (vector-ref cells (+ code 1)))) '())))

;; moves, once cell c is empty: the way that empties it first, by at most depth moves from or into
;; cells other than those used and those fixed? holds of, and then makes moves; #f for none.
(define (chain-way pos cells c depth fixed? used moves)
  (if (= (vector-ref pos c) 0)
      (and (fresh-way? pos moves '()) moves)
      (and (> depth 0)
           (any (lambda (t)
                  (and (not (fixed? t)) (not (memv t used))
                       (chain-way pos cells t (- depth 1) fixed? (cons t used) (cons (list c t) moves))))
                (card-targets cells (vector-ref pos c))))))

;; The shortest chain, over the cards that may go into cell c.
(define (shortest-chain pos cells c codes fixed?)
  (let deeper ((depth 0))
    (and (<= depth chain-depth)
         (or (any (lambda (code)
                    (let ((from (vector-ref cells code)))
                      (and (not (= from c)) (chain-way pos cells c depth fixed? (list c) (list (list from c))))))
                  codes)
             (deeper (+ depth 1))))))

;; The way to a longer prefix: the next card into the cell after the prefix, or an ace first.
(define (prefix-chain pos prefix)
  (let ((cells (card-cells pos)) (last (car prefix)))
    (if (< last 0)
        (ace-chain pos cells)
        (let ((card (vector-ref pos last)))
          (shortest-chain pos cells (+ last 1)
                          (if (= (code-rank card) queen)
                              (filter (lambda (a) (> (vector-ref cells a) last)) ace-codes)
                              (list (+ card 1)))
                          (lambda (t) (<= t last)))))))

;; An ace into the first cell, else into the first card's cell or the gap before it where that leaves
;; at most one gap before the ace: a queen before the cell or a two after it calls the ace.
(define (ace-chain pos cells)
  (let* ((first (let loop ((i 0)) (if (= (vector-ref pos i) 0) (loop (+ i 1)) i)))
         (targets (cond ((= first 0) '(0))
                        ((= first 1) '(0 1))
                        ((= first 2) '(0 1))
                        (else '(0)))))
    (any (lambda (c) (shortest-chain pos cells c ace-codes (lambda (t) (< t c)))) targets)))

;;; Values, for game-over and for the hints where the prefix cannot grow without breaking it.  A
;;; position's value grows with its links and, among equal links, with fewer cards before the first
;;; ace, so the won position is the best.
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
  (let ((next (copy-tree pos)))
    (vector-set! next (cadr move) (vector-ref pos (car move)))
    (vector-set! next (car move) 0)
    (vector-set! next key-slot (key-after-move pos move))
    next))

(define (key-after-move pos move)
  (let ((code (vector-ref pos (car move))))
    (+ (vector-ref pos key-slot) (- (card-key (cadr move) code) (card-key (car move) code)))))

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
;; lengthen a run on one side (every card a gap calls joins the card that calls it).  The searches
;; call these for every position they reach: they recur at the top level rather than through named
;; lets and lambdas, which each call would make anew.
(define (position-moves pos)
  (let ((cells (vector->list pos))) (gaps-joined pos cells (memv 0 cells) '() '())))

(define (gaps-joined pos cells tail both one)
  (if tail
      (let* ((gap (- position-length (length tail))) (after (vector-ref pos (cell-after gap)))
             (calls (code-calls (vector-ref pos (cell-before gap)) after)))
        (calls-joined pos cells (memv 0 (cdr tail)) gap (and (> after 0) (= (code-rank after) ace)) calls calls
                      both one))
      (append! (reverse! both) (reverse! one))))

;; A card joins both neighbours where both call it, so that it comes twice in calls (and twice in the
;; moves, as in all-moves), or where it is a queen before an ace, which calls nothing.
(define (calls-joined pos cells tail gap ace-after? calls wanted both one)
  (if (null? wanted)
      (gaps-joined pos cells tail both one)
      (let ((at (memv (car wanted) cells)) (code (car wanted)))
        (cond ((not at) (calls-joined pos cells tail gap ace-after? calls (cdr wanted) both one))
              ((or (memv code (cdr (memv code calls))) (and ace-after? (= (code-rank code) queen)))
               (calls-joined pos cells tail gap ace-after? calls (cdr wanted)
                             (cons (list (- position-length (length at)) gap) both) one))
              (else (calls-joined pos cells tail gap ace-after? calls (cdr wanted)
                                  both (cons (list (- position-length (length at)) gap) one)))))))

;; Every move at pos, gap by gap.  The cells as a list let memv find the gaps and the called cards.
(define (all-moves pos)
  (let ((cells (vector->list pos))) (gaps-moves pos cells (memv 0 cells))))

;; The moves into the gap at the head of tail, a tail of cells, and into those after it.
(define (gaps-moves pos cells tail)
  (if tail
      (let ((gap (- position-length (length tail))))
        (append (gap-moves pos cells gap) (gaps-moves pos cells (memv 0 (cdr tail)))))
      '()))

(define (gap-moves pos cells gap)
  (called-moves cells gap (code-calls (vector-ref pos (cell-before gap)) (vector-ref pos (cell-after gap)))))

(define (called-moves cells gap wanted)
  (if (null? wanted)
      '()
      (let ((tail (memv (car wanted) cells)))
        (if tail
            (cons (list (- position-length (length tail)) gap) (called-moves cells gap (cdr wanted)))
            (called-moves cells gap (cdr wanted))))))

;; The searches pass by the positions the game has been in (maze-visited): both tables below stay
;; through undo, as they are derived from the board and avoiding more positions only makes a search
;; unsure sooner.  The way a hint finds is kept, move by move keyed by position, in maze-ways, and the
;; next hints walk it without searching again; a hint asked off the way drops it.
(define maze-ways #f)
(define maze-visited (make-hash-table))

;; A node of the search is (position value parent move-from-parent rank), the rank being what the
;; search compares: the value, and for the hints the cards of the prefix before it (10000 each).
;; Breadth first over every move from pos that leaves the cells up to last alone (every move, last
;; being #f, ranking by value alone), within bound positions: the node and the move
;; that reach a higher rank, ('unsure . the node of highest rank in the last level reached) when the
;; bound comes first, or #f when no position in reach ranks higher; avoid is a table of positions to
;; pass by, or #f.
(define (far-way pos avoid bound last)
  (let ((value (position-value pos)))
    (far-search pos value (search-rank pos value last) '() avoid bound last #f)))

;; The same from pos of the given value, for a rank above start, passing by the positions barred too,
;; with every pull (below) a step too where pulls? holds.
(define (far-search pos value start barred avoid bound last pulls?)
  (let ((seen (make-hash-table)))
    (for-each (lambda (p) (hash-set! seen (position-key p) #t)) (cons pos barred))
    (far-nodes (list (list pos value #f #f (search-rank pos value last))) '() start seen avoid bound 1 last pulls?)))

;; For the hints, a card more in the prefix outweighs any value.  A gap it takes in, which no card
;; can fill without breaking it, costs more than a card, except gaps before the first card, which
;; cost less: an ace often reaches the first cards only by them.
(define (search-rank pos value last)
  (if last
      (let* ((prefix (prefix-of pos)) (lead (leading-gaps pos 0)))
        (+ value (* 10000 (cdr prefix)) (* -4000 lead)
           (let ((end (vector-ref pos 53))) (if (and (> end 0) (< (code-rank end) queen)) -3000 0))
           (* -12000 (max 0 (- (+ (car prefix) 1) (cdr prefix) lead)))))
      value))

(define (leading-gaps pos i) (if (and (< i 54) (= (vector-ref pos i) 0)) (leading-gaps pos (+ i 1)) i))

(define (far-nodes nodes next start seen avoid bound kept last pulls?)
  (cond ((null? nodes) (if (null? next) #f (far-nodes (reverse! next) '() start seen avoid bound kept last pulls?)))
        (else (let ((pos (car (car nodes))))
                (far-moves (if pulls? (append (position-moves pos) (pulls pos)) (position-moves pos))
                           (first-ace pos 0 0) nodes next start seen avoid bound kept last pulls?)))))

;; A pull, a list of moves, passes by positions the game has been in all along the way.
(define (far-moves moves ahead nodes next start seen avoid bound kept last pulls?)
  (cond ((null? moves) (far-nodes (cdr nodes) next start seen avoid bound kept last pulls?))
        ((and last (frozen? (car moves) last))
         (far-moves (cdr moves) ahead nodes next start seen avoid bound kept last pulls?))
        (else
         ;; A position is made only once its key shows it new.
         (let* ((node (car nodes)) (move (car moves)) (pull? (pair? (car move)))
                (key (if pull? (key-after-pull (car node) move) (key-after-move (car node) move)))
                (child (and (not (and avoid (hash-ref avoid key #f))) (not (hash-ref seen key #f))
                            (if pull? (fresh-end (car node) move '()) (position-after-move (car node) move)))))
           (if (not child)
               (far-moves (cdr moves) ahead nodes next start seen avoid bound kept last pulls?)
               (let* ((value (if pull? (position-value child) (+ (cadr node) (value-change (car node) move ahead))))
                      (rank (search-rank child value last)))
                 (cond ((> rank start) (cons node move))
                       ((> kept bound) (cons 'unsure (highest-node next node)))
                       (else (hash-set! seen key #t)
                             (far-moves (cdr moves) ahead nodes (cons (list child value node move rank) next)
                                        start seen avoid bound (+ kept 1) last pulls?)))))))))

;; The key after a pull's moves: each takes a card from the cell where it lies at pos into a gap.
(define (key-after-pull pos moves)
  (if (null? moves) (position-key pos) (+ (key-after-pull pos (cdr moves)) (- (key-after-move pos (car moves)) (position-key pos)))))

;; Whether a move takes a card from the prefix, whose last card lies in cell last, or puts one in it.
(define (frozen? move last) (or (<= (car move) last) (<= (cadr move) last)))

;; The node of nodes with the highest rank, the first of equals; node where nodes is empty.
(define (highest-node nodes node)
  (cond ((null? nodes) node)
        ((> (list-ref (car nodes) 4) (list-ref node 4)) (highest-node (cdr nodes) (car nodes)))
        (else (highest-node (cdr nodes) node))))

;; Keeps the way to node and on by move (a pull being its moves), answering its first move.
(define (store-way! node move)
  (let ((first (store-moves! (car node) (if (pair? (car move)) move (list move)))))
    (if (caddr node) (store-way! (caddr node) (cadddr node)) first)))

(define (kept-move pos) (and maze-ways (hash-ref maze-ways (position-key pos) #f)))
;; Legal as well: two positions may share a key, however rarely.
(define (fresh-kept-move pos)
  (let ((kept (kept-move pos))) (and kept (move-legal? pos (car kept) (cadr kept)) (fresh? pos kept) kept)))

(define (fresh? pos move) (not (hash-ref maze-visited (key-after-move pos move) #f)))

;; The move that raises the value most at once, to a position the game has not been in.
(define (gaining-move pos last)
  (let ((ahead (first-ace pos 0 0)))
    (let best ((moves (all-moves pos)) (found #f) (gain 0))
      (cond ((null? moves) found)
            ((and (not (frozen? (car moves) last))
                  (> (value-change pos (car moves) ahead) gain) (fresh? pos (car moves)))
             (best (cdr moves) (car moves) (value-change pos (car moves) ahead)))
            (else (best (cdr moves) found gain))))))

;; A move to a position the game has not been in, from which another such move goes on: one that
;; leaves the prefix alone and keeps the value first.  Where every move leads back to a position the
;; game has been in, the first move.
(define (fresh-move pos last)
  (let* ((moves (position-moves pos))
         (fresh (filter (lambda (move) (fresh? pos move)) moves))
         (open (filter (lambda (move) (open-after? pos move)) fresh))
         (kept (filter (lambda (move) (not (frozen? move last))) open)))
    (cond ((find (lambda (move) (= (value-gained pos move) 0)) kept))
          ((pair? kept) (car kept))
          ((pair? open) (car open))
          ((pair? fresh) (car fresh))
          (else (car moves)))))

(define (open-after? pos move)
  (let ((next (position-after-move pos move)))
    (any (lambda (after) (fresh? next after)) (all-moves next))))

;;; Pulls: a run of gaps fills, one card after another, with the cards that follow the card before it
;;; (each card calling the next), or that come before the card after it.  A run of cards moves so into
;;; place where the searches above, one move at a time, would need more positions than they reach.

;; The moves of every pull of two cards or more at pos, each a list of moves in order.
(define (pulls pos)
  (let ((cells (vector->list pos))) (gaps-pulls pos cells (memv 0 cells) '())))

;; The pulls into the gap at the head of tail, a tail of the cells as a list, and into those after it,
;; the later gaps' first.
(define (gaps-pulls pos cells tail found)
  (if tail
      (let ((gap (- position-length (length tail))))
        (gaps-pulls pos cells (memv 0 (cdr tail))
                    (append (pull-run pos cells gap (vector-ref pos (cell-before gap)) cell-after 1 '() '())
                            (pull-run pos cells gap (vector-ref pos (cell-after gap)) cell-before -1 '() '())
                            found)))
      found))

;; The pulls into the gaps from cell on (step taking the next cell), the card next to them being card
;; and the cards going in being card + dir, card + 2 dir, ...: moves are those made so far, newest first.
(define (pull-run pos cells cell card step dir moves found)
  (let ((code (+ card dir)))
    (if (or (= card 0) (> (vector-ref pos cell) 0) (= (code-rank code) 0))
        found
        (let ((next (cons (list (- position-length (length (memv code cells))) cell) moves)))
          (pull-run pos cells (step cell) code step dir next
                    (if (pair? moves) (cons (reverse next) found) found))))))

;; Up to two pulls, or a pull and a move, that reach a higher value through positions the game has not
;; been in: the moves, or #f.
(define (pull-way pos)
  (let ((start (position-value pos)))
    (any (lambda (first)
           (and (fresh-way? pos first '())
                (let ((next (positions-after pos first)))
                  (if (> (position-value next) start)
                      first
                      (any (lambda (second)
                             (and (> (position-value (positions-after next second)) start)
                                  (fresh-way? next second (positions-along pos first))
                                  (append first second)))
                           (append (pulls next) (map list (all-moves next))))))))
         (pulls pos))))

(define (positions-after pos moves)
  (if (null? moves) pos (positions-after (position-after-move pos (car moves)) (cdr moves))))

;; pos and the positions the moves pass through before the last.
(define (positions-along pos moves)
  (if (null? (cdr moves)) (list pos) (cons pos (positions-along (position-after-move pos (car moves)) (cdr moves)))))

;;; Chains: a move, then one into the cell it emptied or into a gap beside the card it placed, and so
;;; on.  Cards change places so (two aces swapped by way of a third gap, a run shifted along) where the
;;; searches above, over every move, would need more positions than they reach.

;; The moves of the shortest chain, at most chain-gain-depth moves within chain-gain-bound positions,
;; that reaches a higher value through positions the game has not been in; #f for none.
(define chain-gain-depth 6)
(define chain-gain-bound 400)
(define chain-budget 0)

(define (chain-gain pos)
  (set! chain-budget chain-gain-bound)
  (let ((start (position-value pos)))
    (let deeper ((depth 2))
      (and (<= depth chain-gain-depth) (> chain-budget 0)
           (or (chain-moves pos (all-moves pos) depth (list pos) start)
               (deeper (+ depth 1)))))))

;; The first of moves at pos that starts a chain of at most depth moves to a value above start, with
;; that chain; seen are the positions the chain has passed.
(define (chain-moves pos moves depth seen start)
  (and (pair? moves) (> chain-budget 0)
       (or (chain-step pos (car moves) depth seen start)
           (chain-moves pos (cdr moves) depth seen start))))

(define (chain-step pos move depth seen start)
  (let ((next (position-after-move pos move)))
    (set! chain-budget (- chain-budget 1))
    (and (not (hash-ref maze-visited (position-key next) #f))
         (not (member next seen))
         (if (> (position-value next) start)
             (list move)
             (and (> depth 1)
                  (let ((rest (chain-moves next (chain-followers next move) (- depth 1) (cons next seen) start)))
                    (and rest (cons move rest))))))))

;; The moves at pos into the cell move emptied and into the gaps beside the cell it filled.
(define (chain-followers pos move)
  (let ((cells (vector->list pos)) (to (cadr move)))
    (append (gap-moves pos cells (car move))
            (if (= (vector-ref pos (cell-after to)) 0) (gap-moves pos cells (cell-after to)) '())
            (if (= (vector-ref pos (cell-before to)) 0) (gap-moves pos cells (cell-before to)) '()))))

;; Keeps the moves of a way from pos, answering the first.
(define (store-moves! pos moves)
  (if (not maze-ways) (set! maze-ways (make-hash-table)))
  (let loop ((pos pos) (moves moves))
    (if (pair? moves)
        (begin (hash-set! maze-ways (position-key pos) (car moves))
               (loop (position-after-move pos (car moves)) (cdr moves)))))
  (car moves))

;; The hint's move at pos, the game not being over there.
(define (board-hint-move pos)
  (hash-set! maze-visited (position-key pos) #t)
  (open-move pos
             (or (fresh-kept-move pos)
                 (begin (set! maze-ways #f)
                        (let* ((prefix (prefix-of pos)) (way (prefix-chain pos prefix)))
                          (if way
                              (store-moves! pos way)
                              (or (gaining-move pos (car prefix))
                                  (searched-move pos (car prefix)))))))))

;;; Pockets.  A move is most often undone by a move back, so the positions the game has been in wall
;;; off others: a move can lead into a pocket, a few fresh positions from which every way on comes
;;; back to one the game has been in.  The game ends there, most often with a better position just
;;; beyond the wall (a card taken off the front of the order, say, where the only move left puts it
;;; back).  So where the hint's move leads into a pocket with no won position in it, the hint first
;;; looks, passing the pocket by, for a way to a position better than any in it, over every move and
;;; every pull (late in the game runs of cards change places through runs of gaps, which a search a
;;; card at a time reaches too late).  Where that search reaches its bound first, the way towards the
;;; best position it reached, where that is as good as the one on the table and a search from the
;;; pocket's best position, through positions the game has been in, finds a better one (the game would
;;; end there short of it); else the hint goes in.  The way around is searched further than a hint's
;;; way (pocket-way-bound positions): it is looked for only where the hint's move leads into a pocket,
;;; which is rare, and the game ended in a pocket most often where a way around a few thousand
;;; positions out was missed.
(define pocket-bound 12)
(define pocket-way-bound 1500)

;; The hint's move at pos, move or, where it leads into a pocket, the first of the way around.
(define (open-move pos move)
  (let* ((entry (and move (position-after-move pos move))) (pocket (and entry (pocket-of entry))))
    (if (not pocket)
        move
        (let* ((top (highest-value pocket))
               (way (far-search pos (position-value pos) (position-value top) (list entry)
                                maze-visited pocket-way-bound #f #t)))
          (cond ((not way) move)
                ((not (eq? (car way) 'unsure)) (store-way! (car way) (cdr way)))
                ((and (caddr (cdr way)) (>= (cadr (cdr way)) (position-value pos))
                      (let ((beyond (far-way top #f way-bound #f))) (and beyond (not (eq? (car beyond) 'unsure)))))
                 (store-way! (caddr (cdr way)) (cadddr (cdr way))))
                (else move))))))

;; The position of highest value, the first of equals.
(define (highest-value positions)
  (let loop ((rest (cdr positions)) (top (car positions)))
    (cond ((null? rest) top)
          ((> (position-value (car rest)) (position-value top)) (loop (cdr rest) (car rest)))
          (else (loop (cdr rest) top)))))

;; The fresh positions in reach of start, a fresh position, where they are fewer than pocket-bound
;; and none is won; #f otherwise.  Searched breadth first, as those near start are the likelier way on.
(define (pocket-of start)
  (let ((seen (make-hash-table)))
    (hash-set! seen (position-key start) #t)
    (pocket-from (list start) '() (list start) 1 seen)))

(define (pocket-from nodes next found n seen)
  (cond ((null? nodes) (if (null? next) found (pocket-from next '() found n seen)))
        ((won-position? (car nodes)) #f)
        (else (pocket-moves (car nodes) (all-moves (car nodes)) (cdr nodes) next found n seen))))

(define (pocket-moves pos moves nodes next found n seen)
  (if (null? moves)
      (pocket-from nodes next found n seen)
      (let ((key (key-after-move pos (car moves))))
        (cond ((or (hash-ref maze-visited key #f) (hash-ref seen key #f))
               (pocket-moves pos (cdr moves) nodes next found n seen))
              ((>= n pocket-bound) #f)
              (else (hash-set! seen key #t)
                    (let ((child (position-after-move pos (car moves))))
                      (pocket-moves pos (cdr moves) nodes (cons child next) (cons child found) (+ n 1) seen)))))))

;; The search that leaves the prefix alone first (last being the prefix's last cell); where it finds
;; nothing better, one over every move that ranks by value alone (last being #f).
(define (searched-move pos last)
  (let ((way (far-way pos maze-visited way-bound last)))
    (cond ((and way (not (eq? (car way) 'unsure))) (store-way! (car way) (cdr way)))
          ((and way (not last) (caddr (cdr way)) (>= (cadr (cdr way)) (position-value pos)))
           (store-way! (caddr (cdr way)) (cadddr (cdr way))))
          ((not last) (let ((pulls (pull-way pos))) (if pulls (store-moves! pos pulls) (fresh-move pos -1))))
          ((chain-gain pos) => (lambda (moves) (store-moves! pos moves)))
          ((gaining-move pos -1))
          (else (searched-move pos #f)))))

(define (hint)
  (let* ((pos (board-cells))
         (move (and (game-over) (board-hint-move pos))))
    (if move
        (hint-move-into-gap (car move) (cadr move) (gap-name (car move) (cadr move)))
        (hint-no-moves))))

;; Named by the card before it, unless that is the card moving in (a card shifted one cell on).
(define (gap-name from gap)
  (let ((before (and (not (= (grid-previous grid gap) from)) (get-top-card (grid-previous grid gap)))))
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
