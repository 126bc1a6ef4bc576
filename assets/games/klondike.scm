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
  (show-redeals-left redeals (redeal-limit))
  (list 7 4.65))

;; The redeals allowed in a deal, or #f without a limit.
(define (redeal-limit) (and (passes-allowed) (- (passes-allowed) 1)))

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

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste (cards-per-turn) redeals (redeal-limit)
                            (lambda (n) (set! redeals n)))))

;; A double click sends the top card to its foundation.
(define (button-double-clicked slot)
  (send-home! slot foundations off-foundation? droppable button-released))
(define (off-foundation? slot cards) (and (not (foundation? slot)) (button-pressed slot cards)))

;;; The end of the game and the hints.  Progress is a card sent home, a face-down card turned up, a pile
;;; emptied or a card of the stock or the waste put into play.  The hint names the first move that one of
;;; the finders in hint-steps finds, each a move that makes progress; else a turn of the stock when it
;;; can bring up a card that could be played; else a move that opens progress for the next hints; else
;;; a turn of the stock when it can bring up a card that such a move would let be played; else the first
;;; move of a longer way to progress (way-move).  Where the way search takes cards back from the
;;; foundations (way-takes-back?), a way once found is followed to its end before the finders
;;; (builder-hint-move), and no hint goes back to a position the hints were asked at where the way
;;; search finds another.  game-over ends the
;;; game exactly when the hint has nothing to name.

(define (won?) (= (cards-in foundations) 52))

(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (and way-takes-back? (builder-way-step)) (stock-card-playable?) (next-move) (opening-move) (stock-card-playable-once-opened?)
           (way-move))))

(define (hint)
  (let ((move (if way-takes-back? (builder-hint-move next-move way-move) (next-move))))
    (cond (move (hint-for-move move))
          ((stock-card-playable?) (stock-hint))
          ((opening-move) (hint-for-move (opening-move)))
          ((stock-card-playable-once-opened?) (stock-hint))
          (else (way-hint hint-for-move (list way-move))))))

