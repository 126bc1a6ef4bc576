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

(define (neighbour-due? cell side)
  (let* ((row (row-of cell)) (i (index-of cell)) (j (if (eq? side 'left) (+ i 1) (- i 1))))
    (and (>= j 0) (< j row-length)
         (let ((card (get-top-card (list-ref row j)))) (and card (due? card))))))

(define (digs? cell side)
  (let ((d (wanted-distances (row-of cell))))
    (and d
         (if (eq? side 'left)
             (and (> (car d) 0) (<= (car d) (cdr d)))
             (and (> (cdr d) 0) (<= (cdr d) (car d)))))))

;; -> (from 1 to) in the entry's order: a card home; an end card whose neighbour can then go home; an end
;; card that brings its row's wanted card nearer; the waste card onto a row.
(define (next-move)
  (let ((ends (end-cells)))
    (or (find-move (cons waste (map car ends)) foundations button-pressed droppable)
        (end-move (filter (lambda (end) (neighbour-due? (car end) (cadr end))) ends) (lambda (cell) #t))
        (end-move (filter (lambda (end) (digs? (car end) (cadr end))) ends) #f)
        (let ((card (get-top-card waste)))
          (and card (let ((to (first-landing waste card (lambda (cell) #t)))) (and to (list waste 1 to))))))))

;; The first end card of ends that has a landing; ok? filters landings, #f meaning keeps-row-near?.
(define (end-move ends ok?)
  (and (pair? ends)
       (let* ((cell (car (car ends)))
              (card (get-top-card cell))
              (to (first-landing cell card (or ok? (lambda (target) (keeps-row-near? target card))))))
         (if to (list cell 1 to) (end-move (cdr ends) ok?)))))

(define (stock-useful?) (not (empty-slot? stock)))

(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move))))

(define (hint)
  (builder-hint (next-move) stock stock-useful? (G_ "Turn the next card of the stock.")))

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
