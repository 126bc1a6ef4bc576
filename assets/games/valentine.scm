;;; Valentine: four piles of one card each, a stock and a waste that holds one card.  Piles build down
;;; in suit; a top card or a whole built run moves onto the card one rank higher of its suit, and an
;;; empty pile takes the waste card.  The deal turns a card onto an empty waste, or else gathers the
;;; piles under the stock and lays out four cards anew.  The game is won with four runs from king to
;;; ace; it ends as lost only when no card can ever be played again.

(define stock 0)
(define waste 1)
(define piles '(2 3 4 5))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! piles (add-piles! 4 'tableau 3 0 'down))
  (let ((deck (shuffle (make-deck))))
    (for-each (lambda (pile card) (add-card! pile (make-visible card))) piles (list-head deck 4))
    (deal-from-deck! stock (list-tail deck 4) 48 #f))
  (list 7 3.4))

;; The built run on top of a pile: its top cards going down in suit.
(define (built-run cards)
  (if (and (pair? (cdr cards)) (down-same-suit? (cadr cards) (car cards)))
      (cons (car cards) (built-run (cdr cards)))
      (list (car cards))))

(define (button-pressed slot cards)
  (cond ((= slot waste) #t)
        ((memv slot piles)
         (or (null? (cdr cards)) (= (length cards) (length (built-run (get-cards slot))))))
        (else #f)))

(define (droppable start cards end)
  (and (memv end piles)
       (not (= start end))
       (let ((top (get-top-card end)))
         (if top (down-same-suit? top (last cards)) (= start waste)))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards) #t)))

;;; The deal.

(define (deal!)
  (if (and (empty-slot? waste) (not (empty-slot? stock)))
      (turn-card! stock waste)
      (rebuild!))
  #t)

;; Each pile, pile 1 first, goes face down under the stock; the waste card then starts pile 1 and
;; the stock gives a card to each pile still empty.
(define (rebuild!)
  (set-cards! stock (apply append (get-cards stock)
                           (map (lambda (pile) (map make-invisible (reverse (get-cards pile)))) piles)))
  (for-each (lambda (pile) (set-cards! pile '())) piles)
  (if (not (empty-slot? waste)) (move-cards! waste (car piles) 1))
  (for-each (lambda (pile) (if (empty-slot? pile) (turn-card! stock pile))) piles))

(define (button-clicked slot) (and (= slot stock) (not (won?)) (deal!)))
(define (do-deal-next-cards) (deal!))
(define (dealable) (not (won?)))

;; Four piles of thirteen cards, each built down in suit: a king on the bottom, an ace on top.
(define (won?)
  (every (lambda (pile)
           (let ((cards (get-cards pile)))
             (and (= (length cards) 13) (= (length (built-run cards)) 13))))
         piles))

;;; The end of the game.  Turning and rebuilding alone go round a fixed cycle of layouts; the game
;;; goes on while some layout on that cycle offers a build or a place for the waste card, and ends as
;;; lost only when none does.  The deals are played on a copy: a vector of the stock, the waste and the
;;; piles, top card first.

(define (deal-copy state)
  (let ((stock (vector-ref state 0)) (waste (vector-ref state 1)))
    (if (and (null? waste) (pair? stock))
        (vector (cdr stock) (list (car stock)) (vector-ref state 2) (vector-ref state 3) (vector-ref state 4) (vector-ref state 5))
        (let* ((gathered (apply append stock (map (lambda (i) (reverse (vector-ref state i))) '(2 3 4 5))))
               (first (if (pair? waste) waste (list-head gathered 1)))
               (rest (if (pair? waste) gathered (cdr gathered))))
          (vector (list-tail rest 3) '() first (list (car rest)) (list (cadr rest)) (list (caddr rest)))))))

;; Whether a card can move at the copy: a built run onto the card one rank above of its suit, or the
;; waste card onto a pile.
(define (play-at? state)
  (let ((tops (map (lambda (i) (let ((cards (vector-ref state i))) (and (pair? cards) (car cards)))) '(2 3 4 5)))
        (waste (vector-ref state 1)))
    (or (any (lambda (i)
               (let ((cards (vector-ref state i)))
                 (and (pair? cards)
                      (let ((bottom (last (built-run cards))))
                        (any (lambda (top) (and top (down-same-suit? top bottom))) tops)))))
             '(2 3 4 5))
        (and (pair? waste)
             (any (lambda (top) (or (not top) (down-same-suit? top (car waste)))) tops)))))

;; -> #t when some layout the deals bring offers a play, 'unsure when the copy has not come round
;; within deal-limit deals, #f when it came round without one.
(define deal-limit 400)
(define (play-ahead? state)
  (let loop ((at (deal-copy state)) (n 1))
    (cond ((play-at? at) #t)
          ((equal? at state) #f)
          ((>= n deal-limit) 'unsure)
          (else (loop (deal-copy at) (+ n 1))))))
(define (board-state) (list->vector (map get-cards (cons stock (cons waste piles)))))

;; The answer for the board, kept for the position it was made on (derived from the board: undo needs
;; no copy of it), as game-over after a move and the hint that follows ask the same.
(define play-answer (cons #f #f))
(define (play-left?)
  (let ((state (board-state)))
    (if (equal? state (car play-answer))
        (cdr play-answer)
        (let ((found (or (play-at? state) (play-ahead? state))))
          (set! play-answer (cons state found))
          found))))

(define (game-over) (and (not (won?)) (play-left?) #t))

;;; Hints: a built run onto the card one rank higher of its suit; the waste card onto a pile, onto a
;;; card before an empty pile; the stock while a later layout offers a play.  A play that leaves the
;;; ring below as it is (the five of hearts onto the six from the pile after it) is not named: the
;;; deals would bring the layout before it round again, and following the hints would repeat it.  Read the cards as one
;;; ring, the waste, the stock from the top, then each pile from the bottom up (the order the deal
;;; gathers them in): turning a card leaves the ring as it is and a rebuild only turns it round, so the
;;; hints name a play only where it puts more cards of the ring next to the card one rank above of
;;; their suit, and never come back to a position.

(define (ring pos)
  (append (vector-ref pos waste) (vector-ref pos stock)
          (append-map (lambda (pile) (reverse (vector-ref pos pile))) piles)))

;; How many cards of the ring follow the card one rank above of their suit.
(define (ring-links pos)
  (let ((cards (ring pos)))
    (count-ring-links cards (car cards) 0)))
(define (count-ring-links cards first n)
  (let ((next (if (null? (cdr cards)) first (cadr cards))))
    (let ((n (if (down-same-suit? (car cards) next) (+ n 1) n)))
      (if (null? (cdr cards)) n (count-ring-links (cdr cards) first n)))))

(define (links-more? pos move)
  (> (ring-links (position-after pos move)) (ring-links pos)))


(define (build-move pos)
  (any (lambda (from)
         (and (pair? (vector-ref pos from))
              (let* ((run (built-run (vector-ref pos from)))
                     (to (find (lambda (to) (droppable from run to)) piles)))
                (and to (links-more? pos (list from (length run) to)) (list from (length run) to)))))
       piles))

(define (waste-move pos)
  (and (pair? (vector-ref pos waste))
       (find (lambda (move) (links-more? pos move))
             (map (lambda (to) (list waste 1 to))
                  (append (filter (lambda (to) (and (pair? (vector-ref pos to)) (droppable waste (vector-ref pos waste) to))) piles)
                          (filter (lambda (to) (null? (vector-ref pos to))) piles))))))

(define (hint)
  (let* ((pos (board-position))
         (move (or (build-move pos) (waste-move pos))))
    (cond (move (hint-for-move move))
          ((or (won?) (not (play-left?))) (hint-no-moves))
          ((and (empty-slot? waste) (not (empty-slot? stock)))
           (hint-click stock (G_ "Turn the next card of the stock.")))
          (else (hint-click stock (G_ "Click the stock to gather the piles under it and lay out four new ones."))))))

(register-game (list droppable-feature dealable-feature scores-disabled)
  'new-game new-game
  'button-pressed button-pressed
  'droppable droppable
  'button-released button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game won?
  'hint hint
  'dealable dealable)