;; Every move of the waste's and the piles' cards, searched for a way to progress.  Where a variant sets
;; way-takes-back? (the variants, whose ways home often go through a card taken back: a pile's last card
;; or the waste card put on it, a card put on the card under it), the foundations' cards are searched
;; too; in Klondike opening-move brings back the cards a deal needs.  A card goes home in the search only
;; where spare-card? lets the hint send it.
(define way-takes-back? #f)
(define (way-move)
  (builder-way (if way-takes-back? (append (cons waste tableau) foundations) (cons waste tableau))
               (append foundations tableau) foundations tableau
               (list waste) way-pickable?
               (lambda (from cards to)
                 (and (droppable from cards to) (or (not (foundation? to)) (spare-card? from cards))))
               (lambda (slots)
                 (and (stock-turnable?)
                      (any (lambda (slot)
                             (let ((top (get-top-card slot)))
                               (and (or (tableau? slot) (foundation? slot)) (stock-card-fits-on? top (foundation? slot)))))
                           slots)))))

;; Where the game goes on through its foundations, an ace or a two is never taken back in the search:
;; only an ace could go on it, which gains nothing there, so it opens no way.
(define (way-pickable? slot cards)
  (and (button-pressed slot cards)
       (or (not (and builder-goes-on-back? (foundation? slot))) (>= (get-value (car cards)) 3))))

;; Whether a card the stock can still bring up could go on top (#f: an empty pile), a foundation's top
;; card when home?: asked of every move a way search tries, so kept per card for the same stock cards.
(define stock-fits-kept (cons #f (make-hash-table)))
(define (stock-card-fits-on? top home?)
  (let ((cards (stock-cards)))
    (if (not (eq? cards (car stock-fits-kept))) (set! stock-fits-kept (cons cards (make-hash-table))))
    (let* ((key (list top home?))
           (known (hash-ref (cdr stock-fits-kept) key 'none)))
      (if (eq? known 'none)
          (let ((fits (and (if home? (some-card-fits? cards (list top) '()) (some-card-fits? cards '() (list top))) #t)))
            (hash-set! (cdr stock-fits-kept) key fits)
            fits)
          known))))

(define (stock-hint)
  (hint-click stock (cond ((empty-slot? stock) (G_ "Turn the waste pile over onto the stock."))
                          (else (stock-turn-text (cards-per-turn))))))

(define (next-move) (first-move hint-steps))

;; Klondike's order: aces and twos home; a move that turns a face-down card, from the pile with the most
;; first; the waste card; other cards home; a pile emptied.  A variant with another order sets its own
;; list; the waste card and cards home come before a pile emptied in every order, so a run put into an
;; empty pile to open one of them is not moved straight back.
(define hint-steps
  (list (lambda () (find-move (cons waste tableau) foundations low-card-pickable? droppable))
        (lambda () (turning-moves))
        (lambda () (waste-plays))
        (lambda () (home-moves))
        (lambda () (emptying-moves))))

;; Onto a pile's card, else home, else into an empty pile: a king that could go home goes there at once
;; (so do the waste's).
(define (turning-moves) (find-move (piles-by-hidden-cards) (append tableau foundations) turns-card? droppable))
(define (suited-builds) (find-move (cons waste tableau) tableau unsuited-run? suited-drop?))
(define (waste-plays) (find-move (list waste) (append tableau foundations) button-pressed droppable))
(define (home-moves) (find-move (cons waste tableau) foundations spare-card? droppable))
(define (emptying-moves) (find-move tableau (occupied-slots tableau) whole-pile? droppable))

(define (low-card-pickable? slot cards)
  (and (null? (cdr cards)) (<= (get-value (car cards)) 2) (button-pressed slot cards)))

;; A run that does not already lie on the card of its suit one higher.
(define (unsuited-run? slot cards)
  (and (button-pressed slot cards)
       (or (= slot waste)
           (let ((below (card-below slot cards)))
             (not (and below (is-visible? below) (down-same-suit? below (last cards))))))))

(define (suited-drop? start cards end) (same-suit-drop? start cards end droppable))

;; A pile's top card may go home unless the waste card or a run that turns a card could still be put on
;; it, or on the card under it on its foundation were that to come back too: sending it home then would
;; lose that move (and undo the move that brought it back from its foundation to make way for it).  Where
;; only a king fills an empty pile, a whole pile that could go on it counts too: that run cannot come
;; back, so the pile it empties stays a gain.  On the last pass through the stock, a stock card that could
;; go on it counts too: it comes by only once.
(define (spare-card? slot cards)
  (and (null? (cdr cards))
       (button-pressed slot cards)
       (or (= slot waste)
           (<= (get-value (car cards)) 2)
           (let ((piles (table-cards tableau)))
             (not (or (card-takes-progress? piles (car cards) -1 empty-pile-accepts-king-only?)
                      (card-under-takes-progress? piles (car cards))
                      (and way-takes-back? (not (redeal-left? redeals (redeal-limit)))
                           (run-back-takes-stock? (car cards)))))))))

;; Whether a card of the stock could go on card, or on a card under it on its foundation were those
;; cards to come back onto it one on another: the way a card taken back from its foundation was for.
(define (run-back-takes-stock? card)
  (and card
       (stock-turnable?)
       (or (some-card-fits? (stock-cards) '() (list card))
           (let ((under (card-below-on-foundation card)))
             (and under (fits-top? card under) (run-back-takes-stock? under))))))

(define (card-under-takes-progress? piles card)
  (let* ((f (find-foundation-for foundations card))
         (under (and f (get-top-card f))))
    (and under
         (>= (get-value under) 3)
         (list-index (lambda (cards) (and (fits-top? (first-card cards) under)
                                          (card-takes-progress? piles under (list-index (lambda (c) (eq? c cards)) piles)
                                                                empty-pile-accepts-king-only?)))
                     piles))))

;;; What fits where, asked of cards on a copy of the table.  piles is the list of the piles' cards, top
;;; first, in the order of tableau; a pile is named by its place i in that list.

;; Whether card could go on a pile whose top card is top (#f for an empty pile).
(define (fits-top? top card)
  (if top
      (and (is-visible? top) (tableau-link? top card))
      (or (not empty-pile-accepts-king-only?) (= (get-value card) king))))

(define (face-up-cards cards)
  (if (and (pair? cards) (is-visible? (car cards)))
      (cons (car cards) (face-up-cards (cdr cards)))
      '()))

;; The face-up cards of pile i when they move as one and moving them makes progress: they lie on a
;; face-down card, or are the whole pile and emptying it counts; else #f.
(define (progress-run piles i empty-counts?)
  (let* ((cards (list-ref piles i))
         (run (face-up-cards cards)))
    (and (pair? run)
         (or (< (length run) (length cards)) empty-counts?)
         (button-pressed (list-ref tableau i) run)
         run)))

;; Whether card, the top of pile i (-1: of no pile), would take a move that makes progress: the waste
;; card, or the progress run of another pile.
(define (card-takes-progress? piles card i empty-counts?)
  (or (let ((waste-card (get-top-card waste))) (and waste-card (fits-top? card waste-card)))
      (run-onto? piles card i empty-counts? 0)))

(define (run-onto? piles card i empty-counts? z)
  (and (< z (length piles))
       (or (and (not (= z i))
                (let ((run (progress-run piles z empty-counts?))) (and run (fits-top? card (last run)))))
           (run-onto? piles card i empty-counts? (+ z 1)))))

;; Whether the progress run of pile i fits another pile (a whole pile only onto a card).
(define (run-moves-on? piles i empty-counts?)
  (let ((run (progress-run piles i empty-counts?)))
    (and run (run-fits-elsewhere? (last run) (= (length run) (length (list-ref piles i))) piles i 0))))

(define (run-fits-elsewhere? card whole piles i j)
  (and (pair? piles)
       (or (and (not (= i j))
                (let ((top (first-card (car piles)))) (and (or top (not whole)) (fits-top? top card))))
           (run-fits-elsewhere? card whole (cdr piles) i (+ j 1)))))

;;; Moves that open progress, found by looking ahead on a copy of the table: a run lifted off a face-up
;;; card onto another pile, and a card brought back from its foundation onto a pile.  When nothing makes
;;; progress now, progress after such a move can only come from the card it brings to the top, so only
;;; that card and its pile are looked at; a second move counts when it lifts from or onto those piles.
;;; Progress is counted against the table now: after a run filled an empty pile, a pile emptied only
;;; makes up for that; after a card came back, a card sent home does not count, only the waste card or a
;;; run put on it that turns a card, or that empties a pile where only a king fills one -- what
;;; spare-card? sees, so the next hints play that card before sending the other home again (where any
;;; card fills an empty pile, the run could go back and the card home again).  A position is (piles
;;; foundation-tops returned? gap-filled?); the stock and the waste stay as they are.

(define (opening-move)
  (let* ((now (list (table-cards tableau) (map get-top-card foundations) #f #f))
         (lifts (run-lifts now '())))
    (hint-of-opening
     (or (find (lambda (move) (opens? now move)) lifts)
         (find (lambda (move) (opens? now move)) (card-returns now))
         (find (lambda (move) (opens-in-two? now move)) lifts)
         (find (lambda (move) (returns-in-two? now move)) (card-returns now))))))

(define (hint-of-opening move)
  (cond ((not move) #f)
        ((eq? (car move) 'lift) (list (list-ref tableau (cadr move)) (caddr move) (list-ref tableau (cadddr move))))
        (else (list (list-ref foundations (cadr move)) 1 (list-ref tableau (caddr move))))))

(define (play-opening move position)
  (if (eq? (car move) 'lift) (lifted move position) (returned move position)))

;; Whether progress follows the move at once.
(define (opens? position move)
  (progress-after? (play-opening move position) move))

;; Whether progress follows the lift after one more opening move that builds on it; not after a run that
;; followed the card it lay on went into an empty pile, as the next hint would empty that pile onto the
;; card again before making the second move.
(define (opens-in-two? position move)
  (and (not (gap-lift-back? position move))
       (let ((after (play-opening move position)))
         (find (lambda (next) (opens? after next))
               (append (run-lifts after (list (cadr move) (cadddr move)))
                       (card-returns-onto after (cadr move)))))))

(define (gap-lift-back? position move)
  (let ((cards (list-ref (car position) (cadr move))))
    (and (null? (list-ref (car position) (cadddr move)))
         (fits-top? (list-ref cards (caddr move)) (list-ref cards (- (caddr move) 1))))))

;; Whether progress follows a card brought back from its foundation when the card under it comes back
;; too.
(define (returns-in-two? position move)
  (let ((after (returned move position)))
    (find (lambda (next) (opens? after next)) (foundation-returns after (cadr move)))))

;; The progress a move can bring: the card now on top of the pile it opened goes home, takes the waste
;; card or a progress run, or moves on with the face-up cards under it.
(define (progress-after? position move)
  (let* ((piles (car position))
         (home-counts? (not (caddr position)))
         (empty-counts? (and (or home-counts? empty-pile-accepts-king-only?) (not (cadddr position))))
         (i (if (eq? (car move) 'lift) (cadr move) (caddr move)))
         (card (first-card (list-ref piles i))))
    (and card
         (or (and home-counts? (button-pressed (list-ref tableau i) (list card)) (fits-foundation-tops? card (cadr position)))
             (card-takes-progress? piles card i empty-counts?)
             (and home-counts? (run-moves-on? piles i empty-counts?))))))

;; The runs lying on a face-up card that could move onto another pile, as (lift pile count target),
;; from the piles in from (all piles when empty) or onto them.
(define (run-lifts position from)
  (let ((piles (car position)))
    (run-lifts-from piles 0 (map first-card piles) from)))

(define (run-lifts-from piles i pile-tops from)
  (if (null? piles)
      '()
      (append (pile-lifts (car piles) i 1 pile-tops from)
              (run-lifts-from (cdr piles) (+ i 1) pile-tops from))))

(define (pile-lifts cards i k pile-tops from)
  (if (or (>= k (length cards)) (not (is-visible? (list-ref cards k))))
      '()
      (let ((run (list-head cards k)))
        (if (button-pressed (list-ref tableau i) run)
            (append (lift-targets (last run) i k pile-tops 0 #f from)
                    (pile-lifts cards i (+ k 1) pile-tops from))
            '()))))

;; One empty pile stands for all of them.
(define (lift-targets card i k pile-tops j gap-seen from)
  (cond ((null? pile-tops) '())
        ((and (not (= i j))
              (or (null? from) (memv i from) (memv j from))
              (or (car pile-tops) (not gap-seen))
              (fits-top? (car pile-tops) card))
         (cons (list 'lift i k j)
               (lift-targets card i k (cdr pile-tops) (+ j 1) (or gap-seen (not (car pile-tops))) from)))
        (else (lift-targets card i k (cdr pile-tops) (+ j 1) gap-seen from))))

(define (lifted move position)
  (let ((piles (car position)) (j (cadddr move)))
    (list (move-top-cards piles (cadr move) (caddr move) j)
          (cadr position)
          (caddr position)
          (or (cadddr position) (null? (list-ref piles j))))))

;; The foundation cards from a three up that could come back onto a pile, as (return foundation pile).
(define (card-returns position) (card-returns-onto position #f))

;; The same onto pile only (every pile when #f); none once a card came back.
(define (card-returns-onto position only)
  (if (caddr position)
      '()
      (card-returns-from (cadr position) foundations 0 (map first-card (car position)) only)))

;; The returns of foundation f's top card, after a card came back from it.
(define (foundation-returns position f)
  (let ((card (list-ref (cadr position) f)))
    (if (and card (>= (get-value card) 3))
        (return-targets card f (map first-card (car position)) 0 #f)
        '())))

(define (card-returns-from tops slots f pile-tops only)
  (cond ((null? tops) '())
        ((and (car tops) (>= (get-value (car tops)) 3) (button-pressed (car slots) (list (car tops))))
         (append (return-targets (car tops) f pile-tops 0 only)
                 (card-returns-from (cdr tops) (cdr slots) (+ f 1) pile-tops only)))
        (else (card-returns-from (cdr tops) (cdr slots) (+ f 1) pile-tops only))))

(define (return-targets card f pile-tops j only)
  (cond ((null? pile-tops) '())
        ((and (or (not only) (= j only)) (fits-top? (car pile-tops) card))
         (cons (list 'return f j) (return-targets card f (cdr pile-tops) (+ j 1) only)))
        (else (return-targets card f (cdr pile-tops) (+ j 1) only))))

(define (returned move position)
  (let ((f (cadr move)) (j (caddr move)) (tops (cadr position)))
    (list (return-card (car position) (list-ref tops f) j 0) (lower-top tops f 0) #t (cadddr position))))

(define (return-card piles card j n)
  (if (null? piles)
      '()
      (cons (if (= n j) (cons card (car piles)) (car piles)) (return-card (cdr piles) card j (+ n 1)))))

(define (lower-top tops f n)
  (if (null? tops)
      '()
      (cons (if (= n f) (card-below-on-foundation (car tops)) (car tops)) (lower-top (cdr tops) f (+ n 1)))))

(define (card-below-on-foundation card)
  (and (> (get-value card) ace) (make-visible-card (- (get-value card) 1) (get-suit card))))

;;; The stock.

(define (stock-turnable?)
  (or (not (empty-slot? stock)) (can-redeal-waste? stock waste redeals (redeal-limit))))

;; The cards that turning the stock can still bring to the top of the waste, worked out once for the
;; same stock and waste lists: a search asks for them at every move it tries.
(define stock-cards-kept (list #f #f '()))
(define (stock-cards)
  (let ((in-stock (get-cards stock)) (in-waste (get-cards waste)))
    (if (not (and (eq? in-stock (car stock-cards-kept)) (eq? in-waste (cadr stock-cards-kept))))
        (set! stock-cards-kept
              (list in-stock in-waste
                    (stock-cards-in-reach in-stock in-waste (cards-per-turn) (redeal-left? redeals (redeal-limit))))))
    (caddr stock-cards-kept)))

;; Whether turning the stock can bring up a card that could be played as the table stands.
(define (stock-card-playable?)
  (and (stock-turnable?)
       (some-card-fits? (stock-cards) (map get-top-card foundations) (map get-top-card tableau))))

;; The same onto a card that one opening move could bring to the top of a pile.
(define (stock-card-playable-once-opened?)
  (and (stock-turnable?)
       (let* ((now (list (table-cards tableau) (map get-top-card foundations) #f #f))
              (opened (append (map (lambda (move) (list-ref (list-ref (car now) (cadr move)) (caddr move)))
                                   (run-lifts now '()))
                              (map (lambda (move) (list-ref (cadr now) (cadr move))) (card-returns now)))))
         (and (pair? opened) (some-card-fits? (stock-cards) '() opened)))))

(define (some-card-fits? cards foundation-tops pile-tops)
  (and (pair? cards)
       (or (fits-foundation-tops? (car cards) foundation-tops)
           (fits-pile? (car cards) pile-tops)
           (some-card-fits? (cdr cards) foundation-tops pile-tops))))

(define (fits-pile? card tops)
  (and (pair? tops)
       (or (fits-top? (car tops) card) (fits-pile? card (cdr tops)))))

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
    'droppable droppable))

(register-klondike)
