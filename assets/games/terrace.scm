;;; Terrace: two decks; a terrace of eleven cards that play only to the foundations, nine piles built
;;; down in alternating colours with the wrap, one card at a time, and foundations built up in
;;; alternating colours from a base rank the player chooses among four dealt cards; the stock turned one
;;; card at a time onto the waste, once through.

(define stock 0)
(define waste 1)
(define terrace 2)
(define foundations '())
(define tableau '())
(def-save-var base #f)   ; the foundations' first rank, once the player has chosen it

(define (new-game)
  (initialize-playing-area)
  (set! base #f)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! terrace (add-pile! 'reserve 3 0 'right))
  (set! foundations (add-piles! 8 'foundation 1 1.3 'stacked))
  (set! tableau (add-piles! 9 'tableau 0 2.6 'down))
  (let* ((deck (deal-from-deck! terrace (shuffle (make-decks 2)) 11 #t))
         (rest (deal-piles! (candidates) deck 1 #t)))
    (deal-from-deck! stock rest (length rest) #f))
  (set-score! 0)
  (set-statusbar-message (G_ "Choose the base rank: move one of the four cards to a foundation."))
  (list 9 5))

;; The four piles dealt first, among which the player picks the base.
(define (candidates) (list-head tableau 4))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (home-link? below above) (up-alt-color-wrap? below above))
(define (link? below above) (down-alt-color-wrap? below above))

;; One card at a time: the terrace's top card, the waste's, a pile's top card, or the next stock card for
;; an empty pile.  Before the base is chosen only the four dealt cards move.
(define (button-pressed slot cards)
  (and (null? (cdr cards))
       (if base
           (or (= slot terrace) (= slot waste) (= slot stock) (tableau? slot))
           (memv slot (candidates)))))

(define (droppable start cards end)
  (and (not (= start end))
       (null? (cdr cards))
       (cond ((not base) (and (memv start (candidates)) (foundation? end)))
             ((foundation? end) (and (not (= start stock))
                                     (two-deck-foundation-accepts? end (car cards) base home-link?)))
             ((or (= start terrace) (not (tableau? end))) #f)
             ((empty-slot? end) (or (= start waste) (= start stock)))
             (else (and (not (= start stock)) (link? (get-top-card end) (car cards)))))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards-face-up! end cards)
              (if (not base) (choose-base! (get-value (car cards))))
              (set-score! (cards-in foundations))
              #t)))

;; The chosen card's rank becomes the base; the empty piles are filled from the stock.
(define (choose-base! rank)
  (set! base rank)
  (deal-cards-face-up! stock (empty-slots tableau))
  (set-statusbar-message ""))

(define (button-clicked slot)
  (and (= slot stock) base (turn-onto-waste! stock waste 1)))

;; A double click sends a card home; before the base is chosen, it chooses the card it falls on.
(define (button-double-clicked slot)
  (let ((card (get-top-card slot)))
    (and card (button-pressed slot (list card)) (not (= slot stock))
         (let ((target (if base (find-two-deck-foundation foundations card base home-link?) (car foundations))))
           (and target (button-released slot (list (remove-card! slot)) target))))))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

(define (safe? card) (two-deck-safe-home? card foundations base link?))

;; The entry's order once the base is chosen: the terrace card home; other cards home; the waste card
;; onto the tableau; moves within the tableau.
(define (next-move)
  (or (first-home-move (list terrace) foundations droppable)
      (waste-first-move waste foundations tableau button-pressed droppable link? safe?)))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 #f (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (extras-builder-way (list terrace waste) tableau foundations button-pressed droppable stock-useful?))

(define (game-over)
  (and (not (won?)) (or (not base) (stock-useful?) (next-move) (way-move))))

;; The candidate to choose: the one whose rank the terrace holds most, a card counting more the nearer it
;; lies to the top (11 for the top card down to 1 for the bottom one); the leftmost among equals.
(define (best-candidate)
  (let ((terrace-cards (get-cards terrace)))
    (fold (lambda (pile best)
            (if (> (rank-weight (get-top-card pile) terrace-cards) (rank-weight (get-top-card best) terrace-cards))
                pile
                best))
          (car (candidates)) (cdr (candidates)))))
(define (rank-weight card cards)
  (rank-weight-from (get-value card) cards (length cards) 0))
(define (rank-weight-from rank cards weight total)
  (if (null? cards)
      total
      (rank-weight-from rank (cdr cards) (- weight 1)
                        (if (= (get-value (car cards)) rank) (+ total weight) total))))

(define (hint)
  (if (not base)
      (hint-placed-move (best-candidate) 1 (car foundations))
      (placed-builder-hint (next-move) stock stock-useful? (G_ "Turn the next card of the stock.") way-move)))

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
