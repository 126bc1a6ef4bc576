;;; Thirteen: five piles and two reserve cells.  Two available cards (pile tops and reserve cards)
;;; whose ranks total thirteen go to the discard pile together, a king goes alone, and an empty pile
;;; takes any available card.  Each deal puts a card on every pile; the last two fill the reserves.

(define stock 0)
(define piles '())
(define reserves '())
(define discard 0)
(define sources '())   ; the piles and the reserves: their top cards are available

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! piles (add-piles! 5 'tableau 2 0 'down))
  (set! reserves (list (add-pile! 'reserve 8 0 'stacked) (add-pile! 'reserve 8 1.25 'stacked)))
  (set! discard (add-pile! 'foundation 10 0 'stacked))
  (set! sources (append piles reserves))
  (deal-cells-from-stock! stock piles)
  ;; Room below the piles for a fan of eleven cards.
  (list 11 3))

(define (pairs? a b) (ranks-total? 13 a b))

(define (button-pressed slot cards)
  (and (memv slot sources) (null? (cdr cards))))

;; A card dropped back on the pile it left is no move, even when that pile is empty now.
(define (to-empty-pile? start cards end)
  (and (null? (cdr cards)) (not (= start end)) (memv end piles) (empty-slot? end)))

(define (droppable start cards end)
  (and (memv start sources)
       (or (pair-source-drop? start cards end sources pairs?)
           (and (= end discard) (king? (car cards)))
           (to-empty-pile? start cards end))
       #t))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (if (and (memv end piles) (empty-slot? end))
                  (add-cards! end cards)
                  (discard-dropped! discard cards end))
              #t)))

(define (button-clicked slot)
  (and (= slot stock) (deal-next-row!)))

(define (button-double-clicked slot)
  (discard-king! slot sources discard))

;; Five cards onto the piles, or the last two into the reserves -> #t when the stock had cards.
(define (deal-next-row!)
  (and (not (empty-slot? stock))
       (begin (deal-cards-face-up! stock (if (= (slot-length stock) (length reserves)) reserves piles))
              #t)))

(define (do-deal-next-cards) (deal-next-row!))
(define (dealable) (not (empty-slot? stock)))

(define (won?) (= (slot-length discard) 52))

;; Moving a card onto an empty pile uncovers the card under it, which may pair; the move fills an
;; empty pile, so such moves run out.
(define (uncovering-move-left?)
  (and (pair? (empty-slots piles)) (any covers-a-card? piles)))
(define (covers-a-card? pile) (> (slot-length pile) 1))

(define (game-over)
  (and (not (won?))
       (or (not (empty-slot? stock))
           (king-or-pair? sources pairs? #f)
           (uncovering-move-left?))))

(define (winning-game) (won?))

;; A king; a pair that uncovers a card pairing at once; any pair; a card onto an empty pile that
;; uncovers a king or a card that pairs; the deal; any card onto an empty pile that uncovers another.
(define (hint)
  (let* ((cards (top-cards sources))
         (king (card-position cards king?))
         (pairs (card-pairs cards pairs? #f))
         (empty (empty-slots piles)))
    (cond (king (hint-discard (list-ref sources king) discard))
          ((pair-uncovering-partner sources cards pairs? pairs) => (lambda (pair) (hint-pair sources pair)))
          ((pair? pairs) (hint-pair sources (car pairs)))
          ((and (pair? empty) (find (lambda (id) (uncovers-play? id cards)) piles))
           => (lambda (id) (hint-move id 1 (car empty))))
          ((not (empty-slot? stock)) (hint-deal (G_ "Deal a row from the stock.")))
          ((and (pair? empty) (find covers-a-card? piles))
           => (lambda (id) (hint-move id 1 (car empty))))
          (else (hint-no-moves)))))

;; Whether the card under the top of pile is a king or pairs with an available card other than the top.
(define (uncovers-play? pile cards)
  (let ((under (get-nth-card pile 1)))
    (and under
         (or (king? under)
             (card-position-except cards (lambda (c) (pairs? under c)) (list (slot-position sources pile)) 0))
         #t)))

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
