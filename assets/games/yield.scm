;;; Yield: the whole deck face up on nine piles built down in alternating colours.  A top card lying on
;;; a higher card may give way to it: it goes to the bottom of its own pile.

(define foundations '(0 1 2 3))
(define tableau '(4 5 6 7 8 9 10 11 12))

(define (new-game)
  (initialize-playing-area)
  (set! foundations (map (lambda (x) (add-pile! 'foundation x 0 'stacked)) '(2.5 3.5 4.5 5.5)))
  (set! tableau (add-piles! 9 'tableau 0 1.25 'down))
  (deal-rows-face-up! (shuffle (make-deck)) tableau)
  (list 9 4.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

;; Whether slot id at pos (#f: the board) takes the run: a foundation one card up in suit from the
;; ace, a pile onto its top card in alternating colours or, empty, any run.
(define (takes? pos end cards)
  (cond ((foundation? end) (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((tableau? end) (pile-takes? pos end (last cards) #f down-alt-color?))
        (else #f)))

(define (button-pressed slot cards)
  (and (tableau? slot) (run-ok? cards down-alt-color?)))

(define (droppable start cards end)
  (and (not (= start end)) (takes? #f end cards)))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (set-score! (cards-in foundations))
              #t)))

;;; Giving way: a top card lying on a higher card goes to the bottom of its pile.  A lone card has
;;; nothing beneath it, and a king nothing higher.

(define (gives-way? cards)
  (and (pair? cards) (pair? (cdr cards)) (> (get-value (cadr cards)) (get-value (car cards)))))
(define (given-way cards) (append (cdr cards) (list (car cards))))

(define (button-clicked slot)
  (and (tableau? slot) (gives-way? (get-cards slot))
       (begin (set-cards! slot (given-way (get-cards slot))) #t)))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;;; The look ahead.  A position is the slots' cards by id followed by the pile that last gave way
;;; (#f if none).  Giving way on one pile and moves that do not touch it can be made in either order,
;;; so after a pile gave way only moves that touch that pile are tried: every way to progress has an
;;; equally short one of that shape, and the search is spared trying every mix of piles giving way.
(define (pending pos) (vector-ref pos (- (vector-length pos) 1)))
(define (look-ahead-position) (list->vector (append (map get-cards (iota SLOT-COUNT)) (list #f))))

(define (give-way-move? move) (eq? (car move) 'give))

;; Every move at pos: a top card home, a run onto a pile whose top card it follows or into the first
;; empty pile (not a whole pile, which would change nothing), a pile giving way.
(define (moves-at pos)
  (let ((last-gave (pending pos))
        (places (card-places pos tableau down-alt-color?))
        (empty (find (lambda (pile) (pile-empty? pos pile)) tableau)))
    (filter (lambda (move) (or (not last-gave) (touches? move last-gave)))
            (append (append-map (lambda (pile) (home-moves pos pile)) tableau)
                    (append-map (lambda (pile) (moves-onto-pile pos places pile down-alt-color?)) tableau)
                    (if empty (moves-into-empty pos places empty) '())
                    (append-map (lambda (pile) (if (gives-way? (pile-cards pos pile)) (list (list 'give pile)) '()))
                                tableau)))))
(define (touches? move pile)
  (if (give-way-move? move) (= (cadr move) pile) (or (= (car move) pile) (= (caddr move) pile))))

(define (home-moves pos pile)
  (let* ((card (pile-top pos pile))
         (home (and card (find (lambda (f) (takes? pos f (list card))) foundations))))
    (if home (list (list pile 1 home)) '())))

;; Each run that leaves a card behind, into the empty pile.
(define (moves-into-empty pos places empty)
  (filter (lambda (move) (< (cadr move) (length (pile-cards pos (car move)))))
          (map (lambda (place) (list (car place) (cdr place) empty))
               (filter pair? (vector->list places)))))

(define (after pos move)
  (let ((next (if (give-way-move? move)
                  (let ((copy (list->vector (vector->list pos))))
                    (vector-set! copy (cadr move) (given-way (vector-ref pos (cadr move))))
                    copy)
                  (position-after pos move))))
    (vector-set! next (- (vector-length next) 1) (and (give-way-move? move) (cadr move)))
    next))

(define (home-move? pos move) (and (not (give-way-move? move)) (foundation? (caddr move))))
(define (empties-move? pos move)
  (and (not (give-way-move? move)) (not (foundation? (caddr move)))
       (= (cadr move) (length (pile-cards pos (car move))))))
;; The builds onto a card come before the others, and giving way last.
(define (builds-onto-card? pos move) (and (not (give-way-move? move)) (pair? (pile-cards pos (caddr move)))))

;; A pile giving way lays bare a card some foundation takes.
(define (gives-way-home? pos move)
  (and (give-way-move? move)
       (let ((card (cadr (pile-cards pos (cadr move)))))
         (find (lambda (f) (takes? pos f (list card))) foundations))))

(define search-budget 400)

;; -> the move the hint names, or #f when no progress is left: a card home; a giving way that lays bare
;; a card due home; else the first move of a shortest way to a card home, failing that to one more empty
;; pile (runs that empty a pile tried first, then builds, then giving way), or while the search cannot
;; tell, a build onto a card or a giving way that leads to a later position in a fixed order (never
;; into an empty pile, which a later hint would empty again).
(define (next-move) (find-next-move home-move?))

;; As next-move, with progress? telling the moves that end the search at once.
(define (find-next-move progress?)
  (let* ((pos (look-ahead-position))
         (moves (moves-at pos)))
    (or (find (lambda (move) (home-move? pos move)) moves)
        (find (lambda (move) (gives-way-home? pos move)) moves)
        (let ((found (progress-search pos (order-moves moves (list (lambda (move) (empties-move? pos move))
                                                                (lambda (move) (builds-onto-card? pos move))))
                                      moves-at after progress? tableau search-budget)))
          (cond ((pair? found) found)
                ((eq? found 'lost) #f)
                (else (climbing pos moves)))))))

(define (climbing pos moves)
  (let ((here (format #f "~s" pos)))
    (find (lambda (move) (and (or (give-way-move? move) (builds-onto-card? pos move))
                              (string<? here (format #f "~s" (after pos move)))))
          moves)))

;; The game goes on exactly while the hint names a move.  The hint's search goes on past a pile
;; emptied, looking for a card home first; game-over need not, and stops at the first move that empties
;; a pile beyond the empty piles there were, which the hint's search also notes on its way.
(define START-EMPTY 0)
(define (home-or-emptying? pos move)
  (or (home-move? pos move)
      (and (empties-move? pos move) (>= (count-empty pos tableau -1 -1) START-EMPTY))))
(define (game-over)
  (and (not (won?))
       (begin (set! START-EMPTY (count-empty #f tableau -1 -1))
              (find-next-move home-or-emptying?))
       #t))

(define (hint)
  (let ((move (next-move)))
    (cond ((not move) (hint-no-moves))
          ((give-way-move? move)
           (hint-click (cadr move)
                       (string-append (G_ "Let ") (get-name (get-top-card (cadr move)))
                                      (G_ " give way to the card beneath it."))))
          (else (hint-for-move move)))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
