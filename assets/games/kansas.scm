;;; Kansas: four rows of one-card cells, each an unbroken line open at both ends; an end card goes to
;;; its foundation or just beyond an end of another row, one rank above or below the card there.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define rows '())    ; four lists of thirteen cell ids, left to right
(define cells '())   ; every cell id, row by row
(define first-cell 6)
(define row-length 13)
(define middle 6)    ; the index of cell 7, where an empty row starts again

(define (new-game)
  (initialize-playing-area)
  (set! ways (make-hash-table))
  (set! visited (make-hash-table))
  (set! plains-answer (cons #f (cons 0 #f)))
  (set! over-answer (cons #f #f))
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 9 0 'stacked))
  (set! rows (map (lambda (r) (add-piles! row-length 'tableau 0 (+ 1.25 (* 1.15 r)) 'stacked)) (iota 4)))
  (set! first-cell (car (car rows)))
  (set! cells (apply append rows))
  (let ((rest (fold (lambda (row deck) (deal-row! deck (list-head (cdr row) 11) 11)) (shuffle (make-deck)) rows)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 13 5.7))

(define (cell? slot) (and (>= slot first-cell) (< slot (+ first-cell (* 4 row-length)))))
(define (foundation? slot) (memv slot foundations))
(define (row-of cell) (list-ref rows (quotient (- cell first-cell) row-length)))
(define (index-of cell) (remainder (- cell first-cell) row-length))

;; The first and last occupied indexes of a row, as a pair, or #f for an empty row.
(define (row-span row)
  (let ((left (list-index (lambda (id) (not (empty-slot? id))) row)))
    (and left (cons left (- row-length 1 (list-index (lambda (id) (not (empty-slot? id))) (reverse row)))))))

(define (end-cell? cell)
  (let ((span (row-span (row-of cell))) (i (index-of cell)))
    (and span (or (= i (car span)) (= i (cdr span))))))

(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (or (= slot waste) (and (cell? slot) (end-cell? slot)))))

;; An empty cell takes a card just beyond an end of a row that holds neither this card's cell nor
;; fewer than one card, one rank above or below the end card; an empty row takes it in its middle cell.
(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((foundation? end) (foundation-accepts? end (car cards)))
             ((cell? end)
              (and (empty-slot? end)
                   (not (and (cell? start) (eq? (row-of start) (row-of end))))
                   (fits-row? (row-of end) (index-of end) (car cards))))
             (else #f))))

(define (fits-row? row i card)
  (let ((span (row-span row)))
    (cond ((not span) (= i middle))
          ((= i (- (car span) 1)) (one-apart? (get-top-card (list-ref row (car span))) card))
          ((= i (+ (cdr span) 1)) (one-apart? (get-top-card (list-ref row (cdr span))) card))
          (else #f))))
(define (one-apart? a b) (= (abs (- (get-value a) (get-value b))) 1))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (turn-onto-waste! stock waste 1)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;;; Hints.  Each row has a wanted card: one due home, else its lowest; the hints dig towards it from
;;; its nearer end, and never put a card where it lies further from its own row's wanted card, so the
;;; total distance shrinks and no position comes back.

(define (due? card) (goes-home? card foundations droppable))

;; The end cells of every row: (cell side) with side 'left or 'right, a lone card once.
(define (end-cells)
  (append-map (lambda (row)
                (let ((span (row-span row)))
                  (cond ((not span) '())
                        ((= (car span) (cdr span)) (list (list (list-ref row (car span)) 'left)))
                        (else (list (list (list-ref row (car span)) 'left) (list (list-ref row (cdr span)) 'right))))))
              rows))

;; The empty cells a card could go to, just beyond the ends of the other rows or in an empty row.
(define (landing-cells from)
  (append-map (lambda (row)
                (if (and (cell? from) (eq? row (row-of from)))
                    '()
                    (let ((span (row-span row)))
                      (cond ((not span) (list (list-ref row middle)))
                            (else (append (if (> (car span) 0) (list (list-ref row (- (car span) 1))) '())
                                          (if (< (cdr span) (- row-length 1))
                                              (list (list-ref row (+ (cdr span) 1)))
                                              '())))))))
              rows))

(define (first-landing from card ok?)
  (find (lambda (cell) (and (droppable from (list card) cell) (ok? cell))) (landing-cells from)))

;; How far a row's wanted card lies from the left and the right end: (left . right), or #f.
(define (wanted-distances row)
  (let ((span (row-span row)))
    (and span
         (let* ((cards (map get-top-card (list-tail (list-head row (+ (cdr span) 1)) (car span))))
                (i (wanted-index cards)))
           (cons i (- (length cards) 1 i))))))
(define (wanted-index cards)
  (let ((due (list-index due? cards)))
    (or due
        (let ((low (fold min 14 (map get-value cards))))
          (list-index (lambda (card) (= (get-value card) low)) cards)))))

;; A card put beyond the end of a row leaves its wanted card no further from the nearer end: it becomes
;; the wanted card itself, or the other end is at least as near.
(define (keeps-row-near? cell card)
  (let* ((row (row-of cell)) (d (wanted-distances row)))
    (or (not d)
        (becomes-wanted? row card)
        (if (< (index-of cell) (car (row-span row))) (<= (cdr d) (car d)) (<= (car d) (cdr d))))))
(define (becomes-wanted? row card)
  (let ((cards (filter (lambda (c) c) (map get-top-card row))))
    (if (find due? cards)
        #f
        (or (due? card) (< (get-value card) (fold min 14 (map get-value cards)))))))

(define (digs? cell side)
  (let ((d (wanted-distances (row-of cell))))
    (and d
         (if (eq? side 'left)
             (and (> (car d) 0) (<= (car d) (cdr d)))
             (and (> (cdr d) 0) (<= (cdr d) (car d)))))))

;;; Ways to progress, searched on copies of the plains: a vector of the four rows, each #f when empty
;;; or (left-index card ...) with the cards as numbers rank * 4 + suit, and the waste's cards last.  A
;;; move is (from 1 to) in slot ids, as the hints give it.  Breadth first over at most plains-budget
;;; positions for the nearest where a card can go home or the waste card can be played: the moves on
;;; the way open the row ends those cards need.  -> the moves of the way, 'lost when there is none,
;;; 'unsure when the budget ran out first.
(define plains-budget 300)
(define over-budget 40)

(define (card-code card) (+ (* 4 (get-value card)) (get-suit card)))
(define (code-rank code) (quotient code 4))
(define (board-plains)
  (list->vector
   (append (map (lambda (row)
                  (let ((span (row-span row)))
                    (and span (cons (car span)
                                    (map (lambda (id) (card-code (get-top-card id)))
                                         (list-tail (list-head row (+ (cdr span) 1)) (car span)))))))
                rows)
           (list (map card-code (get-cards waste))))))
(define (wanted-codes)
  (map (lambda (suit) (+ (* 4 (+ 1 (home-count foundations suit))) suit)) (list club diamond heart spade)))
(define (cell-id r i) (+ first-cell (* r row-length) i))

;; The cards that may move at a position: (code from r side), r #f for the waste, side 'left or 'right.
(define (plains-sources plains)
  (let loop ((r 0) (found (let ((w (vector-ref plains 4))) (if (pair? w) (list (list (car w) waste #f #f)) '()))))
    (if (= r 4)
        found
        (let ((row (vector-ref plains r)))
          (loop (+ r 1)
                (cond ((not row) found)
                      ((null? (cddr row)) (cons (list (cadr row) (cell-id r (car row)) r 'left) found))
                      (else (let ((right (+ (car row) (length (cdr row)) -1)))
                              (cons (list (cadr row) (cell-id r (car row)) r 'left)
                                    (cons (list (last (cdr row)) (cell-id r right) r 'right) found))))))))))
;; Where a card may land on other rows than r: (to-cell r2 side), side 'left, 'right or 'middle.
(define (plains-landings plains code r)
  (let loop ((r2 0) (found '()))
    (if (= r2 4)
        found
        (let ((row (vector-ref plains r2)))
          (loop (+ r2 1)
                (cond ((eqv? r2 r) found)
                      ((not row) (cons (list (cell-id r2 middle) r2 'middle) found))
                      (else
                       (let* ((left (car row)) (right (+ left (length (cdr row)) -1))
                              (found (if (and (> left 0) (= 1 (abs (- (code-rank (cadr row)) (code-rank code)))))
                                         (cons (list (cell-id r2 (- left 1)) r2 'left) found)
                                         found)))
                         (if (and (< right (- row-length 1)) (= 1 (abs (- (code-rank (last (cdr row))) (code-rank code)))))
                             (cons (list (cell-id r2 (+ right 1)) r2 'right) found)
                             found)))))))))
;; The plains after a source's card left it and, unless side2 is #f, landed on row r2.
(define (plains-after plains source r2 side2)
  (let ((next (list->vector (vector->list plains)))
        (code (car source)) (r (caddr source)))
    (if r
        (let ((row (vector-ref plains r)))
          (vector-set! next r (cond ((null? (cddr row)) #f)
                                    ((eq? (cadddr source) 'left) (cons (+ (car row) 1) (cddr row)))
                                    (else (cons (car row) (list-head (cdr row) (- (length (cdr row)) 1)))))))
        (vector-set! next 4 (cdr (vector-ref plains 4))))
    (if side2
        (let ((row (vector-ref plains r2)))
          (vector-set! next r2 (case side2
                                 ((middle) (list middle code))
                                 ((left) (cons (- (car row) 1) (cons code (cdr row))))
                                 (else (cons (car row) (append (cdr row) (list code))))))))
    next))

(define (search-plains plains wanted avoid budget)
  (let ((seen (make-hash-table)))
    (hash-set! seen plains #t)
    (plains-level (list (cons plains '())) '() seen avoid wanted budget)))
;; level: the nodes (plains . moves made, last first) to expand; later: the next level, last first.
(define (plains-level level later seen avoid wanted budget)
  (cond ((null? level)
         (if (null? later) 'lost (plains-level (reverse later) '() seen avoid wanted budget)))
        ((<= budget 0) 'unsure)
        (else
         (let* ((plains (car (car level)))
                (made (cdr (car level)))
                (found (plains-expand plains made (plains-sources plains) later seen avoid wanted)))
           (if (eq? (car found) 'way)
               (reverse (cdr found))
               (plains-level (cdr level) (cdr found) seen avoid wanted (- budget 1)))))))
;; -> ('way . moves, last first) when a move makes progress, else ('later . the next level so far).
(define (plains-expand plains made sources later seen avoid wanted)
  (if (null? sources)
      (cons 'later later)
      (let ((source (car sources)))
        (if (memv (car source) wanted)
            (cons 'way (cons (list (cadr source) 1 (home-for (car source))) made))
            (let land ((landings (plains-landings plains (car source) (caddr source))) (later later))
              (cond ((null? landings) (plains-expand plains made (cdr sources) later seen avoid wanted))
                    ((not (caddr source))
                     (cons 'way (cons (list waste 1 (car (car landings))) made)))
                    (else
                     (let* ((landing (car landings))
                            (next (plains-after plains source (cadr landing) (caddr landing))))
                       (if (or (hash-ref seen next #f) (and avoid (hash-ref avoid next #f)))
                           (land (cdr landings) later)
                           (begin (hash-set! seen next #t)
                                  (land (cdr landings)
                                        (cons (cons next (cons (list (cadr source) 1 (car landing)) made))
                                              later))))))))))))
(define (home-for code)
  (let ((card (make-visible-card (code-rank code) (remainder code 4))))
    (find (lambda (f) (foundation-accepts? f card)) foundations)))

;; A way that passes no position the hints have been asked about before in this deal, so that the
;; hints never come back to a position.  Where there is none, the search through every position
;; decides: no way at all proves the game lost, otherwise it is unsure and the game goes on.
(define (search-avoiding plains budget)
  (let ((found (search-plains plains (wanted-codes) visited budget)))
    (cond ((pair? found) found)
          ((eq? (search-plains plains (wanted-codes) #f budget) 'lost) 'lost)
          (else 'unsure))))

;; The search's answer for the board, kept for the position (and the stock) it was made on with the
;; budget it had, as game-over after a move and the hint that follows ask the same (game-over searches
;; over-budget positions, the hint plains-budget where that was unsure); a way found is remembered for every
;; position along it, so its hints follow it to its end and never come back to a position.  Derived
;; from the board: undo needs no copy of them.
(define plains-answer (cons #f (cons 0 #f)))
(define ways (make-hash-table))
(define visited (make-hash-table))
(define (kept-way plains)
  (let ((way (hash-ref ways plains #f)))
    (and way (not (hash-ref visited (board-plains-after plains (car way)) #f)) way)))
(define (board-search budget)
  (let* ((plains (board-plains))
         (key (cons (slot-length stock) plains)))
    (if (and (equal? key (car plains-answer))
             (or (>= (cadr plains-answer) budget) (not (eq? (cddr plains-answer) 'unsure))))
        (cddr plains-answer)
        (let ((found (or (kept-way plains) (search-avoiding plains budget))))
          (hash-set! visited plains #t)
          (if (pair? found) (remember-way! plains found))
          (set! plains-answer (cons key (cons budget found)))
          found))))
(define (remember-way! plains moves)
  (if (pair? (cdr moves))
      (begin (hash-set! ways plains moves)
             (remember-way! (board-plains-after plains (car moves)) (cdr moves)))))
;; The plains after a move between cells, as the search made it.
(define (board-plains-after plains move)
  (let* ((source (find (lambda (s) (= (cadr s) (car move))) (plains-sources plains)))
         (landing (find (lambda (l) (= (car l) (caddr move))) (plains-landings plains (car source) (caddr source)))))
    (plains-after plains source (cadr landing) (caddr landing))))
(define (searched-move budget)
  (let ((found (board-search budget))) (and (pair? found) (car found))))

;; -> (from 1 to) in the entry's order: a card home; the first move of the shortest way to a card home
;; or the waste card into play (an end card whose neighbour can then go up, or a card moved to open a
;; row end for one that can); an end card that brings its row's wanted card nearer.
(define (next-move)
  (let ((ends (end-cells)))
    (or (find-move (cons waste (map car ends)) foundations button-pressed droppable)
        (searched-move plains-budget)
        (end-move (filter (lambda (end) (digs? (car end) (cadr end))) ends) #f))))

;; The first end card of ends that has a landing; ok? filters landings, #f meaning keeps-row-near?.
(define (end-move ends ok?)
  (and (pair? ends)
       (let* ((cell (car (car ends)))
              (card (get-top-card cell))
              (to (first-landing cell card (lambda (target)
                                             (and ((or ok? (lambda (target) (keeps-row-near? target card))) target)
                                                  (unvisited-move? (list cell 1 target)))))))
         (if to (list cell 1 to) (end-move (cdr ends) ok?)))))

;; Whether a move between cells leads to a position the hints have not been asked about.
(define (unvisited-move? move)
  (not (hash-ref visited (board-plains-after (board-plains) move) #f)))

(define (stock-useful?) (not (empty-slot? stock)))

;; While the search is unsure the game goes on, and the hint moves an end card to a position the
;; search has not been asked about before in this deal (a memory outside undo).
(define (fresh-move)
  (let ((plains (board-plains))) (first-fresh plains (plains-moves plains))))
;; Every move of an end card onto another row.
(define (plains-moves plains)
  (append-map (lambda (source)
                (map (lambda (landing) (list (cadr source) 1 (car landing)))
                     (plains-landings plains (car source) (caddr source))))
              (filter caddr (plains-sources plains))))
(define (first-fresh plains moves)
  (find (lambda (move) (not (hash-ref visited (board-plains-after plains move) #f))) moves))

;; Where every move leads back to a position the hints have been asked about, they have nowhere new
;; to go and the game ends.  The verdict is kept for the position: the hint asks it again where its own
;; search, further than game-over's, proves the game lost while game-over went on, and must then still
;; name a move.
(define over-answer (cons #f #f))
(define (game-over)
  (let ((key (cons (slot-length stock) (board-plains))))
    (if (equal? key (car over-answer))
        (cdr over-answer)
        (let ((going (goes-on?)))
          (set! over-answer (cons key going))
          going))))
(define (goes-on?)
  (and (not (won?))
       (or (stock-useful?)
           (find-move (cons waste (map car (end-cells))) foundations button-pressed droppable)
           (end-move (filter (lambda (end) (digs? (car end) (cadr end))) (end-cells)) #f)
           (searched-move over-budget)
           (and (eq? (board-search over-budget) 'unsure) (or (fresh-move) (searched-move plains-budget))))
       #t))

(define (hint)
  (let ((move (next-move)))
    (cond (move (hint-for-move move))
          ((stock-useful?) (hint-click stock (G_ "Turn the next card of the stock.")))
          ((and (eq? (board-search plains-budget) 'unsure) (fresh-move)) (hint-for-move (fresh-move)))
          ((and (game-over) (or (fresh-move) (first-plains-move))) => hint-for-move)
          (else (hint-no-moves)))))
(define (first-plains-move) (let ((moves (plains-moves (board-plains)))) (and (pair? moves) (car moves))))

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
