;;; Klondike: seven piles built down in alternating colours, four foundations built up in suit from the
;;; ace, and a stock turned onto a waste pile one card or three at a time.
;;;
;;; Base of gold-mine, saratoga, thumb-and-pouch and whitehead: the family parameters below are globals
;;; read when the procedures run, so a variant loads this script with (primitive-load-path "klondike"),
;;; sets or redefines what differs and calls (register-klondike).

;;; Family parameters.
(define tableau-face-up? #f)           ; deal every tableau card face up
(define empty-pile-accepts-king-only? #t)
(define (tableau-link? below above) (down-alt-color? below above))
(define (run-link? below above) (tableau-link? below above))   ; what a run moving as one follows

;;; Options (kept across deals, not undone).
(define deal-three? #f)
(define three-passes? #f)

(define (cards-per-turn) (if deal-three? 3 1))
(define (passes-allowed) (if three-passes? 3 #f))   ; #f: no limit

;;; Slots, fixed by the layout.
(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define tableau '(6 7 8 9 10 11 12))

;;; The number of times the waste went back to the stock in this deal.
(def-save-var redeals 0)

(define (klondike-layout)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'right 3))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! tableau (add-piles! 7 'tableau 0 1.25 'down)))

;; Pile i (counted from 1) gets i cards, only the top one face up; the rest goes to the stock.
(define (deal-tableau deck piles n)
  (if (null? piles)
      deck
      (let ((rest (deal-from-deck! (car piles) deck n tableau-face-up?)))
        (flip-top-card! (car piles))
        (deal-tableau rest (cdr piles) (+ n 1)))))

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (klondike-layout)
  (let ((rest (deal-tableau (shuffle (make-deck)) tableau 1)))
    (deal-from-deck! stock rest (length rest) #f))
  (update-status)
  (list 7 6))

(define (update-status)
  (let ((left (passes-left)))
    (set-statusbar-message
     (if left (string-append (G_ "Redeals left: ") (number->string left)) ""))))

;; Redeals still allowed, or #f without a limit.
(define (passes-left)
  (if (passes-allowed) (- (passes-allowed) 1 redeals) #f))

(define (update-score!)
  (set-score! (cards-in foundations)))

;;; Which cards may be picked up.

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (cond ((= slot waste) (null? (cdr cards)))
        ((foundation? slot) (null? (cdr cards)))
        ((tableau? slot) (run-ok? cards run-link?))
        (else #f)))

;;; Where they may go.

(define (tableau-accepts? slot cards)
  (let ((top (get-top-card slot))
        (lowest (last cards)))
    (if top
        (and (is-visible? top) (tableau-link? top lowest))
        (or (not empty-pile-accepts-king-only?) (= (get-value lowest) king)))))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end) (and (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((tableau? end) (tableau-accepts? end cards))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin
         (add-cards! end cards)
         (if (tableau? start) (flip-top-card! start))
         (update-score!)
         #t)))

;;; The stock: deal onto the waste, or turn the waste back over when the stock is empty.

(define (can-redeal?)
  (and (empty-slot? stock)
       (not (empty-slot? waste))
       (let ((left (passes-left))) (or (not left) (> left 0)))))

(define (turn-stock!)
  (cond ((not (empty-slot? stock))
         (turn-cards! (cards-per-turn))
         (update-status)
         #t)
        ((can-redeal?)
         (set-cards! stock (map make-invisible (reverse (get-cards waste))))
         (set-cards! waste '())
         (set! redeals (+ redeals 1))
         (update-status)
         #t)
        (else #f)))

(define (turn-cards! n)
  (if (and (> n 0) (turn-card! stock waste))
      (turn-cards! (- n 1))))

(define (button-clicked slot)
  (and (= slot stock) (turn-stock!)))

;; A double click sends the top card to its foundation.
(define (button-double-clicked slot)
  (let ((card (get-top-card slot)))
    (and card
         (is-visible? card)
         (not (foundation? slot))
         (or (= slot waste) (tableau? slot))
         (let ((target (find-foundation-for foundations card)))
           (and target
                (begin
                  (remove-card! slot)
                  (add-card! target card)
                  (if (tableau? slot) (flip-top-card! slot))
                  (update-score!)
                  #t))))))

;;; The end of the game.

(define (won?) (= (cards-in foundations) 52))

(define (winning-game) (won?))

;; #f when the game is won, or when nothing can change any more: no card of the tableau or the waste
;; can go anywhere useful, and no card left in the stock and waste could ever be played.
(define (game-over)
  (and (not (won?))
       (or (stock-card-playable?) (useful-move))))

;; A move that is not a pure shuffle: anything to a foundation, the waste card anywhere, or a tableau
;; run that uncovers a card or leaves a pile empty (a whole pile is not moved to a gap).
(define (useful-move)
  (or (find-move (cons waste tableau) foundations button-pressed droppable)
      (find-move (list waste) tableau button-pressed droppable)
      (find-move tableau tableau uncovering-pickable? not-whole-to-gap?)))

;; The whole run a pile offers above a face-down card, an unrelated card or nothing: moving it shows a
;; card that was not reachable before.
(define (uncovering-pickable? slot cards)
  (and (button-pressed slot cards)
       (let ((below (get-nth-card slot (length cards))))
         (or (not below)
             (not (is-visible? below))
             (not (run-link? below (last cards)))))))

(define (not-whole-to-gap? start cards end)
  (and (droppable start cards end)
       (or (get-nth-card start (length cards)) (not (empty-slot? end)))))

;; For hints: into a gap only when that turns a face-down card, so hints never walk a run round the gaps.
(define (uncovering-drop? start cards end)
  (and (not-whole-to-gap? start cards end)
       (or (not (empty-slot? end))
           (let ((below (get-nth-card start (length cards)))) (not (is-visible? below))))))

;; Whether some card still in the stock or the waste could be played on the tableau or a foundation as
;; the table stands; with the stock to turn, play can go on only then.
(define (stock-card-playable?)
  (and (or (not (empty-slot? stock)) (can-redeal?))
       (some-card-fits? (append (get-cards stock) (get-cards waste))
                        (map get-top-card foundations)
                        (map get-top-card tableau))))

(define (some-card-fits? cards foundation-tops pile-tops)
  (and (pair? cards)
       (or (fits-foundation? (car cards) foundation-tops)
           (fits-pile? (car cards) pile-tops)
           (some-card-fits? (cdr cards) foundation-tops pile-tops))))

(define (fits-foundation? card tops)
  (and (pair? tops)
       (or (if (car tops) (up-same-suit? (car tops) card) (= (get-value card) ace))
           (fits-foundation? card (cdr tops)))))

(define (fits-pile? card tops)
  (and (pair? tops)
       (or (if (car tops)
               (and (is-visible? (car tops)) (tableau-link? (car tops) card))
               (or (not empty-pile-accepts-king-only?) (= (get-value card) king)))
           (fits-pile? card (cdr tops)))))

;;; Hints, in this order: aces and twos to the foundations; a move that turns a face-down card, from the
;;; longest pile first; a king to an empty pile; the waste card; any other foundation move; the stock.

(define (hint)
  (let ((move (or (find-move (cons waste tableau) foundations low-card-pickable? droppable)
                  (find-move (piles-by-hidden-cards) tableau uncovering-pickable? uncovering-drop?)
                  (find-move (append tableau (list waste)) (empty-slots tableau) king-pickable? droppable)
                  (find-move (list waste) tableau button-pressed droppable)
                  (find-move (cons waste tableau) foundations button-pressed droppable))))
    (cond (move (hint-for-move move))
          ((not (empty-slot? stock)) (hint-click stock (G_ "Deal a new card from the deck.")))
          ((can-redeal?) (hint-click stock (G_ "Turn the waste pile over.")))
          (else (hint-no-moves)))))

(define (low-card-pickable? slot cards)
  (and (null? (cdr cards)) (<= (get-value (car cards)) 2) (button-pressed slot cards)))

;; A king-headed run that is not already the whole pile.
(define (king-pickable? slot cards)
  (and (= (get-value (last cards)) king)
       (button-pressed slot cards)
       (or (= slot waste) (get-nth-card slot (length cards)))))

(define (hidden-count slot) (count-if (lambda (card) (not (is-visible? card))) (get-cards slot)))
(define (piles-by-hidden-cards)
  (sort tableau (lambda (a b) (> (hidden-count a) (hidden-count b)))))

;;; Options: how many cards a turn of the stock deals, and how often the waste may be turned over.

(define (get-options)
  (list 'begin-exclusive
        (list (G_ "Deal one card") (not deal-three?))
        (list (G_ "Deal three cards") deal-three?)
        'end-exclusive
        'begin-exclusive
        (list (G_ "Unlimited passes") (not three-passes?))
        (list (G_ "Three passes") three-passes?)
        'end-exclusive))

(define (apply-options options)
  (let ((flags (option-values options)))
    (set! deal-three? (cadr flags))
    (set! three-passes? (cadddr flags))))

(define (timeout) #f)

;; For variants whose stock rules are fixed: n cards a turn, a single pass, and none of klondike's
;; options offered.
(define (fix-stock-rules! n)
  (set! cards-per-turn (lambda () n))
  (set! passes-allowed (lambda () 1))
  (set! get-options no-options)
  (set! apply-options ignore-options))

;; A variant calls this again after its changes: the engine keeps the procedures registered here,
;; so one that the variant redefines must be registered anew.
(define (register-klondike)
  (register-game (list droppable-feature)
    'new-game new-game
    'button-pressed button-pressed
    'button-released button-released
    'button-clicked button-clicked
    'button-double-clicked button-double-clicked
    'game-over game-over
    'winning-game winning-game
    'hint hint
    'get-options get-options
    'apply-options apply-options
    'timeout timeout
    'droppable droppable))

(register-klondike)
