;;; First Law: the whole deck face up on nine piles built down in alternating colours, two free cells,
;;; and foundations that rise one rank at a time: no card goes up until all four of the rank below it
;;; are home.

(define cells '(0 1))
(define foundations '(2 3 4 5))
(define tableau '(6 7 8 9 10 11 12 13 14))

(define (new-game)
  (initialize-playing-area)
  (set! cells (add-piles! 2 'reserve 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 5 0 'stacked))
  (set! tableau (add-piles! 9 'tableau 0 1.25 'down))
  (deal-rows-face-up! (shuffle (make-deck)) tableau)
  (home-search-rules! foundations tableau cells law-pickable? law-accepts? down-alt-color? ranks-beside
                      (lambda (pos moves) moves))
  (home-search-moves! law-moves)
  (set! found-moves (make-hash-table))
  (list 9 4.65))

(define (cell? slot) (memv slot cells))
(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

;; The rank now due on the foundations: one above the lowest foundation.
(define (due-rank) (+ 1 (fold min 13 (map slot-length foundations))))

;; The First Law: a card goes up only when all four cards of the rank below are home.
(define (law-allows? card) (<= (get-value card) (due-rank)))

(define (button-pressed slot cards)
  (cond ((cell? slot) #t)
        ((tableau? slot) (run-ok? cards down-alt-color?))
        (else #f)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end)
              (and (null? (cdr cards)) (foundation-accepts? end (car cards)) (law-allows? (car cards))))
             ((cell? end) (and (null? (cdr cards)) (empty-slot? end)))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (or (not top) (down-alt-color? top (last cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (single? slot cards) (and (null? (cdr cards)) (button-pressed slot cards)))

;; A cell's card goes back to a pile only onto a card, so a card never walks between a cell and a gap.
(define (build-ok? start cards end)
  (and (droppable start cards end) (not (and (cell? start) (empty-slot? end)))))

;; Digging: the pile whose card of the rank due lies nearest its top (but not on top) gives its top card
;; to a card that takes it, else a cell or, with none free, an empty pile, when that card does not follow
;; the card beneath it (so it cannot simply be put back).
(define (dig-pile)
  (fold (lambda (pile best)
          (let ((depth (due-depth pile)))
            (if (and depth (or (not best) (< depth (due-depth best)))) pile best)))
        #f tableau))
(define (due-depth pile)
  (list-index (lambda (card) (and (= (get-value card) (due-rank)) (not (card-home? card foundations ace))))
              (cdr-or-empty (get-cards pile))))
(define (cdr-or-empty cards) (if (pair? cards) (cdr cards) '()))

;; What the finders name follows from the position alone: kept by position for the deal, outside undo,
;; so that game-over, the hint after it and a move made again after an undo ask them once.
(define found-moves (make-hash-table))
(define (next-move-at pos)
  (let ((known (hash-ref found-moves pos 'unknown)))
    (if (eq? known 'unknown)
        (let ((move (next-move))) (hash-set! found-moves pos move) move)
        known)))

;; The finders in the hint order, each naming only moves that cannot simply be undone by the next.
(define (next-move)
  (let ((build? build-ok?))
    (or (find-move (append cells tableau) foundations single? droppable)
        (find-move tableau tableau button-pressed
                   (lambda (start cards end)
                     (and (build? start cards end)
                          (not (covers-ready? end start foundations tableau button-pressed build?))
                          (let ((below (card-under start cards))) (and below (= (get-value below) (due-rank)))))))
        (builder-move cells foundations tableau button-pressed build? down-alt-color?
                      (lambda (card) #t))
        (let ((dig (dig-pile)))
          (and dig (loose-run? dig (list (get-top-card dig)) down-alt-color?)
               (find-move (list dig)
                          (append (remove-if empty-slot? tableau) (take-first (append (empty-slots cells) (empty-slots tableau))))
                          single? droppable))))))
(define (take-first ids) (if (pair? ids) (list (car ids)) '()))

;;; When none of the finders has a move, the search for a card home over positions (as the open packers
;;; play it) decides: the rules over positions.

(define (law-pickable? pos slot cards)
  (cond ((cell? slot) (null? (cdr cards)))
        ((tableau? slot) (run-ok? cards down-alt-color?))
        (else #f)))
(define (law-accepts? pos from run to)
  (let ((card (last run)))
    (and (not (= from to))
         (cond ((foundation? to)
                (and (null? (cdr run)) (<= (get-value card) (position-due-rank pos))
                     (pile-takes? pos to card ace up-same-suit?)))
               ((cell? to) (and (null? (cdr run)) (pile-empty? pos to) (not (cell? from))))
               (else (and (pile-takes? pos to card #f down-alt-color?)
                          (not (and (pile-empty? pos to) (= (length run) (length (vector-ref pos from)))))))))))
;; The legal moves at pos by these rules, in the order packer-moves lists them: each run, shortest
;; first, onto its foundation, onto the piles' top cards, then into the first empty foundation, pile
;; and cell (never a whole pile or a cell's card into an empty pile).  Read off the position once
;; rather than asking the rules of every run and slot, for the search asks at every position it looks
;; at (home-search-moves!).  Gathered last first, then turned round.
(define (law-moves pos)
  (let ((due (position-due-rank pos))
        (tops (make-vector 30 '()))   ; the piles by their top card's rank and colour, in order
        (homes (make-vector 4 #f))    ; by suit: the foundation and its top rank
        (empty-home (first-empty pos foundations))
        (empty-pile (first-empty pos tableau))
        (empty-cell (first-empty pos cells)))
    (for-each (lambda (id)
                (let ((top (pile-top pos id)))
                  (if top (vector-set! tops (rank-colour top) (cons id (vector-ref tops (rank-colour top)))))))
              (reverse tableau))
    (for-each (lambda (id)
                (let ((top (pile-top pos id)))
                  (if top (vector-set! homes (get-suit top) (cons id (get-value top))))))
              foundations)
    (law-source-moves pos (append tableau cells) '() due tops homes empty-home empty-pile empty-cell)))
(define (law-source-moves pos ids moves due tops homes empty-home empty-pile empty-cell)
  (if (null? ids)
      (reverse moves)
      (law-source-moves pos (cdr ids)
                        (law-run-moves pos (car ids) 1 (vector-ref pos (car ids)) #f moves due tops homes empty-home empty-pile empty-cell)
                        due tops homes empty-home empty-pile empty-cell)))
;; The moves of each run of from, n cards long and longer, whose bottom card is the first of cards.
(define (law-run-moves pos from n cards above moves due tops homes empty-home empty-pile empty-cell)
  (if (or (null? cards) (and above (or (cell? from) (not (down-alt-color? (car cards) above)))))
      moves
      (let* ((card (car cards))
             (rank (get-value card))
             (single (= n 1))
             (home (vector-ref homes (get-suit card)))
             (moves (if (and single home (= (cdr home) (- rank 1)) (<= rank due))
                        (cons (list from 1 (car home)) moves)
                        moves))
             (moves (moves-onto from n (vector-ref tops (+ (* 2 (+ rank 1)) (- 1 (get-color card)))) moves))
             (moves (if (and single (= rank ace) empty-home) (cons (list from 1 empty-home) moves) moves))
             (moves (if (and empty-pile (pair? (cdr cards))) (cons (list from n empty-pile) moves) moves))
             (moves (if (and single empty-cell (not (cell? from))) (cons (list from 1 empty-cell) moves) moves)))
        (law-run-moves pos from (+ n 1) (cdr cards) card moves due tops homes empty-home empty-pile empty-cell))))
(define (moves-onto from n ids moves)
  (cond ((null? ids) moves)
        ((= (car ids) from) (moves-onto from n (cdr ids) moves))
        (else (moves-onto from n (cdr ids) (cons (list from n (car ids)) moves)))))
(define (rank-colour card) (+ (* 2 (get-value card)) (get-color card)))
(define (first-empty pos ids)
  (cond ((null? ids) #f)
        ((null? (vector-ref pos (car ids))) (car ids))
        (else (first-empty pos (cdr ids)))))

;; The rank due at pos, read only where a card would go up: most moves asked about go elsewhere.
(define (position-due-rank pos) (+ 1 (fold min 13 (map (lambda (f) (length (vector-ref pos f))) foundations))))

(define (game-over)
  (and (not (won?))
       (let ((pos (board-position)))
         (or (fresh-or-false pos (next-move-at pos)) (home-move-at pos)))))

;;; Hints: the rest of a way the search found; a card home (always safe under the law); a move that
;;; uncovers a card of the rank due; a move that empties a pile; another build; a card dug off the rank
;;; due into a cell; last, the search's move.  None leads back to a position passed through.
(define (hint)
  (let* ((pos (board-position))
         (move (begin (home-visit! pos)
                      (or (kept-way-move pos)
                          (fresh-or-false pos (next-move-at pos))
                          (home-hint-move-at pos)))))
    (if move (hint-for-move (direct-move pos move)) (hint-no-moves))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
