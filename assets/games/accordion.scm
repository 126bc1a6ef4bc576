;;; Accordion: the stock deals its cards one at a time into a row of piles.  A pile moves whole onto
;;; the pile just before it, or three places before it, when their top cards share a suit or a rank;
;;; the piles behind close up, so the row never has a gap.  The game is won with a single pile left.

(define stock 0)
(define piles '())   ; the row, in reading order

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! piles (map (lambda (i) (add-pile! 'tableau (modulo i 13) (+ 1 (quotient i 13)) 'stacked)) (iota 52)))
  (deal-from-deck! stock (shuffle (make-deck)) 52 #f)
  (turn-card! stock (car piles))
  (list 13 5))

(define (pile? slot) (memv slot piles))

;; The top cards of the piles in the row, in order; the row holds no empty pile before a full one.
(define (row-tops) (row-tops-from piles))
(define (row-tops-from ids)
  (let ((card (and (pair? ids) (get-top-card (car ids)))))
    (if card (cons card (row-tops-from (cdr ids))) '())))

(define (update-score!)
  (set-score! (- 52 (slot-length stock) (length (row-tops)))))

(define (matches? a b) (or (same-suit? a b) (= (get-value a) (get-value b))))

(define (button-pressed slot cards)
  (and (pile? slot) (null? (cdr cards))))

(define (droppable start cards end)
  (and (pile? start) (pile? end)
       (or (= end (- start 1)) (= end (- start 3)))
       (let ((top (get-top-card end)))
         (and top (matches? top (car cards))))))

;; The whole pile goes: the picked-up top card and the cards under it.
(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end (append cards (get-cards start)))
              (close-gap! start)
              (update-score!)
              #t)))

(define (close-gap! slot)
  (let ((next (+ slot 1)))
    (if (and (pile? next) (not (empty-slot? next)))
        (begin (set-cards! slot (get-cards next)) (close-gap! next))
        (set-cards! slot '()))))

(define (deal!)
  (and (turn-card! stock (find empty-slot? piles)) #t))

(define (button-clicked slot)
  (and (= slot stock) (not (empty-slot? stock)) (deal!)))

(define (do-deal-next-cards) (deal!))

(define (dealable) (not (empty-slot? stock)))

;;; Merges on a row of top cards: (from . to) by index in the row.

(define (merge-from tops i)
  (let ((card (list-ref tops i)))
    (cond ((and (>= i 3) (matches? (list-ref tops (- i 3)) card)) (cons i (- i 3)))
          ((matches? (list-ref tops (- i 1)) card) (cons i (- i 1)))
          (else #f))))

(define (some-merge? tops) (some-merge-from? tops (cdr tops) 1))
(define (some-merge-from? tops rest i)
  (and (pair? rest) (or (merge-from tops i) (some-merge-from? tops (cdr rest) (+ i 1)))))

;; Every merge, the jumps of three first, each kind in row order.
(define (merges tops)
  (let ((indices (iota (- (length tops) 1) 1)))
    (append (merges-by tops indices 3) (merges-by tops indices 1))))
(define (merges-by tops indices jump)
  (cond ((null? indices) '())
        ((and (>= (car indices) jump) (matches? (list-ref tops (- (car indices) jump)) (list-ref tops (car indices))))
         (cons (cons (car indices) (- (car indices) jump)) (merges-by tops (cdr indices) jump)))
        (else (merges-by tops (cdr indices) jump))))

;; The row after a merge: the moving top lands on the target, and its place closes up.
(define (after-merge tops merge)
  (replace-at (replace-at tops (cdr merge) (list (list-ref tops (car merge)))) (car merge) '()))
(define (replace-at lst i items)
  (append (list-head lst i) items (list-tail lst (+ i 1))))

(define (won?) (and (empty-slot? stock) (empty-slot? (cadr piles))))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock)) (some-merge? (row-tops)))))

;;; Hint: a merge after which another merge is possible, jumps of three first; else any merge; else
;;; the deal.
(define (hint)
  (let* ((tops (row-tops))
         (all (merges tops))
         (merge (or (find (lambda (m) (some-merge? (after-merge tops m))) all)
                    (and (pair? all) (car all)))))
    (cond (merge (hint-move (list-ref piles (car merge)) 1 (list-ref piles (cdr merge))))
          ((not (empty-slot? stock)) (hint-deal (G_ "Deal a new card from the deck.")))
          (else (hint-no-moves)))))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'droppable droppable
  'button-released button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'dealable dealable)
