;;; Ten Across: ten piles of five cards and two full free cells.  Any card moves, with every card
;;; above it, onto the next card up of its suit; only a king, with the cards above it, fills an empty
;;; pile.  A whole suit in order from the king at the bottom to the ace on top goes home as a unit.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played.

;;; Option (kept across deals): whether a free cell takes a card again once it has been emptied.
(define cells-reused? #t)

(define cells '(0 1))
(define foundations '(2 3 4 5))
(define tableau '(6 7 8 9 10 11 12 13 14 15))

(define (new-game)
  (initialize-playing-area)
  (set! cells (list (add-pile! 'reserve 0 0 'stacked) (add-pile! 'reserve 1 0 'stacked)))
  (set! foundations (add-piles! 4 'foundation 6 0 'stacked))
  (set! tableau (add-piles! 10 'tableau 0 1.25 'down))
  (packer-layout! foundations tableau cells)
  (rooted-piles! king tableau)
  (let ((deck (shuffle (make-deck))))
    (deal-round-robin! (list-head deck 50) tableau)
    (deal-round-robin! (list-tail deck 50) cells))
  (packer-update-score!)
  (list 10 4.65))

;; Any tableau card may be lifted with everything above it; a cell holds one card.
(define (pickable? pos slot cards)
  (or (memv slot cells) (memv slot tableau)))

;; Both cells start full, so an empty cell has been emptied once: without reuse it takes nothing.
(define (accepts? pos start cards end)
  (cond ((memv end foundations)
         (and (= (length cards) 13) (pile-empty? pos end) (run-ok? cards down-same-suit?)))
        ((memv end cells) (and cells-reused? (null? (cdr cards)) (pile-empty? pos end)))
        ((memv end tableau) (pile-takes? pos end (last cards) king down-same-suit?))
        (else #f)))

;; The moves worth trying at pos: onto each top card the one card that follows it, with the cards on
;; it; each king not yet at the bottom of a pile into the first empty pile; each top card into the
;; first empty cell; a pile topped by a whole suit home.
(define (candidates pos)
  (let ((empty-pile (find (lambda (id) (pile-empty? pos id)) tableau))
        (empty-cell (find (lambda (id) (pile-empty? pos id)) cells))
        (empty-home (find (lambda (id) (pile-empty? pos id)) foundations))
        (sources (append tableau cells)))
    (append (let ((places (where-cards-lie pos sources)))
              (append-map (lambda (to) (builds-onto pos to places)) tableau))
            (if empty-pile (append-map (lambda (from) (kings-out pos from empty-pile)) sources) '())
            (if empty-cell
                (map (lambda (from) (list from 1 empty-cell))
                     (filter (lambda (id) (not (pile-empty? pos id))) tableau))
                '())
            (if empty-home
                (map (lambda (from) (list from 13 empty-home))
                     (filter (lambda (id) (>= (length (pile-cards pos id)) 13)) tableau))
                '()))))

;; The move of the card one below the top card of pile to, wherever else it lies, or nothing; places
;; is where each card lies (where-cards-lie).
(define (builds-onto pos to places)
  (let ((top (pile-top pos to)))
    (if (and top (> (get-value top) ace))
        (let ((place (vector-ref places (+ (* 13 (get-suit top)) (get-value top) -1))))
          (if (and place (not (= (car place) to)))
              (list (list (car place) (+ 1 (cdr place)) to))
              '()))
        '())))

;; Where each card lies among the sources, as (slot . cards above it), indexed by 13 times its suit
;; plus its rank: one pass over the cards (each card lies in one place: one deck).
(define (where-cards-lie pos sources)
  (let ((places (make-vector 53 #f)))
    (for-each (lambda (id)
                (let loop ((cards (vector-ref pos id)) (n 0))
                  (if (pair? cards)
                      (let ((card (car cards)))
                        (vector-set! places (+ (* 13 (cadr card)) (car card)) (cons id n))
                        (loop (cdr cards) (+ n 1))))))
              sources)
    places))

;; Each king of pile from that does not lie at its bottom, with the cards on it, into the empty pile.
(define (kings-out pos from empty)
  (let ((cards (pile-cards pos from)))
    (filter (lambda (move) move)
            (map (lambda (card i) (and (= (get-value card) king) (or (memv from cells) (< (+ i 1) (length cards)))
                                       (list from (+ i 1) empty)))
                 cards (iota (length cards))))))

;; Hints: a suit home, a cell emptied, a low card laid bare, a king into an empty pile, other builds;
;; moves into the cells last.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (memv (car move) cells))
                     (lambda (move) (and (onto-card? pos move) (frees-low-card? pos move 3)))
                     (lambda (move) (and (memv (caddr move) tableau) (not (onto-card? pos move))))
                     (lambda (move) (onto-card? pos move)))))

(define (get-options)
  (list (list (G_ "Free cells may be reused") cells-reused?)))

(define (apply-options options)
  (set! cells-reused? (car (option-values options))))

(packer-candidates! candidates)
;; Every pile follows the same rules: the searches take piles that trade places for one position.
(packer-piles-alike!)
(register-packer new-game pickable? accepts? down-same-suit? ranks-beside hint-order
                 'get-options get-options 'apply-options apply-options)
;; Hint play follows a line that wins where a best-first search of this many positions finds one.
(set! packer-aim-budget 150)
