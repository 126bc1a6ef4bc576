;;; FreeCell: the whole deck dealt face up to eight piles built down in alternating colours, four free
;;; cells that hold one card each, and four foundations built up in suit from the ace.
;;;
;;; Base of bakers-game: the building rule is a parameter read when the procedures run, so a variant
;;; loads this script, redefines what differs and calls register-game again.
;;; Hints: first a line that wins, found by the packers' best-first search and followed to its end
;;; (api.scm, packer-winning-move); failing one, the finders below and the look ahead.
;;; Game over: the packers' cheap answers and short look ahead (api.scm); while the searches cannot
;;; tell whether progress is left, the game goes on and the hint names a move to a position not yet
;;; played, heading for the most promising position the search reached, and none into a pocket whose
;;; only way on leads back.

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
  (packer-layout! foundations tableau cells)
  (list 8 4.65))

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
  (and (droppable start cards end) (place-and-score! cards end foundations)))

;; A double click sends the top card of a pile or a cell to its foundation.
(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

;;; The end of the game and the hints.  Progress is a card sent home, or a free cell or a pile emptied
;;; onto a card.  The hint names the first move one of the finders in hint-steps finds: a safe move
;;; home; a move that digs out an ace or a two; any move home; a pile emptied onto a card, or a run or
;;; a cell's card built onto a card it follows from a card it did not follow, on a pile that hides no
;;; card the foundations need next; a move that digs out another card that can go home; such a build
;;; on the other piles; a move that opens progress otherwise.  game-over ends the game
;;; exactly when the hint has nothing to name.  A card goes to a free cell or an empty pile only on the
;;; way to progress, so the hints never walk it back.

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; The packers' cheap answers and short look ahead first (packer-goes-on?): the hint does the rest.
(define (game-over)
  (and (not (won?))
       (let ((pos (board-position)))
         (if (and hint-at (equal? pos hint-at))
             hint-answer
             (or (packer-goes-on? pos) (packer-over-move (lambda (pos) (hint-move-now)) pos))))))

(define (hint)
  (let ((move (hint-move-now)))
    (if move (hint-for-move move) (hint-no-moves))))

;; A line that wins comes first: once the best-first search finds one, hint play follows it to the win.
;; The finders below look two moves ahead at most; where they find nothing, the open packers' look
;; ahead (api.scm) settles whether progress is left.  Once either names a move it keeps the lead while
;; hint play follows its way, so the finders never cut across that way.  The finders' moves join the
;; packers' trail of positions passed through too, and a finder's move back onto the trail is left to
;; the look ahead, which avoids the trail: hint play never comes back to a position.  game-over and the
;; hint after it share one analysis.
(define packer-leads #f)

(define (hint-move-now)
  (let ((pos (board-position)))
    (if (and hint-at (equal? pos hint-at))
        hint-answer
        (let ((following (and hint-next (equal? pos hint-next))))
          (if (and following packer-leads)
              (packer-hint-move pos)
              (begin
                (if (not following) (forget-hints!))
                (let ((won (packer-winning-move pos)))
                  (if won
                      (begin (set! packer-leads #t) (follow-move! pos won (cdr search-way)))
                      (let ((move (first-move hint-steps)))
                        (set! packer-leads (not (and move (not (on-trail? (position-after pos move))))))
                        (if packer-leads (packer-hint-move pos) (follow-move! pos move '())))))))))))

(define (on-trail? pos) (hash-ref hint-trail (packer-key pos) #f))

(define (follow-move! pos move way)
  (hash-set! hint-trail (packer-key pos) #t)
  (set! hint-at pos)
  (set! hint-answer move)
  (set! hint-next (position-after pos move))
  (set! hint-way way)
  move)

;;; The rules over positions, for the look ahead.
(define (pickable? pos slot cards)
  (cond ((memv slot cells) #t)
        ((memv slot tableau) (and (run-ok? cards tableau-link?) (run-fits? pos cards cells tableau slot -1)))
        (else #f)))

(define (accepts? pos start cards end)
  (cond ((memv end foundations) (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((memv end cells) (and (null? (cdr cards)) (pile-empty? pos end)))
        ((memv end tableau) (and (pile-takes? pos end (last cards) #f tableau-link?)
                                 (run-fits? pos cards cells tableau start end)))
        (else #f)))

(define (packer-order pos moves) (cells-last-order pos moves tableau cells))

(define hint-steps
  (list (lambda () (find-move (append cells tableau) foundations safe-pickable? droppable))
        (lambda () (dig-move 2))
        (lambda () (find-move (append cells tableau) foundations top-card-only? droppable))
        (lambda () (find-move tableau (clear-piles) whole-pile? droppable))
        (lambda () (find-move (append cells tableau) (clear-piles) constructive? droppable))
        (lambda () (dig-move king))
        (lambda () (find-move tableau (occupied-slots tableau) whole-pile? droppable))
        (lambda () (find-move (append cells tableau) (occupied-slots tableau) constructive? droppable))
        (lambda () (opening-move))))

;; The piles with cards that hold no card the foundations need next under their top: building on the
;; others would bury that card deeper (and undo the dig that is taking it out).
(define (clear-piles)
  (remove-if (lambda (slot) (or (empty-slot? slot) (buries-needed-card? (get-cards slot)))) tableau))

(define (buries-needed-card? cards)
  (and (pair? cards) (find next-for-foundation? (cdr cards))))

(define (next-for-foundation? card)
  (= (get-value card) (+ 1 (home-rank (get-suit card)))))

;; The rank of the highest card of the suit on the foundations, 0 for none.
(define (home-rank suit)
  (fold max 0 (map (lambda (f) (let ((top (get-top-card f))) (if (and top (= (get-suit top) suit)) (get-value top) 0)))
                   foundations)))

(define (top-card-only? slot cards) (and (null? (cdr cards)) (button-pressed slot cards)))

;; Safe to play home: no card of the other colour one rank lower still needs it to build on.
(define (safe-pickable? slot cards)
  (and (top-card-only? slot cards) (safe-to-send-home? (car cards))))

(define (safe-to-send-home? card)
  (<= (get-value card) (max 2 (+ 1 (lowest-foundation-of-other-colour card)))))

(define (lowest-foundation-of-other-colour card)
  (fold min 13 (map foundation-rank (filter (lambda (f) (foundation-of-other-colour? f card)) foundations))))
(define (foundation-of-other-colour? f card)
  (let ((top (get-top-card f))) (or (not top) (not (same-color? top card)))))
(define (foundation-rank f) (let ((top (get-top-card f))) (if top (get-value top) 0)))

;; A build that does not take a run off a card it already follows (which would only shuffle cards).
(define (constructive? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards)))
         (not (and below (tableau-link? below (last cards)))))))

;;; Digging out a card that could go home, up to a rank.  The cards above it fall into runs, each
;;; lying on a card it does not follow; the runs come off one at a time from the top, each onto a card
;;; it follows, else into an empty pile, else card by card into free cells, the table changing as they
;;; land.  The hint names the first move for the card with the fewest cards above it that can be dug out
;;; so; every move leaves it fewer, until it goes home, and no build it prefers goes onto that pile.

(define (dig-move max-rank)
  (let ((piles (table-cards tableau)))
    (dig-first (sort (remove-if not (map (lambda (suit) (buried-card piles suit max-rank)) (list club diamond heart spade)))
                     (lambda (a b) (< (cadr a) (cadr b))))
               piles)))

;; Where the next card of the suit for its foundation lies under other cards: (pile depth), or #f.
(define (buried-card piles suit max-rank)
  (let ((rank (+ 1 (home-rank suit))))
    (and (<= rank max-rank)
         (let ((p (list-index (lambda (cards) (find (lambda (card) (and (= (get-value card) rank) (= (get-suit card) suit))) cards))
                              piles)))
           (and p
                (let ((depth (list-index (lambda (card) (and (= (get-value card) rank) (= (get-suit card) suit)))
                                         (list-ref piles p))))
                  (and (> depth 0) (list p depth))))))))

(define (dig-first buried piles)
  (and (pair? buried)
       (or (dig-plan (car (car buried)) (cadr (car buried)) piles)
           (dig-first (cdr buried) piles))))

;; The first move of the way to dig out the card under the top depth cards of pile p, or #f.
(define (dig-plan p depth piles)
  (let ((first (place-runs (model-runs (list-head (list-ref piles p) depth)) p (map first-card piles)
                           (length (empty-slots cells)) #f)))
    (and first
         (list (list-ref tableau p)
               (car first)
               (if (eq? (cadr first) 'cell) (car (empty-slots cells)) (list-ref tableau (cadr first)))))))

(define (model-runs cards)
  (if (null? cards)
      '()
      (let ((n (run-length cards tableau-link?)))
        (cons (list-head cards n) (model-runs (list-tail cards n))))))

;; Places the runs as the dig does; -> (count target) for the first move, or #f when a run finds no place.
(define (place-runs runs p tops free first)
  (if (null? runs)
      first
      (let* ((run (car runs))
             (n (length run))
             (gaps (count-if not (delete-nth tops p)))
             (onto (and (<= n (supermove-limit free gaps))
                        (list-index-skipping (lambda (top) (and top (tableau-link? top (last run)))) tops p)))
             (gap (list-index-skipping not tops p)))
        (cond (onto (place-runs (cdr runs) p (set-nth tops onto (car run)) free (or first (list n onto))))
              ((and gap (<= n (supermove-limit free (- gaps 1))))
               (place-runs (cdr runs) p (set-nth tops gap (car run)) free (or first (list n gap))))
              ((<= n free) (place-runs (cdr runs) p tops (- free n) (or first (list 1 'cell))))
              (else #f)))))

(define (delete-nth lst n)
  (if (= n 0) (cdr lst) (cons (car lst) (delete-nth (cdr lst) (- n 1)))))

(define (list-index-skipping pred lst skip) (index-skipping pred lst skip 0))
(define (index-skipping pred lst skip i)
  (cond ((null? lst) #f)
        ((and (not (= i skip)) (pred (car lst))) i)
        (else (index-skipping pred (cdr lst) skip (+ i 1)))))

;;; Moves that open progress, found by looking ahead on a copy of the table.  A position is (piles
;;; parked space foundation-tops): the piles' cards, top first, in the order of tableau; the cards in
;;; the free cells; the free cells and piles won so far, less those used up; and the foundations' top
;;; cards, which these moves leave as they are.  The moves: a run onto a card it
;;; follows, a run off a card it did not follow into an empty pile or (one card) into a free cell, and a
;;; cell's card onto a card or into an empty pile.  Progress is a card that can go home, more room than
;;; now, or -- with as much room -- a cell's card or a whole pile that can go onto a card.  A run taken
;;; off a card it followed into a cell or an empty pile is the last move of a way, and then only a card
;;; going home counts: the next hint sends it home before it could build that run back.  The hint names
;;; the first move of the shortest way, so each hint brings progress a move nearer.

(define (opening-move)
  (let* ((now (list (table-cards tableau) (remove-if not (map get-top-card cells)) 0
                    (map get-top-card foundations)))
         (moves (model-moves now '())))
    (hint-of-opening (or (find (lambda (move) (progress-after? (play-model move now) move)) moves)
                         (find (lambda (move) (opens-in-two? now move)) moves)))))

(define (opens-in-two? position move)
  (and (not (last-move-only? move))
       (let ((after (play-model move position)))
         (find (lambda (next) (progress-after? (play-model next after) next))
               (model-moves after (touched move))))))

;; Moves: (lift pile count target followed?) with target a pile, empty or not, or the symbol cell;
;; (unpark card target) a cell's card onto a pile.  followed? tells whether the run followed the card
;; it lay on.
(define (lift? move) (eq? (car move) 'lift))
(define (touched move) (if (lift? move) (list (cadr move) (cadddr move)) (list (caddr move))))
(define (last-move-only? move) (and (lift? move) (list-ref move 4) (into-space? move)))
(define (into-space? move) (list-ref move 5))

(define (hint-of-opening move)
  (cond ((not move) #f)
        ((not (lift? move))
         (list (find (lambda (c) (let ((top (get-top-card c))) (and top (same-card? top (cadr move))))) cells)
               1 (list-ref tableau (caddr move))))
        ((eq? (cadddr move) 'cell) (list (list-ref tableau (cadr move)) 1 (car (empty-slots cells))))
        (else (list (list-ref tableau (cadr move)) (caddr move) (list-ref tableau (cadddr move))))))

;; The progress a move can bring, judged from what it changed: the card it uncovers goes home; or there
;; is more room than now; or, with as much room, a cell's card or a whole pile goes onto the card now on
;; top of the pile it uncovered or filled, or the rest of the pile it came from goes onto a card whole.
(define (progress-after? position move)
  (let* ((piles (car position))
         (space (caddr position))
         (i (if (lift? move) (cadr move) (caddr move)))
         (cards (list-ref piles i))
         (top (first-card cards))
         (home (and top (lift? move) (fits-foundation-tops? top (cadddr position)))))
    (if (last-move-only? move)
        home
        (or home
            (> space 0)
            (and (= space 0)
                 top
                 (or (find (lambda (card) (tableau-link? top card)) (cadr position))
                     (whole-pile-onto? top piles i position 0)
                     (and (lift? move) (whole-run? cards) (pile-taking? (last cards) piles i position 0))))))))

(define (whole-run? cards) (= (run-length cards tableau-link?) (length cards)))

;; Whether a whole pile other than i would go onto card.
(define (whole-pile-onto? card piles i position z)
  (and (pair? piles)
       (or (let ((cards (car piles)))
             (and (not (= z i))
                  (pair? cards)
                  (whole-run? cards)
                  (tableau-link? card (last cards))
                  (<= (length cards) (model-limit position #f))))
           (whole-pile-onto? card (cdr piles) i position (+ z 1)))))

;; Whether a pile other than i has a top card that card (the lowest of a run) would go onto.
(define (pile-taking? card piles i position z)
  (and (pair? piles)
       (or (let ((top (first-card (car piles))))
             (and (not (= z i)) top (tableau-link? top card) (<= (length (list-ref (car position) i)) (model-limit position #f))))
           (pile-taking? card (cdr piles) i position (+ z 1)))))

;; The most cards a move may carry in the position, into an empty pile or not.
(define (model-limit position into-gap?)
  (supermove-limit (- (length cells) (length (cadr position)))
                   (- (count-if null? (car position)) (if into-gap? 1 0))))

;; The moves of the position from or onto the piles in touching (all when empty), and those of the
;; cells' cards.  One empty pile stands for all of them.
(define (model-moves position touching)
  (let* ((piles (car position))
         (gap (list-index null? piles))
         (free (- (length cells) (length (cadr position)))))
    (append (lifts-from piles 0 position touching gap free)
            (append-map (lambda (card) (unparks card piles gap)) (cadr position)))))

(define (unparks card piles gap)
  (append (filter-targets (lambda (cards) (and (pair? cards) (tableau-link? (car cards) card))) piles 0
                          (lambda (j) (list 'unpark card j)))
          (if gap (list (list 'unpark card gap)) '())))

;; (make j) for every place j of piles whose cards pass pred.
(define (filter-targets pred piles j make)
  (cond ((null? piles) '())
        ((pred (car piles)) (cons (make j) (filter-targets pred (cdr piles) (+ j 1) make)))
        (else (filter-targets pred (cdr piles) (+ j 1) make))))

(define (lifts-from piles i position touching gap free)
  (if (null? piles)
      '()
      (append (pile-lifts (car piles) i 1 position touching gap free)
              (lifts-from (cdr piles) (+ i 1) position touching gap free))))

(define (pile-lifts cards i k position touching gap free)
  (if (or (> k (length cards))
          (not (run-ok? (list-head cards k) tableau-link?))
          (> k (model-limit position #f)))
      '()
      (append (lift-targets cards i k position touching gap free)
              (pile-lifts cards i (+ k 1) position touching gap free))))

(define (lift-targets cards i k position touching gap free)
  (let* ((card (list-ref cards (- k 1)))
         (whole (= k (length cards)))
         (followed? (and (not whole) (tableau-link? (list-ref cards k) card)))
         (near? (or (null? touching) (memv i touching))))
    (append
     (filter-targets (lambda (target) (and (pair? target) (not (eq? target cards)) (tableau-link? (car target) card)))
                     (car position) 0
                     (lambda (j) (list 'lift i k j followed? #f)))
     (if (and gap (not whole) (not (= gap i)) (<= k (model-limit position #t)) (or near? (memv gap touching)))
         (list (list 'lift i k gap followed? #t))
         '())
     (if (and (= k 1) (> free 0) near?)
         (list (list 'lift i 1 'cell followed? #t))
         '()))))

(define (play-model move position)
  (let ((piles (car position)) (parked (cadr position)) (space (caddr position)))
    (cond ((not (lift? move))
           (list (set-nth piles (caddr move) (cons (cadr move) (list-ref piles (caddr move))))
                 (delete (cadr move) parked)
                 (if (null? (list-ref piles (caddr move))) space (+ space 1))
                 (cadddr position)))
          ((eq? (cadddr move) 'cell)
           (let ((cards (list-ref piles (cadr move))))
             (list (set-nth piles (cadr move) (cdr cards))
                   (cons (car cards) parked)
                   (if (null? (cdr cards)) space (- space 1))
                   (cadddr position))))
          (else
           (list (move-top-cards piles (cadr move) (caddr move) (cadddr move))
                 parked
                 (+ space (if (into-space? move) -1 0) (if (= (caddr move) (length (list-ref piles (cadr move)))) 1 0))
                 (cadddr position))))))

(define (set-nth lst n value)
  (if (= n 0) (cons value (cdr lst)) (cons (car lst) (set-nth (cdr lst) (- n 1) value))))

(define (register-freecell)
  (set! packer-pickable? pickable?)
  (set! packer-accepts? accepts?)
  (set! packer-link? (lambda (below above) (tableau-link? below above)))
  (set! packer-build-ranks ranks-beside)
  (set! packer-hint-order packer-order)
  (packer-piles-alike!)
  (packer-empties-alike!)
  ;; Ways through the cells run five moves and more: the look ahead needs room to see them, and a
  ;; hint's analysis (twice that) must fit in a blink.
  (set! packer-budget 100)
  ;; Walking on where the look ahead saw no way, fewer keep hints quick and play the same, once the
  ;; walk keeps out of pockets (seeing less ahead, it strayed into them more often).
  (set! packer-walk-allowance 60)
  (set! packer-pocket-budget 48)
  ;; A line that wins is most often found within a hundred-odd positions; a search must fit in a blink.
  (set! packer-aim-budget 150)
  (register-game (list droppable-feature)
    'new-game new-game
    'button-pressed button-pressed
    'button-released button-released
    'button-double-clicked button-double-clicked
    'game-over game-over
    'winning-game winning-game
    'hint hint
    'droppable droppable))

(register-freecell)
