;;; Scuffle: eight piles built down regardless of suit, one card at a time, and a stock turned onto a
;;; waste pile three times; the waste card may change places with any tableau card of its rank.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define tableau '(6 7 8 9 10 11 12 13))
(define redeals-allowed 2)

(def-save-var redeals 0)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 4 0 'stacked))
  (set! tableau (add-piles! 8 'tableau 0 1.25 'down))
  (let ((rest (deal-row! (deal-row! (deal-row! (deal-row! (shuffle (make-deck)) tableau 8) tableau 8) tableau 8)
                         tableau 8)))
    (deal-from-deck! stock rest (length rest) #f))
  (show-redeals-left redeals redeals-allowed)
  (home-search-rules! foundations tableau (list waste) search-pickable? search-accepts? link? ranks-beside
                      (lambda (pos moves) moves))
  (home-card-classes! get-value)
  (list 8 4.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (link? below above) (one-lower? below above))

;; The rank of the waste's top card, or #f.
(define (waste-rank)
  (let ((top (get-top-card waste))) (and top (get-value top))))

;; A card of the waste's rank anywhere in a pile may be dragged, with the cards on it, to scuffle.
(define (button-pressed slot cards)
  (cond ((= slot waste) (null? (cdr cards)))
        ((tableau? slot) (or (null? (cdr cards)) (scuffle-card? (last cards))))
        (else #f)))
(define (scuffle-card? card) (eqv? (get-value card) (waste-rank)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((= end waste) (and (tableau? start) (scuffle-card? (last cards))))
             ((not (null? (cdr cards))) #f)
             ((foundation? end) (foundation-accepts? end (car cards)))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (or (not top) (link? top (car cards)))))
             (else #f))))

;; A scuffle puts the waste's card where the tableau card lay and that card on the waste; the cards
;; lying on it go back as they were.
(define (button-released start cards end)
  (and (droppable start cards end)
       (begin
         (if (= end waste)
             (let ((waste-card (remove-card! waste)))
               (set-cards! start (append (list-head cards (- (length cards) 1)) (list waste-card) (get-cards start)))
               (add-card! waste (last cards)))
             (add-cards! end cards))
         (set-score! (cards-in foundations))
         #t)))

;; The depth of the uppermost card of the waste's rank in a pile, or #f.
(define (scuffle-depth slot)
  (and (tableau? slot) (waste-rank) (list-index scuffle-card? (get-cards slot))))

(define (scuffle! slot)
  (let ((n (+ 1 (scuffle-depth slot))))
    (button-released slot (remove-cards! slot n) waste)))

(define (button-clicked slot)
  (cond ((= slot stock)
         (counted-stock-click! stock waste 1 redeals redeals-allowed
                              (lambda (n) (set! redeals n))))
        ((scuffle-depth slot) (scuffle! slot))
        (else #f)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (single? slot cards) (and (null? (cdr cards)) (button-pressed slot cards)))
(define (top-card? slot cards) (null? (cdr cards)))
(define (due? card) (goes-home? card foundations droppable))
(define (safe? card) (safe-home? card foundations ace link?))

;; A scuffle that brings a card due home to the waste: (from count waste), the card and those on it.
(define (scuffle-to-home)
  (and (waste-rank)
       (let ((pile (find scuffle-home-depth tableau)))
         (and pile (list pile (+ 1 (scuffle-home-depth pile)) waste)))))
(define (scuffle-home-depth pile)
  (list-index (lambda (card) (and (scuffle-card? card) (due? card))) (get-cards pile)))

;; -> (from count to) in the entry's order: a card home; a scuffle that brings a card due home to the
;; waste; a build that empties a pile or uncovers a card due home; the waste card onto the tableau;
;; then other builds that join cards in sequence.
(define (next-move)
  (or (find-move (cons waste tableau) foundations single? droppable)
      (scuffle-to-home)
      (find-move tableau tableau top-card?
                 (lambda (start cards end)
                   (and (droppable start cards end)
                        (let ((below (card-under start cards)))
                          (if below
                              (due? below)
                              (and (not (empty-slot? end))
                                   (not (covers-ready? end start foundations tableau top-card? droppable))))))))
      (find-move (list waste) tableau single? droppable)
      (builder-move '() foundations tableau top-card? droppable link? safe?)))

;; Once the stock has nothing to offer: a build that uncovers a card the waste card can go on, at once
;; or once the card under it moves too.
(define (waste-opening) (find-move tableau tableau top-card? opens-for-waste?))

(define (opens-for-waste? start cards end)
  (let ((card (get-top-card waste))
        (left (list-tail (get-cards start) (length cards))))
    (and card (pair? left) (droppable start cards end)
         (or (link? (car left) card)
             (and (pair? (cdr left))
                  (link? (cadr left) card)
                  (find (lambda (pile) (and (not (= pile start)) (not (= pile end)) (droppable start (list (car left)) pile)))
                        tableau))))))

;; The stock is worth turning while a card it can bring to the waste could be played or scuffle a
;; card due home.
(define (stock-useful?)
  (and (or (not (empty-slot? stock)) (can-redeal-waste? stock waste redeals redeals-allowed))
       (let ((cards (reachable-stock-cards stock waste 1 (< redeals redeals-allowed))))
         (or (stock-card-fits? cards waste (append foundations tableau) droppable)
             (let ((ranks (map get-value (due-in-tableau))))
               (find (lambda (card) (memv (get-value card) ranks)) cards))))))

;; The cards due home (the next of each suit) that lie in the tableau.
(define (due-in-tableau)
  (let ((cards (append-map get-cards tableau)))
    (filter (lambda (card) (find (lambda (other) (same-card? card other)) cards))
            (map (lambda (suit) (make-visible-card (+ 1 (home-count foundations suit)) suit))
                 (filter (lambda (suit) (< (home-count foundations suit) 13)) (list club diamond heart spade))))))

;;; When neither the stock nor the moves above can do anything more, the search for a card home over
;;; positions (as the open packers play it) decides, by the moves of single cards off the piles and the
;;; waste.
(define (search-pickable? pos slot cards)
  (and (or (= slot waste) (tableau? slot)) (null? (cdr cards))))
(define (search-accepts? pos start cards end)
  (and (null? (cdr cards))
       (cond ((foundation? end) (pile-takes? pos end (car cards) ace up-same-suit?))
             ((tableau? end) (pile-takes? pos end (car cards) #f link?))
             (else #f))))

;; Whether the stock is worth turning is the cheaper question, asked first.
(define (game-over)
  (and (not (won?))
       (or (stock-useful?)
           (let ((pos (board-position)))
             (or (fresh-or-false pos (next-move)) (fresh-or-false pos (waste-opening)) (home-move-at pos))))))

;;; Hints: the rest of a way the search found; the order above, a scuffle named as a click on its pile
;;; when the card lies uppermost of its rank there; then the stock; then a build that makes room for the
;;; waste card; last, the search's move.
(define (hint)
  (let* ((pos (board-position))
         (found (begin (home-visit! pos) (or (kept-way-move pos) (fresh-or-false pos (next-move)))))
         (move (and found (direct-move pos found))))
    (cond ((and move (= (caddr move) waste) (= (cadr move) (+ 1 (scuffle-depth (car move)))))
           (hint-click (car move)
                       (string-append (G_ "Click the pile to swap ")
                                      (get-name (get-nth-card (car move) (- (cadr move) 1)))
                                      (G_ " with the waste card."))))
          ;; the waste opening only once the stock can do nothing more
          (else (builder-hint (or move (and (not (stock-useful?))
                                            (let ((late (or (fresh-or-false pos (waste-opening)) (home-hint-move-at pos))))
                                              (and late (direct-move pos late)))))
                              stock stock-useful? (G_ "Turn the next card of the stock."))))))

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
