;;; Valentine: four piles of one card each, a stock and a waste that holds one card.  Piles build down
;;; in suit; a top card or a whole built run moves onto the card one rank higher of its suit, and an
;;; empty pile takes the waste card.  The deal turns a card onto an empty waste, or else gathers the
;;; piles under the stock and lays out four cards anew.  The game is won with four runs from king to
;;; ace, and ends only then.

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

(define (game-over) (not (won?)))

;;; Hints: a built run onto the card one rank higher of its suit; the waste card onto a pile, onto a
;;; card before an empty pile; the stock.

(define (build-move)
  (any (lambda (from)
         (and (not (empty-slot? from))
              (let ((run (built-run (get-cards from))))
                (let ((to (find (lambda (to) (droppable from run to)) piles)))
                  (and to (list from (length run) to))))))
       piles))

(define (waste-move)
  (and (not (empty-slot? waste))
       (let ((cards (get-cards waste)))
         (let ((to (or (find (lambda (to) (and (not (empty-slot? to)) (droppable waste cards to))) piles)
                       (find empty-slot? piles))))
           (and to (list waste 1 to))))))

(define (hint)
  (let ((move (or (build-move) (waste-move))))
    (cond (move (hint-for-move move))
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
