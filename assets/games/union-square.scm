;;; Union Square: two decks, sixteen piles of one card built up or down in suit, a stock turned once
;;; onto a waste pile, and four foundations, one per suit, each built from the ace up to the king and
;;; then from the second king back down to the second ace.

(define stock 0)
(define waste 1)
(define tableau '())
(define foundations '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! tableau (add-fanned-rows! '(0 2.5 5 7.5) '(1.25 2.5 3.75 5)))
  (set! foundations (map (lambda (y) (add-pile! 'foundation 10.5 y 'stacked)) '(1.25 2.5 3.75 5)))
  (let ((rest (deal-row! (shuffle (make-decks 2)) tableau 16)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 11.5 6))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

;;; The rules, over a position (#f for the board) so the hints can look a move ahead.

;; A foundation's next card: the ace of a suit no foundation has yet, then up in suit to the king,
;; then the suit's other king and down to its other ace.
(define (foundation-takes? pos f card)
  (let* ((cards (pile-cards pos f)) (n (length cards)))
    (if (null? cards)
        (and (= (get-value card) ace)
             (not (find (lambda (g) (let ((top (pile-top pos g))) (and top (same-suit? top card)))) foundations)))
        (and (same-suit? (car cards) card)
             (= (get-value card) (if (< n 13) (+ n 1) (- 26 n)))))))

;; A pile's next card: one rank from its top card in the same suit, the way the pile already goes
;; once it holds two cards.
(define (pile-fits? cards card)
  (and (same-suit? (car cards) card)
       (if (null? (cdr cards))
           (up-or-down? (car cards) card)
           (= (- (get-value card) (get-value (car cards)))
              (- (get-value (car cards)) (get-value (cadr cards)))))))

(define (accepts? pos start card end)
  (cond ((foundation? end) (foundation-takes? pos end card))
        ((tableau? end)
         (let ((cards (pile-cards pos end)))
           (if (null? cards) (= start waste) (pile-fits? cards card))))
        (else #f)))

(define (button-pressed slot cards)
  (and (or (= slot waste) (tableau? slot)) (null? (cdr cards))))

(define (droppable start cards end)
  (and (not (= start end)) (null? (cdr cards)) (accepts? #f start (car cards) end)))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

;; A click on the stock turns its next card onto the waste; a click on an empty pile puts it there.
(define (button-clicked slot)
  (cond ((= slot stock) (turn-onto-waste! stock waste 1))
        ((and (tableau? slot) (empty-slot? slot) (not (empty-slot? stock)))
         (add-card! slot (make-visible (remove-card! stock)))
         #t)
        (else #f)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

;;; Hints.  Progress is a card home, the waste card played or a pile emptied; none can be undone.
;;; The order: foundation moves; the waste card to the tableau, onto a card before an empty pile; a
;;; pile emptied onto another; the stock.  Once the stock is empty, the first move of a shortest way
;;; of moves from pile to pile to progress (a run moved card by card onto the card below its end, say,
;;; to free a card the foundations want): the next hints make that progress, so they never go round.

(define (moves-at pos)
  (append-map (lambda (from)
                (let ((card (pile-top pos from)))
                  (if card
                      (map (lambda (to) (list from 1 to))
                           (filter (lambda (to) (and (not (= to from)) (accepts? pos from card to)))
                                   (append foundations tableau)))
                      '())))
              (cons waste tableau)))

(define (home-move? pos move) (foundation? (caddr move)))
(define (waste-move? pos move) (= (car move) waste))
(define (emptying-move? pos move) (null? (cdr (pile-cards pos (car move)))))
(define (progress? pos move) (or (home-move? pos move) (waste-move? pos move) (emptying-move? pos move)))

;; -> the first move of a shortest way to progress, 'lost or 'unsure (after search-budget positions).
(define search-budget 300)
(define (way-to-progress pos moves)
  (progress-look-ahead pos moves moves-at progress? '() search-budget 0))

(define (next-move)
  (let* ((pos (board-position)) (moves (moves-at pos)))
    (or (find (lambda (move) (home-move? pos move)) moves)
        (find (lambda (move) (and (waste-move? pos move) (pair? (pile-cards pos (caddr move))))) moves)
        (find (lambda (move) (waste-move? pos move)) moves)
        (find (lambda (move) (emptying-move? pos move)) moves)
;; While the search is unsure the game goes on and the hint names the first move there is.
        (and (empty-slot? stock) (pair? moves)
             (let ((found (way-to-progress pos moves)))
               (cond ((pair? found) found)
                     ((eq? found 'unsure) (car moves))
                     (else #f)))))))

(define (game-over)
  (and (not (won?)) (or (not (empty-slot? stock)) (next-move))))

(define (hint)
  (let ((move (next-move)))
    (cond (move (hint-for-placed-move move))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Turn the next card of the stock.")))
          (else (hint-no-moves)))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
