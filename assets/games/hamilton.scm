;;; Hamilton: twelve stations on a circuit; a top card steps on to the next station when that one is
;;; empty or shows a higher card, the foundations take cards from any station, and the stock deals a
;;; lap round the circuit.
;;;
;;; Hints: a card home; the first step of a way round the circuit to a card home; a step lifting a card
;;; off a lower one or emptying a station; the deal; a way to more empty stations; else a walk towards
;;; the position nearest a card home that the hint's search saw.  The hints never lead to a position
;;; they stood on before in the deal, so a walk goes on to new positions until a way home comes in
;;; sight or the search proves that none is left.  The game ends only when no series of steps brings a
;;; card home or opens a station.

(define stations '(0 1 2 3 4 5 6 7 8 9 10 11))
(define foundations '(12 13 14 15))
(define stock 16)

(define (new-game)
  (initialize-playing-area)
  (set! visited (make-hash-table))
  (set! ways (make-hash-table))
  (set! circuit-answer (cons #f #f))
  (set! over-answer (cons #f #f))
  (set! lost-regions '())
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
;; reach, at most a budget of them, the fewest cards lying on a card due home first, for one where a
;; card can go home; failing that, one with more empty stations than at the start.  Steps only go onto
;; a higher card or an empty station, so a search that finds neither and sees every position reachable
;; has proved the game lost.  Once the stock is dealt out, the hint's search passes by the positions
;; the hints have stood on (see visited), so any way it finds leads only through new ones.  Before, it
;; passes by them only where the way it finds without doing so would lead back to one: a way home ends
;; with a card home and a deal changes the circuit for good, so that is rare, and a search that passes
;; by nothing proves more.
;; -> ('home . steps), ('room . steps) or ('walk . steps), the steps being stations' indexes in order;
;; 'lost; 'unsure when the budget ran out, or only positions passed by were left, with no way found.
;; A walk leads to the most promising position searched that had somewhere new to go on to, so the
;; next search, from there, always has a new position to start with.  The budgets: the hint's once the
;; stock is dealt out, where the walk must find a way; the hint's while the deal is the next hint
;; anyway; game-over's, run after every move.
(define circuit-budget 650)
(define deal-budget 300)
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
(define (circuit-empties circuit) (count-if null? (vector->list circuit)))
;; How far the circuit is from a card going home: for the card due home that is nearest the top of its
;; station, the cards lying on it, one more for each of them that cannot go straight onto the card
;; that left before it (it ranks as high or higher), and one more when the next station cannot take the
;; top card now.  0: a card can go home; 40 at most, and when no card due home is on the circuit.
(define (cards-over-due circuit wanted)
  (let loop ((i 0) (best 40))
    (if (= i 12)
        best
        (loop (+ i 1)
              (let ((cards (vector-ref circuit i)))
                (if (or (null? cards) (memv (car cards) wanted))
                    (if (null? cards) best 0)
                    (let depth ((cards (cdr cards)) (above (car cards))
                                (cost (if (circuit-step-ok? circuit i) 1 2)))
                      (cond ((or (null? cards) (>= cost best)) best)
                            ((memv (car cards) wanted) cost)
                            (else (depth (cdr cards) (car cards)
                                         (+ cost (if (< (quotient (car cards) 4) (quotient above 4)) 1 2))))))))))))

;; The nodes (circuit steps-made-last-first empties) wait in buckets by cards-over-due.  What the
;; search has found so far: #(seen empties-at-start passed-by room walk first-step any-passed-by), walk
;; as (bucket . steps).
(define (search-circuit circuit wanted budget passed)
  (let ((found (vector (make-hash-table) (circuit-empties circuit) passed #f #f #f #f))
        (buckets (make-vector 41 #f)))
    (hash-set! (vector-ref found 0) circuit #t)
    (bucket-add! buckets (cards-over-due circuit wanted) (list circuit '() (vector-ref found 1)))
    (circuit-next found buckets 0 wanted budget)))
(define (circuit-next found buckets b wanted budget)
  (cond ((= b 41) (search-end found #t))
        ((not (bucket-first buckets b)) (circuit-next found buckets (+ b 1) wanted budget))
        ((and (= b 0) (pair? (cadr (bucket-first buckets 0))))
         (cons 'home (reverse (cadr (bucket-first buckets 0)))))
        ((<= budget 0) (search-end found #f))
        (else
         (let ((node (bucket-first buckets b)))
           (bucket-drop! buckets b)
           (let expand ((i 0) (low b) (grew #f))
             (cond ((= i 12)
                    (if grew (offer-walk! found b (cadr node)))
                    (circuit-next found buckets low wanted (- budget 1)))
                   ((not (circuit-step-ok? (car node) i)) (expand (+ i 1) low grew))
                   (else
                    (let ((next (circuit-after (car node) i)))
                      (cond ((hash-ref (vector-ref found 0) next #f) (expand (+ i 1) low grew))
                            ((and (vector-ref found 2) (hash-ref (vector-ref found 2) next #f))
                             (vector-set! found 6 #t)
                             (expand (+ i 1) low grew))
                            (else
                             (let ((after (empties-after (car node) i (caddr node)))
                                   (steps (cons i (cadr node)))
                                   (h (cards-over-due next wanted)))
                               (hash-set! (vector-ref found 0) next #t)
                               (bucket-add! buckets h (list next steps after))
                               (if (and (not (vector-ref found 3)) (> after (vector-ref found 1)))
                                   (vector-set! found 3 steps))
                               (if (not (vector-ref found 5)) (vector-set! found 5 steps))
                               (expand (+ i 1) (min low h) #t))))))))))))
;; Each bucket a queue, (front . back-reversed), or #f when it was never used.  While the stock has
;; cards, the last node found is taken first: a short way found fast, and the deal comes next anyway.
;; Once it is dealt out, the nodes are taken in the order found, breadth first among equals, since
;; depth first wanders round and round the circuit where the walk must find its way.
(define (bucket-add! buckets b node)
  (let ((queue (vector-ref buckets b)))
    (if queue
        (if (empty-slot? stock)
            (set-cdr! queue (cons node (cdr queue)))
            (set-car! queue (cons node (car queue))))
        (vector-set! buckets b (cons '() (list node))))))
(define (bucket-first buckets b)
  (let ((queue (vector-ref buckets b)))
    (and queue
         (begin (if (and (null? (car queue)) (pair? (cdr queue)))
                    (begin (set-car! queue (reverse (cdr queue))) (set-cdr! queue '())))
                (and (pair? (car queue)) (car (car queue)))))))
(define (bucket-drop! buckets b)
  (let ((queue (vector-ref buckets b))) (set-car! queue (cdr (car queue)))))
;; The empty stations after step i, from those before it.
(define (empties-after circuit i empties)
  (+ empties
     (if (null? (cdr (vector-ref circuit i))) 1 0)
     (if (null? (vector-ref circuit (modulo (+ i 1) 12))) -1 0)))
;; A position past the start that had new positions after it, the lowest bucket first, the last
;; expanded among equals (the deepest of best first); failing any, the first step found.
(define (offer-walk! found b steps)
  (let ((walk (vector-ref found 4)))
    (if (and (pair? steps) (or (not walk) (<= b (car walk))))
        (vector-set! found 4 (cons b steps)))))
(define (search-end found exhausted)
  (let ((room (vector-ref found 3))
        (walk (or (and (vector-ref found 4) (cdr (vector-ref found 4))) (vector-ref found 5))))
    (cond (room (cons 'room (reverse room)))
          ((and exhausted (not (vector-ref found 6)))
           (lost-region! (vector-ref found 0) (vector-ref found 1))
           'lost)
          (walk (cons 'walk (reverse walk)))
          (else 'unsure))))

;; Every position a search saw without finding a way is lost when the stock is dealt out and it has
;; as many empty stations as the start: whatever it can reach, the start could.  Kept for the deal, so
;; that game-over sees at once what a hint's longer search proved.
(define lost-regions '())
(define (lost-region! seen empties)
  (if (empty-slot? stock) (set! lost-regions (cons (cons seen empties) lost-regions))))
(define (in-lost-region? circuit)
  (let ((empties (circuit-empties circuit)))
    (any (lambda (region) (and (= (cdr region) empties) (hash-ref (car region) circuit #f))) lost-regions)))

;; The positions the hints have stood on in this deal, and the ways found, kept for every position
;; along them so that following the hints goes on along a way without searching again.  Both are
;; derived from the board and kept outside undo: once the stock is dealt out, a hint never leads back
;; to a position it stood on, whatever was undone.
(define visited (make-hash-table))
(define ways (make-hash-table))
(define circuit-answer (cons #f #f))
(define (circuit-way)
  (let* ((circuit (board-circuit))
         (way (hash-ref ways circuit #f)))
    (cond ((and way (not (hash-ref visited (circuit-after circuit (cadr way)) #f))) way)
          ((equal? circuit (car circuit-answer)) (cdr circuit-answer))
          (else
           (let ((found (if (empty-slot? stock)
                             (search-circuit circuit (wanted-codes) circuit-budget visited)
                             (new-way (search-circuit circuit (wanted-codes) deal-budget #f)
                                      (lambda () (search-circuit circuit (wanted-codes) deal-budget visited))
                                      circuit))))
             (if (pair? found) (remember-way! circuit (car found) (cdr found)))
             (set! circuit-answer (cons circuit found))
             found)))))
;; The way found, or where it passes a position the hints stood on, the way found passing by them.
(define (new-way found passing-by circuit)
  (if (and (pair? found) (passes-visited? circuit (cdr found))) (passing-by) found))
(define (passes-visited? circuit steps)
  (and (pair? steps)
       (let ((next (circuit-after circuit (car steps))))
         (or (hash-ref visited next #f) (passes-visited? next (cdr steps))))))
(define (remember-way! circuit kind steps)
  (if (pair? steps)
      (begin (hash-set! ways circuit (cons kind steps))
             (remember-way! (circuit-after circuit (car steps)) kind (cdr steps)))))
(define (way-step kinds)
  (let ((found (circuit-way)))
    (and (pair? found) (memq (car found) kinds) (step-move (list-ref stations (cadr found))))))

(define (circuit-board-step? slot)
  (let ((top (get-top-card slot))) (and top (droppable slot (list top) (next-station slot)))))
(define (station-index slot) (list-index (lambda (s) (= s slot)) stations))
(define (new-after? slot) (not (hash-ref visited (circuit-after (board-circuit) (station-index slot)) #f)))

;; Hints in order: a card home; the first step of the shortest way to a card home; a step lifting a
;; card off a lower one or emptying a station onto a card, onto the highest card it can reach; the deal
;; (before any longer way round); a way to more empty stations; a walk towards the position nearest a
;; card home that the search saw.  None of them leads to a position the hints stood on before.
(define (next-move)
  (or (find-move stations foundations button-pressed droppable)
      (way-step '(home))
      (step-move (highest-step (lambda (slot) (and (memq (step-kind slot) '(lifts empties)) (new-after? slot)))))))

;; Where no way is left but game-over goes on (its search is shorter than the hint's), a step into the
;; positions the hint proved lost, so that the game ends there; else a step onto the highest card.
(define (last-step)
  (let ((circuit (board-circuit)))
    (step-move (or (highest-step (lambda (slot)
                                   (and (circuit-board-step? slot)
                                        (in-lost-region? (circuit-after circuit (station-index slot))))))
                   (highest-step (lambda (slot) (and (circuit-board-step? slot) (new-after? slot))))
                   (highest-step circuit-board-step?)))))

;; The cheap questions first: the stock, a card home; then what a hint's search proved, and a step
;; lifting a card or emptying a station, before game-over's own short search.
(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock))
           (find-move stations foundations button-pressed droppable)
           (not (proved-lost?)))))
(define over-answer (cons #f #f))
(define (proved-lost?)
  (let ((circuit (board-circuit)))
    (if (equal? circuit (car over-answer))
        (cdr over-answer)
        (let ((lost (or (in-lost-region? circuit)
                        (and (not (best-step))
                             (eq? (search-circuit circuit (wanted-codes) over-budget #f) 'lost)))))
          (set! over-answer (cons circuit lost))
          lost))))

(define (hint)
  (hash-set! visited (board-circuit) #t)
  (let ((move (next-move)))
    (cond (move (hint-for-move move))
          ((dealable) (hint-deal (G_ "Deal a lap of cards round the circuit.")))
          ((way-step '(room walk)) (hint-for-move (way-step '(room walk))))
          ((game-over) (hint-for-move (last-step)))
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
