;;; Spider: two decks, ten piles built down regardless of suit, runs of one suit move together, and a
;;; complete suit from king down to ace goes to a foundation by itself.  The stock deals a row of one card
;;; on every pile.
;;;
;;; Base of spiderette, spider-three-decks and will-o-the-wisp: the family parameters below are globals
;;; read when the procedures run, so a variant loads this script, sets what differs and calls
;;; register-spider again.

;;; Family parameters.
(define deck-count 2)
(define pile-count 10)
(define foundation-x 2)          ; x of the first foundation
(define tableau-x 0)             ; x of the first pile
(define board-width 10)
(define (pile-size i) (if (< i 4) 6 5))   ; cards dealt to pile i (from 0), only the top one face up

;; A variant's shape in one call: decks, piles, where the rows start and the board's width.
(define (set-spider-shape! decks piles first-foundation-x first-pile-x width)
  (set! deck-count decks)
  (set! pile-count piles)
  (set! foundation-x first-foundation-x)
  (set! tableau-x first-pile-x)
  (set! board-width width))

;;; Option (kept across deals, not undone): how many suits the cards have, 1, 2 or 4.
(define suit-count 4)

;;; Slots, fixed by the layout.
(define stock 0)
(define foundations '())
(define tableau '())

(define (spider-suits)
  (cond ((= suit-count 1) (list spade))
        ((= suit-count 2) (list spade heart))
        (else (list club diamond heart spade))))

;; Fewer suits keep the card count: each suit is repeated to fill the decks.
(define (spider-deck)
  (make-suit-deck (spider-suits) (quotient (* 4 deck-count) (length (spider-suits)))))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! (* 4 deck-count) 'foundation foundation-x 0 'stacked))
  (set! tableau (add-piles! pile-count 'tableau tableau-x 1.25 'down))
  (let ((rest (deal-piles (shuffle (spider-deck)) tableau 0)))
    (deal-from-deck! stock rest (length rest) #f))
  (list board-width 4.65))

(define (deal-piles deck piles i)
  (if (null? piles)
      deck
      (let ((rest (deal-from-deck! (car piles) deck (pile-size i) #f)))
        (flip-top-card! (car piles))
        (deal-piles rest (cdr piles) (+ i 1)))))

(define (update-score!) (set-score! (cards-in foundations)))

(define (tableau? slot) (memv slot tableau))

;;; Which cards may be picked up, and where they may go.

(define (button-pressed slot cards)
  (and (tableau? slot) (run-ok? cards down-same-suit?)))

(define (droppable start cards end)
  (and (not (= start end))
       (tableau? end)
       (let ((top (get-top-card end)))
         (or (not top) (and (is-visible? top) (one-lower? top (last cards)))))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (flip-top-card! start)
              (clear-suit! end)
              (update-score!)
              #t)))

;;; A complete suit, king at the bottom and ace on top, goes to the first empty foundation at once.

(define (clear-suit! pile)
  (let ((cards (get-cards pile)))
    (if (whole-suit-on-top? cards)
        (let ((home (find empty-slot? foundations)))
          (move-cards! pile home 13)
          (flip-top-card! pile)))))

(define (clear-suits! piles)
  (if (pair? piles)
      (begin (clear-suit! (car piles)) (clear-suits! (cdr piles)))))

;;; The stock deals one card face up on every pile (as far as it goes), never while a pile is empty.

(define (dealable)
  (and (not (empty-slot? stock)) (not (find empty-slot? tableau))))

(define (do-deal-next-cards)
  (and (dealable)
       (begin (deal-cards-face-up! stock tableau)
              (clear-suits! tableau)
              (update-score!)
              #t)))

(define (button-clicked slot)
  (and (= slot stock) (do-deal-next-cards)))

;;; The end of the game and the hints.  Progress is a card turned up, a pile emptied, a suit sent home or
;;; a row dealt.  The hint follows a dig it found before (below), else names the first move that one of
;;; the finders in hint-steps finds -- a run that completes a suit, then moves that make progress or
;;; join a run to a card of its own suit -- then the deal, then a card into an empty pile so the stock
;;; can deal again, then a move that opens progress for the next hints, then a pile emptied, then a
;;; move that only rearranges, then the first move of a pile dug down over several moves.  While the
;;; stock can still deal, no hinted move empties a pile: the deal needs every pile filled.  game-over
;;; ends the game exactly when the hint has nothing to name.

(define (won?) (= (cards-in foundations) (* 52 deck-count)))
(define (winning-game) (won?))

;; The cheap answers first: a gap to fill before a deal is found among few targets.
(define (game-over)
  (and (not (won?))
       (or (dealable) (gap-filler) (first-move hint-steps) (opening-move) (emptying-move) (rearranging-move)
           (dig-way-move) (dig-move))))

(define (hint)
  (let ((move (or (dig-way-move) (first-move hint-steps))))
    (cond (move (hint-for-move move))
          ((dealable) (hint-deal (G_ "Deal a new row of cards.")))
          ((gap-filler) (hint-for-move (gap-filler)))
          ((opening-move) (hint-for-move (opening-move)))
          ((emptying-move) (hint-for-move (emptying-move)))
          ((rearranging-move) (hint-for-move (rearranging-move)))
          ((dig-move) (hint-for-move (dig-move)))
          (else (hint-no-moves)))))

(define hint-steps
  (list (lambda () (find-move (filter ace-on-top? tableau) (occupied-slots tableau) button-pressed completes-suit-drop?))
        (lambda () (find-move tableau tableau turns-card? suited-drop?))
        (lambda () (find-move tableau tableau joinable-run? suited-drop?))
        (lambda () (find-move tableau (occupied-slots tableau) turns-card? droppable))
        (lambda () (find-move tableau (empty-slots tableau) turns-card? droppable))))

;; A pile emptied onto a card, once the stock cannot deal; after the moves that open progress, so a
;; run put into an empty pile to open progress is not moved straight back.
(define (emptying-move)
  (and (not (stock-can-deal?)) (find-move tableau (occupied-slots tableau) whole-pile? droppable)))

;; The stock can deal again once every empty pile is filled, which needs a card for each pile.
(define (stock-can-deal?)
  (and (not (empty-slot? stock)) (>= (cards-in tableau) pile-count)))

;; A run that does not already lie on a card of its suit one higher; a whole pile only when the stock
;; cannot deal any more.
(define (joinable-run? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards)))
         (if below
             (or (not (is-visible? below)) (not (down-same-suit? below (last cards))))
             (not (stock-can-deal?))))))

(define (suited-drop? start cards end) (same-suit-drop? start cards end droppable))

;; A run that ends a king-to-ace suit on the pile it goes onto: the suit goes home.  A run that lies
;; on its own suit already is no joinable run, yet with three decks another copy may complete the suit.
;; Only a pile with an ace on top has such a run.
(define (ace-on-top? slot) (let ((top (get-top-card slot))) (and top (= (get-value top) ace))))
(define (completes-suit-drop? start cards end)
  (and (droppable start cards end) (whole-suit-on-top? (append cards (get-cards end)))))

;;; Moves that open progress, found by looking ahead on a copy of the table: a run lifted off a face-up
;;; card onto another pile or into an empty one.  When nothing makes progress now, progress after such a
;;; move can only come from the card it leaves on top: the run of its suit it heads turns a card or
;;; empties its pile (once the stock cannot deal), it takes such a run from another pile, or a run of
;;; its own suit, or its run and another complete a suit.  So only that card is looked at, and a second lift counts when it moves
;;; from or onto the two piles the first one touched.  After a run went into an empty pile, a pile
;;; emptied only makes up for it.  The hint names the first move of the shortest way, so each hint
;;; brings the progress a move nearer and none walks a run back.  A pile that can be emptied already
;;; is progress at hand: no lift is needed to open that, and a lift that claimed it would be walked
;;; back by the next hint.  A position is (piles spent?), spent? when a pile emptied counts no more (a
;;; run went into an empty pile, or a pile could be emptied from the start), piles being the piles'
;;; cards, top first, in the order of tableau; a pile is named by its place there.

(define (opening-move)
  (let* ((now (list (table-cards tableau) (and (emptying-move) #t)))
         (lifts (run-lifts now '())))
    (hint-of-lift (or (find (lambda (move) (opens? now move)) lifts)
                      (find (lambda (move) (opens-in-two? now move)) lifts)))))

(define (hint-of-lift move)
  (and move (list (list-ref tableau (car move)) (cadr move) (list-ref tableau (caddr move)))))

(define (opens? position move)
  (progress-after? (lifted move position) (car move)))

(define (opens-in-two? position move)
  (let ((after (lifted move position))
        (back (list (caddr move) (cadr move) (car move))))
    (find (lambda (next) (and (not (equal? next back)) (opens? after next)))
          (run-lifts after (list (car move) (caddr move))))))

;; The progress the card now on top of pile i can bring, or a run of its suit it can take.
(define (progress-after? position i)
  (let* ((piles (car position))
         (cards (list-ref piles i))
         (empty-counts? (and (not (cadr position)) (not (stock-can-deal?)))))
    (and (pair? cards)
         (let* ((n (run-length cards down-same-suit?))
                (run (list-head cards n)))
           (or (run-makes-progress? cards n piles i empty-counts?)
               (takes-progress-run? (car cards) piles i empty-counts? 0)
               (takes-suited-run? (car cards) piles i 0)
               (run-joins-suit? cards n piles i)
               (completes-suit? run i piles 0))))))

;; Whether the top n cards, a run of one suit, would go onto a card of their suit on another pile.
(define (run-joins-suit? cards n piles i)
  (suited-top-for? (list-ref cards (- n 1)) piles i 0))

(define (suited-top-for? card piles i j)
  (and (pair? piles)
       (or (and (not (= i j))
                (let ((top (first-card (car piles)))) (and top (is-visible? top) (down-same-suit? top card))))
           (suited-top-for? card (cdr piles) i (+ j 1)))))

;; Whether a pile other than i has a run of card's suit one lower that does not lie on a card of its
;; suit already.
(define (takes-suited-run? card piles i z)
  (and (pair? piles)
       (or (and (not (= z i))
                (let* ((cards (car piles))
                       (n (run-length cards down-same-suit?)))
                  (and (> n 0)
                       (down-same-suit? card (list-ref cards (- n 1)))
                       (< n (length cards)))))
           (takes-suited-run? card (cdr piles) i (+ z 1)))))

;; Whether the top n cards, a run of one suit, turn a card by moving, or empty the pile onto a card.
(define (run-makes-progress? cards n piles i empty-counts?)
  (if (< n (length cards))
      (and (not (is-visible? (list-ref cards n))) (run-target? (list-ref cards (- n 1)) piles i #t 0))
      (and empty-counts? (run-target? (list-ref cards (- n 1)) piles i #f 0))))

(define (run-target? card piles i gap-ok? j)
  (and (pair? piles)
       (or (and (not (= i j))
                (let ((top (first-card (car piles))))
                  (if top (and (is-visible? top) (one-lower? top card)) gap-ok?)))
           (run-target? card (cdr piles) i gap-ok? (+ j 1)))))

;; Whether a pile other than i has a run of one suit that makes progress by going onto card.
(define (takes-progress-run? card piles i empty-counts? z)
  (and (pair? piles)
       (or (and (not (= z i))
                (let* ((cards (car piles))
                       (n (run-length cards down-same-suit?)))
                  (and (> n 0)
                       (one-lower? card (list-ref cards (- n 1)))
                       (if (< n (length cards)) (not (is-visible? (list-ref cards n))) empty-counts?))))
           (takes-progress-run? card (cdr piles) i empty-counts? (+ z 1)))))

;; Whether a suit run with a king at the bottom and the whole run of its suit on another pile make all
;; thirteen cards.
(define (completes-suit? run i piles z)
  (and (= (get-value (last run)) king)
       (> (get-value (car run)) ace)
       (completing-run? (car run) (- 13 (length run)) i piles z)))

(define (completing-run? top n i piles z)
  (and (pair? piles)
       (or (and (not (= z i))
                (let ((cards (car piles)))
                  (and (= (run-length cards down-same-suit?) n)
                       (= (get-value (car cards)) ace)
                       (down-same-suit? top (list-ref cards (- n 1))))))
           (completing-run? top n i (cdr piles) (+ z 1)))))

;; The runs of one suit lying on a face-up card that could move onto another pile, as (pile count
;; target), from or onto the piles in touching (all piles when empty).  One empty pile stands for all.
(define (run-lifts position touching)
  (let ((piles (car position)))
    (run-lifts-from piles 0 (map first-card piles) touching)))

(define (run-lifts-from piles i tops touching)
  (if (null? piles)
      '()
      (append (pile-lifts (car piles) i 1 tops touching)
              (run-lifts-from (cdr piles) (+ i 1) tops touching))))

(define (pile-lifts cards i k tops touching)
  (cond ((or (>= k (length cards))
             (not (is-visible? (list-ref cards k)))
             (not (button-pressed (list-ref tableau i) (list-head cards k))))
         '())
        ;; A run is not split off a card of its suit: the next hint would join it back.
        ((down-same-suit? (list-ref cards k) (list-ref cards (- k 1))) (pile-lifts cards i (+ k 1) tops touching))
        (else (append (lift-targets (list-ref cards (- k 1)) i k tops 0 #f touching)
                      (pile-lifts cards i (+ k 1) tops touching)))))

(define (lift-targets card i k tops j gap-seen touching)
  (cond ((null? tops) '())
        ((and (not (= i j))
              (or (null? touching) (memv i touching) (memv j touching))
              (or (car tops) (not gap-seen))
              (or (not (car tops)) (and (is-visible? (car tops)) (one-lower? (car tops) card))))
         (cons (list i k j) (lift-targets card i k (cdr tops) (+ j 1) (or gap-seen (not (car tops))) touching)))
        (else (lift-targets card i k (cdr tops) (+ j 1) gap-seen touching))))

(define (lifted move position)
  (let ((piles (car position)) (j (caddr move)))
    (list (move-top-cards piles (car move) (cadr move) j)
          (or (cadr position) (null? (list-ref piles j))))))

;;; Moves that only rearrange, for when nothing above applies: progress may lie further ahead than the
;;; look-ahead sees, so the game goes on while a run can move onto a card one higher from a card it
;;; does not follow, or from a card one higher of a later suit (clubs, diamonds, hearts, spades) than
;;; the card it goes onto.  The first adds a link of rank, the second shows a card of a later suit in
;;; place of one of an earlier suit, and nothing takes either back, so these moves never go round in a
;;; circle either.

(define (rearranging-move)
  (or (find-move tableau (occupied-slots tableau) lies-on-unrelated-card? droppable)
      (find-move tableau (occupied-slots tableau) lies-off-suit? later-suit-shown?)))

(define (lies-on-unrelated-card? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards)))
         (and below (is-visible? below) (not (one-lower? below (last cards)))))))

(define (lies-off-suit? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards)))
         (and below (is-visible? below) (one-lower? below (last cards)) (not (same-suit? below (last cards)))))))

(define (later-suit-shown? start cards end)
  (let ((top (get-top-card end)))
    (and top
         (droppable start cards end)
         (> (get-suit (card-below start cards)) (get-suit top)))))

;;; Last, a pile dug down run by run: its runs of one suit, top first, each onto a card one higher on
;;; another pile (one a run moved before may have brought) or else into an empty pile, until a
;;; face-down card shows or, once the stock cannot deal, the pile is empty with no empty pile used.
;;; The finders above look two moves ahead; a dig may be longer.  The way is kept at every position
;;; along it, outside undo (it follows from the position alone), and the hint follows it before
;;; anything else: a finder above might otherwise take back one of its moves and the hints would go
;;; round in a circle.

(define (dig-move)
  (let ((way (dig-way (table-cards tableau) 0)))
    (and way
         (let ((moves (map (lambda (move)
                             (list (list-ref tableau (car move)) (cadr move) (list-ref tableau (caddr move))))
                           way)))
           (keep-dig-way! (board-position) moves)
           (car moves)))))

;; The moves (pile count pile), by places in tableau, that dig the first pile from i that can be dug.
(define (dig-way piles i)
  (and (< i (length piles))
       (or (dig-pile piles i '() #t) (dig-way piles (+ i 1)))))

(define (dig-pile piles i way no-gap-used?)
  (let* ((cards (list-ref piles i))
         (n (run-length cards down-same-suit?))
         (j (and (> n 0) (dig-landing piles i (list-ref cards (- n 1)) (= n (length cards))))))
    (and j
         (let ((way (cons (list i n j) way))
               (rest (list-tail cards n))
               (no-gap-used? (and no-gap-used? (pair? (list-ref piles j)))))
           (cond ((null? rest) (and no-gap-used? (not (stock-can-deal?)) (reverse way)))
                 ((not (is-visible? (car rest))) (reverse way))
                 (else (dig-pile (move-top-cards piles i n j) i way no-gap-used?)))))))

;; The first pile other than i whose top card takes card, else the first empty pile unless the run
;; is the whole pile.
(define (dig-landing piles i card whole?)
  (or (pile-index piles i (lambda (cards) (and (pair? cards) (is-visible? (car cards)) (one-lower? (car cards) card))))
      (and (not whole?) (pile-index piles i null?))))
(define (pile-index piles i ok?)
  (list-index-from (lambda (j) (and (not (= j i)) (ok? (list-ref piles j)))) (iota (length piles)) 0))

(define (dig-way-move) (and (> way-move-count 0) (hash-ref way-moves (board-position) #f)))

(define way-moves (make-hash-table))
(define way-move-count 0)
(define (keep-dig-way! pos moves)
  (if (> way-move-count 2000)
      (begin (set! way-moves (make-hash-table)) (set! way-move-count 0)))
  (if (pair? moves)
      (begin (set! way-move-count (+ way-move-count 1))
             (hash-set! way-moves pos (car moves))
             (keep-dig-way! (position-after pos (car moves)) (cdr moves)))))

;; Before a deal every empty pile needs a card: one that lies off its suit, else any top card of a pile
;; of several.
(define (gap-filler)
  (and (stock-can-deal?)
       (pair? (empty-slots tableau))
       (or (find-move tableau (empty-slots tableau) single-off-suit? droppable)
           (find-move tableau (empty-slots tableau) single-on-card? droppable))))

(define (single-on-card? slot cards)
  (and (null? (cdr cards)) (button-pressed slot cards) (card-below slot cards)))

(define (single-off-suit? slot cards)
  (and (single-on-card? slot cards)
       (not (down-same-suit? (card-below slot cards) (car cards)))))

;;; Options: how many suits the cards have.

(define (get-options)
  (list 'begin-exclusive
        (list (G_ "One suit") (= suit-count 1))
        (list (G_ "Two suits") (= suit-count 2))
        (list (G_ "Four suits") (= suit-count 4))
        'end-exclusive))

(define (apply-options options)
  (let ((flags (option-values options)))
    (set! suit-count (cond ((car flags) 1) ((cadr flags) 2) (else 4)))))

;; with-options? #f leaves the suit option out (the variants that always play four suits).
(define (register-spider with-options?)
  (register-game (list droppable-feature dealable-feature)
    'new-game new-game
    'button-pressed button-pressed
    'button-released button-released
    'button-clicked button-clicked
    'game-over game-over
    'winning-game winning-game
    'hint hint
    'droppable droppable
    'dealable dealable
    'get-options (if with-options? get-options no-options)
    'apply-options (if with-options? apply-options ignore-options)))

(register-spider #t)
