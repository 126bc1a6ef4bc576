;;; Eliminator: four piles of thirteen face-up cards and six foundations.  A pile's top card goes onto
;;; any empty foundation, or onto one whose top card is one rank above or below it (a king and an ace
;;; are neighbours); nothing else moves.

(define foundations '())
(define piles '())

(define (new-game)
  (initialize-playing-area)
  (set! foundations (add-piles! 6 'foundation 0 0 'stacked))
  (set! piles (add-piles! 4 'tableau 1 1 'down))
  (deal-piles! piles (shuffle (make-deck)) 13 #t)
  (list 6 4.4))

(define (update-score!) (set-score! (cards-in foundations)))

;; An empty foundation takes any card.
(define (takes? top card) (or (not top) (up-or-down-wrap? top card)))

(define (button-pressed slot cards)
  (and (memv slot piles) (null? (cdr cards))))

(define (droppable start cards end)
  (and (memv start piles) (memv end foundations) (null? (cdr cards))
       (takes? (get-top-card end) (car cards))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-card! end (car cards)) (update-score!) #t)))

;; Sends the top card to a foundation that continues with it, or else to an empty one.
(define (button-double-clicked slot)
  (let ((card (and (memv slot piles) (get-top-card slot))))
    (and card
         (let ((to (or (find-foundation-building-on card foundations) (find empty-slot? foundations))))
           (and to (begin (remove-card! slot) (add-card! to card) (update-score!) #t))))))

(define (find-foundation-building-on card ids)
  (find (lambda (id) (let ((top (get-top-card id))) (and top (up-or-down-wrap? top card)))) ids))

(define (won?) (all-empty? piles))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (any empty-slot? foundations)
           (any (lambda (id) (let ((card (get-top-card id))) (and card (find-foundation-building-on card foundations))))
                piles))))

;;; Hint: the play onto a started foundation that opens the longest chain on it; only when there is
;;; none, the card to start an empty foundation with, again by the longest chain.

(define (best-play sources targets)
  (let ((plays (append-map (lambda (target) (plays-onto sources target)) targets)))
    (and (pair? plays)
         (best-of-plays sources plays (quotient chain-work-limit (length plays)) #f -1))))
(define (plays-onto sources target)
  (let ((top (get-top-card target)))
    (map (lambda (i) (cons i target))
         (filter (lambda (i) (and (pair? (vector-ref sources i)) (takes? top (car (vector-ref sources i)))))
                 (iota (vector-length sources))))))
(define (best-of-plays sources plays limit best value)
  (if (null? plays)
      best
      (let ((v (chain-start-value (get-top-card (cdar plays)) sources pile-open? takes? no-preference limit
                                  (caar plays))))
        (if (> v value)
            (best-of-plays sources (cdr plays) limit (car plays) v)
            (best-of-plays sources (cdr plays) limit best value)))))

(define (hint)
  (let* ((sources (list->vector (map get-cards piles)))
         (started (remove-if empty-slot? foundations))
         (play (or (best-play sources started)
                   (and (< (length started) 6) (best-play sources (list (find empty-slot? foundations)))))))
    (if play
        (hint-move (list-ref piles (car play)) 1 (cdr play))
        (hint-no-moves))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'droppable droppable
  'button-released button-released
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint)
