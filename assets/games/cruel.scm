;;; Cruel: the aces start on the foundations and the other 48 cards lie face up in twelve piles of four.
;;; Piles build down in suit, top card only, and an emptied pile is not refilled by a move.  The redeal,
;;; as often as wanted, gathers the piles up in order and deals them out again in fours, unshuffled.

(define stock 0)
(define foundations '(1 2 3 4))
(define tableau '())
;; Whether the gathered order is still the one the deal or the last redeal laid out: only a lone card
;; laid on the pile before it has moved since, and a redeal would rebuild the same piles.
(def-save-var order-kept #t)

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 2 0 'stacked))
  (set! tableau (append (add-piles! 6 'tableau 0 1 'down) (add-piles! 6 'tableau 0 4 'down)))
  (for-each (lambda (f suit) (add-card! f (make-visible-card ace suit))) foundations (list club diamond heart spade))
  (deal-piles! tableau (remove-if (lambda (card) (= (get-value card) ace)) (shuffle (make-deck))) 4 #t)
  (set-score! 4)
  (set! order-kept #t)
  (list 6 6))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (and (tableau? slot) (null? (cdr cards))))

(define (droppable start cards end)
  (and (null? (cdr cards))
       (builder-drop? start cards end foundations foundation-accepts? tableau down-same-suit? no-card?)))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (if (not (and (tableau? end) (empty-slot? start) (nearest-before? start end)))
                  (set! order-kept #f))
              (place-and-score! cards end foundations))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (dealable) (and (not order-kept) (redeal-changes? tableau 4)))
(define (redeal!) (and (dealable) (begin (redeal-piles! tableau 4) (set! order-kept #t) #t)))
(define (do-deal-next-cards) (redeal!))
(define (button-clicked slot) (and (= slot stock) (redeal!)))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

;; A card that is alone on its pile, put onto the top card of the nearest pile before it, leaves the
;; order the redeal gathers unchanged: the redeal would only undo it.  Every other move between piles
;; lays a card on the one card it follows, never parting a pair of lower cards, so no way of moves
;; and redeals comes back to a position.  The redeal is offered only after such a move.
(define (nearest-before? from to)
  (and (< (list-index (lambda (id) (= id to)) tableau) (list-index (lambda (id) (= id from)) tableau))
       (all-empty? (filter (lambda (id) (and (> id to) (< id from))) tableau))))
(define (changes-order? from to)
  (not (and (= (slot-length from) 1) (nearest-before? from to))))

(define (pile-move? from cards to)
  (and (tableau? to) (droppable from cards to) (changes-order? from to)))

;; The card a move leaves on top of its pile goes home at once.
(define (frees-home? from cards to)
  (and (pile-move? from cards to)
       (let ((under (card-under from cards)))
         (and under (find-foundation-for foundations under) #t))))

(define (goes-home-safely? from cards to)
  (and (droppable from cards to) (safe-home? (car cards) foundations ace down-same-suit?)))

(define move-finders
  (list (lambda () (find-move tableau foundations button-pressed goes-home-safely?))
        (lambda () (find-move tableau foundations button-pressed droppable))
        (lambda () (find-move tableau tableau whole-pile? pile-move?))
        (lambda () (find-move tableau tableau button-pressed frees-home?))
        (lambda () (find-move tableau tableau button-pressed pile-move?))))

;; A move that leaves the gathered order as it is, or #f.
(define (in-place-move) (find-move tableau tableau button-pressed droppable))

;; Over when no card can move and the redeal is not offered.  The hint's moves are every move there
;; is, so the top cards, read once, answer for them.
(define (game-over)
  (and (not (won?))
       (let ((tops (vector->list (top-cards tableau))))
         (or (card-goes-home? tops (vector->list (top-cards foundations)))
             (card-fits-pile? tops tops)
             (dealable)))))
(define (card-goes-home? cards homes)
  (and (pair? cards)
       (or (and (car cards) (fits-foundation-tops? (car cards) homes))
           (card-goes-home? (cdr cards) homes))))
(define (card-fits-pile? cards tops)
  (and (pair? cards)
       (or (and (car cards) (any (lambda (top) (and top (down-same-suit? top (car cards)))) tops))
           (card-fits-pile? (cdr cards) tops))))

;;; Hints: a safe card home, any card home, a pile emptied, a move that frees a card for the
;;; foundations, any other move that changes the order of the cards, the redeal, then a move that
;;; keeps the order.
(define (hint)
  (let ((move (first-move move-finders)))
    (cond (move (hint-for-move move))
          ((dealable) (hint-deal (G_ "Redeal the tableau.")))
          ((in-place-move) (hint-for-move (in-place-move)))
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
