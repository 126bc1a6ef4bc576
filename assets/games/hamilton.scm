;;; Hamilton: twelve stations on a circuit; a top card steps on to the next station when that one is
;;; empty or shows a higher card, the foundations take cards from any station, and the stock deals a
;;; lap round the circuit.

(define stations '(0 1 2 3 4 5 6 7 8 9 10 11))
(define foundations '(12 13 14 15))
(define stock 16)

(define (new-game)
  (initialize-playing-area)
  (set! visited (make-hash-table))
  (set! ways (make-hash-table))
  (set! circuit-answer (cons #f (cons 0 #f)))
  (set! over-answer (cons #f #f))
  (set! stations (append (add-piles! 6 'tableau 0 0 'down)
                         (map (lambda (x) (add-pile! 'tableau x 4.6 'down)) '(5 4 3 2 1 0))))
  (set! foundations (map (lambda (y) (add-pile! 'foundation 6.6 y 'stacked)) '(0 1.15 2.3 3.45)))
  (set! stock (add-pile! 'stock 6.6 4.6 'stacked))
  (let ((rest (deal-row! (deal-row! (deal-row! (shuffle (make-deck)) stations 12) stations 12) stations 12)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 7.6 7))

(define (station? slot) (memv slot stations))
(define (foundation? slot) (memv slot foundations))

;; The station after this one on the circuit, the twelfth leading back to the first.
(define (next-station slot) (list-ref stations (modulo (+ 1 (list-index (lambda (s) (= s slot)) stations)) 12)))

(define (button-pressed slot cards)
  (and (station? slot) (null? (cdr cards))))

;; A step: to the next station only, when it is empty or its top card ranks higher, any suit.
(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((foundation? end) (foundation-accepts? end (car cards)))
             ((station? end)
              (and (station? start)
                   (= end (next-station start))
                   (let ((top (get-top-card end)))
                     (or (not top) (> (get-value top) (get-value (car cards)))))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (deal-from-stock! stock stations)))
(define (do-deal-next-cards) (deal-from-stock! stock stations))
(define (dealable) (not (empty-slot? stock)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (due? card) (goes-home? card foundations droppable))

;; A step that the hints may name: it uncovers a card due home, lifts a card off a lower one, or
;; empties its station onto a card.  None of them can be undone by another, so hints never go round.
(define (step-kind slot)
  (let ((cards (get-cards slot)))
    (and (pair? cards)
         (droppable slot (list (car cards)) (next-station slot))
         (cond ((null? (cdr cards)) (and (get-top-card (next-station slot)) 'empties))
               ((due? (cadr cards)) 'uncovers)
               ((< (get-value (cadr cards)) (get-value (car cards))) 'lifts)
               (else #f)))))

;; Of the steps that lift a card or empty a station, the one onto the highest card.
(define (best-step) (highest-step (lambda (slot) (memq (step-kind slot) '(lifts empties)))))
(define (highest-step ok?)
  (fold (lambda (slot best)
          (if (and (ok? slot)
                   (or (not best) (> (target-rank slot) (target-rank best))))
              slot best))
        #f stations))
(define (target-rank slot)
  (let ((top (get-top-card (next-station slot)))) (if top (get-value top) 0)))

(define (step-move slot) (and slot (list slot 1 (next-station slot))))

;; Ways round the circuit, searched on copies of it: a vector of the stations' cards, each card as the
;; number rank * 4 + suit (cheap to compare and to look up).  Best first over the positions steps can
;; reach, at most circuit-budget of them, the fewest cards lying on a card due home first, for one where
;; a card can go home; failing that, one with more empty stations than now along a way never having
;; fewer.  Steps only go onto a higher card or an empty station, so a search that finds neither has
;; proved the game lost.
;; -> ('home . steps) or ('room . steps), the steps being stations' indexes in order; 'lost; 'unsure
;; when the budget ran out first.  Game-over runs after every move and searches only over-budget
;; positions, going on where that proves nothing; the hint searches circuit-budget.
(define circuit-budget 1000)
(define over-budget 40)

(define (card-code card) (+ (* 4 (get-value card)) (get-suit card)))
(define (board-circuit) (list->vector (map (lambda (slot) (map card-code (get-cards slot))) stations)))
(define (wanted-codes)
  (map (lambda (suit) (+ (* 4 (+ 1 (home-count foundations suit))) suit)) (list club diamond heart spade)))

(define (circuit-step-ok? circuit i)
  (let ((cards (vector-ref circuit i))
        (target (vector-ref circuit (modulo (+ i 1) 12))))
    (and (pair? cards) (or (null? target) (> (quotient (car target) 4) (quotient (car cards) 4))))))
(define (circuit-after circuit i)
  (let ((next (list->vector (vector->list circuit)))
        (j (modulo (+ i 1) 12)))
    (vector-set! next i (cdr (vector-ref circuit i)))
    (vector-set! next j (cons (car (vector-ref circuit i)) (vector-ref circuit j)))
    next))
;; The fewest cards lying on a card due home (0: one can go home), 40 when none is on the circuit.
(define (cards-over-due circuit wanted)
  (let loop ((i 0) (best 40))
    (if (= i 12)
        best
        (loop (+ i 1)
              (let depth ((cards (vector-ref circuit i)) (d 0))
                (cond ((or (null? cards) (>= d best)) best)
                      ((memv (car cards) wanted) d)
                      (else (depth (cdr cards) (+ d 1)))))))))
;; The empty stations after step i, from those before it.
(define (empties-after circuit i empties)
  (+ empties
     (if (null? (cdr (vector-ref circuit i))) 1 0)
     (if (null? (vector-ref circuit (modulo (+ i 1) 12))) -1 0)))

;; The nodes (circuit steps-made-last-first empties kept) wait in buckets by cards-over-due; kept when
;; no station that was empty at the start was filled on the way.
(define (search-circuit circuit wanted budget)
  (let ((seen (make-hash-table))
        (buckets (make-vector 41 '()))
        (empties (count-if null? (vector->list circuit))))
    (hash-set! seen circuit #t)
    (vector-set! buckets (cards-over-due circuit wanted) (list (list circuit '() empties #t)))
    (circuit-next buckets 0 seen wanted empties #f budget)))
(define (circuit-next buckets b seen wanted empties room budget)
  (cond ((= b 41) (if room (cons 'room (reverse room)) 'lost))
        ((null? (vector-ref buckets b)) (circuit-next buckets (+ b 1) seen wanted empties room budget))
        ((and (= b 0) (pair? (cadr (car (vector-ref buckets 0)))))
         (cons 'home (reverse (cadr (car (vector-ref buckets 0))))))
        ((<= budget 0) (if room (cons 'room (reverse room)) 'unsure))
        (else
         (let* ((node (car (vector-ref buckets b)))
                (circuit (car node)))
           (vector-set! buckets b (cdr (vector-ref buckets b)))
           (let expand ((i 0) (low b) (room room))
             (cond ((= i 12) (circuit-next buckets low seen wanted empties room (- budget 1)))
                   ((or (not (circuit-step-ok? circuit i)) (hash-ref seen (circuit-after circuit i) #f))
                    (expand (+ i 1) low room))
                   (else
                    (let* ((next (circuit-after circuit i))
                           (after (empties-after circuit i (caddr node)))
                           (kept (and (cadddr node) (>= after empties)))
                           (steps (cons i (cadr node)))
                           (h (cards-over-due next wanted)))
                      (hash-set! seen next #t)
                      (vector-set! buckets h (cons (list next steps after kept) (vector-ref buckets h)))
                      (expand (+ i 1) (min low h) (or room (and kept (> after empties) steps)))))))))))

;; The search's answer for the board, kept for the position it was made on with the budget it had:
;; game-over after a move and the hint that follows ask the same question, the hint searching further
;; only where game-over's search was unsure.  A way found is remembered for every position along
;; it, so following its hints goes on along it without searching again, and never comes back to a
;; position.  Both are derived from the board, so undo needs no copy of them.
(define circuit-answer (cons #f (cons 0 #f)))
(define ways (make-hash-table))
(define (board-search budget)
  (let ((circuit (board-circuit)))
    (if (and (equal? circuit (car circuit-answer))
             (or (>= (cadr circuit-answer) budget) (final-answer? (cddr circuit-answer))))
        (cddr circuit-answer)
        (let ((found (or (hash-ref ways circuit #f) (search-circuit circuit (wanted-codes) budget))))
          (hash-set! visited circuit #t)
          (if (pair? found) (remember-way! circuit (car found) (cdr found)))
          (set! circuit-answer (cons circuit (cons budget found)))
          found))))
;; A way home or a proof of loss stands whatever the budget; a way to room or unsure may change with a
;; larger one.
(define (final-answer? found) (or (eq? found 'lost) (and (pair? found) (eq? (car found) 'home))))
(define (remember-way! circuit kind steps)
  (if (pair? steps)
      (begin (hash-set! ways circuit (cons kind steps))
             (remember-way! (circuit-after circuit (car steps)) kind (cdr steps)))))
(define (searched kind)
  (let ((found (board-search circuit-budget)))
    (and (pair? found) (eq? (car found) kind) (step-move (list-ref stations (cadr found))))))

;; Hints in order: a card home; the first step of the shortest way to a card home; a step lifting a
;; card off a lower one or emptying a station onto a card, onto the highest card it can reach; the deal
;; (before any longer way round); the first step of the shortest way to an empty station.
(define (next-move)
  (or (find-move stations foundations button-pressed droppable)
      (searched 'home)
      (step-move (best-step))))
(define (late-move) (searched 'room))
(define (circuit-board-step? slot)
  (let ((top (get-top-card slot))) (and top (droppable slot (list top) (next-station slot)))))

;; While the search is unsure the game goes on, and the hint takes a step onto the highest card it can
;; that leads to no position the search has been asked about before in this deal (a memory outside
;; undo, so that going round the circuit does not come back to where it started).
(define visited (make-hash-table))
(define (walk-step)
  (let* ((circuit (board-circuit))
         (fresh (lambda (slot)
                  (and (circuit-board-step? slot)
                       (not (hash-ref visited (circuit-after circuit (list-index (lambda (s) (= s slot)) stations)) #f)))))
         (slot (or (highest-step fresh) (highest-step circuit-board-step?))))
    (step-move slot)))
;; The cheap questions first: the stock, a card home, a step lifting a card or emptying a station.
(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock))
           (find-move stations foundations button-pressed droppable)
           (best-step)
           (not (proved-lost?)))))

;; Game-over's own verdict, kept for the position: the hint asks it again where its own search, further
;; than game-over's, proves the game lost while game-over went on, and must then still name a step.
(define over-answer (cons #f #f))
(define (proved-lost?)
  (let ((circuit (board-circuit)))
    (if (equal? circuit (car over-answer))
        (cdr over-answer)
        (let ((lost (eq? (board-search over-budget) 'lost)))
          (set! over-answer (cons circuit lost))
          lost))))

(define (hint)
  (let ((move (next-move)))
    (cond (move (hint-for-move move))
          ((dealable) (hint-deal (G_ "Deal a lap of cards round the circuit.")))
          ((late-move) (hint-for-move (late-move)))
          ((game-over) (hint-for-move (walk-step)))
          (else (hint-no-moves)))))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable
  'dealable dealable)
