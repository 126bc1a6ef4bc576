;;; Hamilton: twelve stations on a circuit; a top card steps on to the next station when that one is
;;; empty or shows a higher card, the foundations take cards from any station, and the stock deals a
;;; lap round the circuit.

(define stations '(0 1 2 3 4 5 6 7 8 9 10 11))
(define foundations '(12 13 14 15))
(define stock 16)

(define (new-game)
  (initialize-playing-area)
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
(define (best-step)
  (fold (lambda (slot best)
          (if (and (memq (step-kind slot) '(lifts empties))
                   (or (not best) (> (target-rank slot) (target-rank best))))
              slot best))
        #f stations))
(define (target-rank slot)
  (let ((top (get-top-card (next-station slot)))) (if top (get-value top) 0)))

(define (step-move slot) (and slot (list slot 1 (next-station slot))))

;; When no step above helps at once: the first step of the shortest run of at most three steps that
;; ends in a card going home or a station emptied onto a card, tried on a copy of the circuit.  Each
;; step hinted shortens that run, so following the hints reaches it.
(define lookahead 3)
(define (step-towards-progress)
  (let ((circuit (list->vector (map get-cards stations)))
        (wanted (list->vector (map (lambda (suit) (+ 1 (home-count foundations suit))) (list club diamond heart spade)))))
    (find-first-step circuit wanted 2)))
(define (find-first-step circuit wanted depth)
  (and (<= depth lookahead)
       (or (find (lambda (i) (step-reaches? circuit wanted i depth)) (iota 12))
           (find-first-step circuit wanted (+ depth 1)))))

;; Whether stepping the top card of station i, then at most depth - 1 more moves, makes progress.
(define (step-reaches? circuit wanted i depth)
  (let* ((cards (vector-ref circuit i))
         (j (modulo (+ i 1) 12))
         (target (vector-ref circuit j)))
    (and (pair? cards)
         (or (null? target) (> (get-value (car target)) (get-value (car cards))))
         (or (and (null? (cdr cards)) (pair? target))
             (and (> depth 1)
                  (begin (vector-set! circuit i (cdr cards))
                         (vector-set! circuit j (cons (car cards) target))
                         (let ((found (progress-within? circuit wanted (- depth 1))))
                           (vector-set! circuit i cards)
                           (vector-set! circuit j target)
                           found)))))))
(define (progress-within? circuit wanted depth)
  (find (lambda (i)
          (let ((cards (vector-ref circuit i)))
            (and (pair? cards)
                 (or (= (get-value (car cards)) (vector-ref wanted (get-suit (car cards))))
                     (step-reaches? circuit wanted i depth)))))
        (iota 12)))

(define (next-move)
  (or (find-move stations foundations button-pressed droppable)
      (step-move (find (lambda (slot) (eq? (step-kind slot) 'uncovers)) stations))
      (step-move (best-step))
      (let ((i (step-towards-progress))) (and i (step-move (list-ref stations i))))))

(define (game-over)
  (and (not (won?)) (or (not (empty-slot? stock)) (next-move))))

;;; Hints: a card home; a step that uncovers a card due home; a step onto the highest card it can reach;
;;; the first step of a short run of steps that makes progress; the deal.
(define (hint)
  (deal-hint (next-move) dealable (G_ "Deal a lap of cards round the circuit.")))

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
