;;; Poker Squares: twenty-five cards, turned one at a time, each placed in a free cell of a five by five
;;; grid for good.  Every row and column then scores as a poker hand; the game is won when the full grid
;;; reaches the winning score of the points table chosen.

;;; Option (kept across deals): the American points table, or else the English one.
(define american? #t)

;; Points of a hand by its kind: nothing, one pair, two pairs, three of a kind, straight, flush, full
;; house, four of a kind, straight flush, royal flush.
(define american-points (vector 0 2 5 10 15 20 25 50 75 100))
(define english-points (vector 0 1 3 6 12 5 10 16 30 30))
(define (points-table) (if american? american-points english-points))
(define (winning-score) (if american? 200 70))

(define stock 0)
(define waste 1)
(define grid '())

(define cells-to-fill 25)

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 0 1.25 'stacked))
  (set! grid (add-grid! 'tableau 2 0 5 5 1))
  (set-cards! stock (shuffle (make-deck)))
  (turn-card! stock waste)
  (set-statusbar-message (string-append (G_ "Points needed to win: ") (number->string (winning-score))))
  (update-score!)
  (list 7 5))

;;; Hands.  A line of the grid scores by the cards it holds; straights and flushes need all five.

(define (hand-kind cards)
  (let* ((ranks (sort (map get-value cards) <))
         (counts (sort (rank-counts ranks) >))
         (flush (and (= (length cards) 5) (every (lambda (c) (same-suit? c (car cards))) cards)))
         (straight (and (= (length cards) 5) (= (car counts) 1)
                        (or (= (- (last ranks) (car ranks)) 4) (equal? ranks '(1 10 11 12 13))))))
    (cond ((and straight flush (= (car ranks) ace) (= (cadr ranks) 10)) 9)
          ((and straight flush) 8)
          ((= (car counts) 4) 7)
          ((equal? counts '(3 2)) 6)
          (flush 5)
          (straight 4)
          ((= (car counts) 3) 3)
          ((and (= (car counts) 2) (pair? (cdr counts)) (= (cadr counts) 2)) 2)
          ((= (car counts) 2) 1)
          (else 0))))

;; How many times each rank occurs, for ranks sorted.
(define (rank-counts ranks)
  (cond ((null? ranks) '(0))
        (else (count-runs (cdr ranks) (car ranks) 1 '()))))
(define (count-runs ranks rank n acc)
  (cond ((null? ranks) (cons n acc))
        ((= (car ranks) rank) (count-runs (cdr ranks) rank (+ n 1) acc))
        (else (count-runs (cdr ranks) (car ranks) 1 (cons n acc)))))

(define (lines)
  (append (map (lambda (r) (grid-row-cells grid 5 r)) (iota 5))
          (map (lambda (c) (grid-column-cells grid 5 c)) (iota 5))))

(define (line-points cells) (vector-ref (points-table) (hand-kind (cards-of-cells cells))))
(define (points) (sum (map line-points (lines))))
(define (update-score!) (set-score! (points)))

;;; Play: the turned card into any free cell; the next card turns at once until the grid is full.

(define (placed) (count-if (lambda (id) (not (empty-slot? id))) grid))

(define (button-pressed slot cards) (and (= slot waste) (null? (cdr cards))))

(define (droppable start cards end)
  (and (= start waste) (grid-position grid end) (empty-slot? end)))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (if (< (placed) cells-to-fill) (turn-card! stock waste))
              (update-score!)
              #t)))

(define (game-over) (not (empty-slot? waste)))
(define (winning-game) (and (= (placed) cells-to-fill) (>= (points) (winning-score))))

;;; Hint: the free cell where the card best joins its row by rank and its column by suit or sequence.

(define (hint)
  (let ((card (get-top-card waste)))
    (if card
        (let ((cell (best-cell card (empty-slots grid))))
          (hint-move-to waste cell
                        (string-append (G_ "the cell in row ") (number->string (+ (grid-row grid 5 cell) 1))
                                       (G_ ", column ") (number->string (+ (grid-column grid 5 cell) 1)))))
        (hint-no-moves))))

(define (best-cell card cells)
  (fold (lambda (id best) (if (> (cell-value card id) (cell-value card best)) id best)) (car cells) (cdr cells)))

(define (cell-value card id)
  (+ (row-value card (cards-of-cells (grid-row-cells grid 5 (grid-row grid 5 id))))
     (column-value card (cards-of-cells (grid-column-cells grid 5 (grid-column grid 5 id))))))

;; Cards of its rank make pairs and more; another rank in a row that already has cards spoils it a little.
(define (row-value card cards)
  (let ((same (count-if (lambda (c) (= (get-value c) (get-value card))) cards)))
    (if (> same 0) (* 10 same) (- 1 (length cards)))))

;; A column kept to one suit heads for a flush, one of close ranks for a straight.
(define (column-value card cards)
  (+ (cond ((null? cards) 2)
           ((every (lambda (c) (same-suit? c card)) cards) (* 4 (length cards)))
           ((every (lambda (c) (same-suit? c (car cards))) cards) -3)
           (else 0))
     (if (and (pair? cards) (close-ranks? (map get-value (cons card cards)))) (* 2 (length cards)) 0)))

;; Different ranks within a straight's reach, the ace counted low or high.
(define (close-ranks? ranks)
  (let ((low (sort ranks <))
        (high (sort (map (lambda (r) (if (= r ace) ace-high r)) ranks) <)))
    (and (= (length (rank-counts low)) (length ranks))
         (or (<= (- (last low) (car low)) 4) (<= (- (last high) (car high)) 4)))))

;;; Options.

(define (get-options)
  (radio-options (list (G_ "American points") (G_ "English points")) (if american? 0 1)))

(define (apply-options options)
  (set! american? (= (chosen-option options) 0)))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'get-options get-options
  'apply-options apply-options
  'droppable droppable)
