;;; Odessa: eight steps laid as a staircase, built down two ranks at a time regardless of suit, two
;;; landings that hold a card each, and a stock dealt twice onto every step.  Once the stock is out, the
;;; game ends when no series of moves brings another card home or empties another step or landing, as
;;; far as a search carried on from move to move can tell (it tells cards apart by rank alone, but for
;;; the cards the foundations take next, and so nearly always sees every position); while it has found
;;; no way yet, the game goes on, the hint moves a run onto a card and the search goes on from there.

(define stock 0)
(define landings '(1 2))
(define foundations '(3 4 5 6))
(define steps '(7 8 9 10 11 12 13 14))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! landings (list (add-pile! 'reserve 1.5 0 'stacked) (add-pile! 'reserve 2.5 0 'stacked)))
  (set! foundations (add-piles! 4 'foundation 4 0 'stacked))
  (set! steps (map (lambda (k) (add-pile! 'tableau k (+ 1.25 (* 0.3 k)) 'down)) (iota 8)))
  (let ((rest (deal-steps (shuffle (make-deck)) steps 1)))
    (deal-from-deck! stock rest (length rest) #f))
  (home-search-rules! foundations steps landings search-pickable? search-accepts? link? build-ranks
                      (lambda (pos moves) moves))
  (home-search-moves! search-moves)
  (home-card-classes! get-value)
  (packer-empties-alike!)
  (list 8 6.15))

;; Step k (counted from 1) gets k cards, all face up -> the rest of the deck.
(define (deal-steps deck piles k)
  (if (null? piles)
      deck
      (deal-steps (deal-from-deck! (car piles) deck k #t) (cdr piles) (+ k 1))))

(define (step? slot) (memv slot steps))
(define (landing? slot) (memv slot landings))
(define (foundation? slot) (memv slot foundations))

;; Two ranks down, any suit: a five on a seven, an ace on a three, a jack on a king.
(define (link? below above) (= (get-value above) (- (get-value below) 2)))

(define (button-pressed slot cards)
  (cond ((landing? slot) #t)
        ((step? slot) (run-ok? cards link?))
        (else #f)))

(define (droppable start cards end) (takes? #f start cards end))

;; Whether slot to takes run from slot from, at pos or on the board (pos #f): the search asks it at
;; every position it expands, so it reads the piles straight from pos.
(define (takes? pos from run to)
  (let ((cards (pile-cards pos to)))
    (and (not (= from to))
         (cond ((step? to) (or (null? cards) (link? (car cards) (last run))))
               ((landing? to) (and (null? (cdr run)) (null? cards)))
               ((foundation? to)
                (and (null? (cdr run))
                     (if pos
                         (with-position pos (lambda () (foundation-accepts? to (car run))))
                         (foundation-accepts? to (car run)))))
               (else #f)))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (deal-from-stock! stock steps)))
(define (do-deal-next-cards) (deal-from-stock! stock steps))
(define (dealable) (not (empty-slot? stock)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (single? slot cards) (and (null? (cdr cards)) (button-pressed slot cards)))

(define (due? card) (goes-home? card foundations droppable))

;; The entry's order: a card home; a move that uncovers a card due home, or that empties a step onto
;; the landings for the run lying on one; runs onto other steps; then the deal, and last the search's
;; way.  A landing card goes back to a step only on such a way, so no card walks between a landing and
;; a step.
(define (step-move)
  (or (find-move (append landings steps) foundations single? droppable)
      (find-move steps (append steps landings) button-pressed
                 (lambda (start cards end)
                   (and (droppable start cards end)
                        (let ((below (card-under start cards))) (and below (due? below))))))
      (landing-dig-move)
      (builder-move '() foundations steps button-pressed droppable link?
                    (lambda (card) #f))))

;; A card due home under a run that no card takes: the top card of another step short enough to go
;; onto the empty landings card by card, so that the step takes the run.
(define (landing-dig-move)
  (let ((free (empty-slots landings)))
    (and (pair? free)
         (find due-under-run? steps)
         (let ((short (find (lambda (pile) (and (not (due-under-run? pile)) (<= 1 (slot-length pile) (length free))))
                            steps)))
           (and short (list short 1 (car free)))))))
(define (due-under-run? pile)
  (let* ((cards (get-cards pile)) (k (run-length cards link?)))
    (and (< k (length cards)) (due? (list-ref cards k)))))

;;; Failing those once the stock is empty, the search for a card home over positions (as the open
;;; packers play it) decides: cards parked on the landings or in an empty step while the card under
;;; them goes home, and so on.  Runs move freely between the steps, so such ways lie among many
;;; positions; the search goes on from call to call where it stopped, the way it finds is kept, and the
;;; hints follow it.  The rules over positions leave out the moves that change nothing: a card from one
;;; landing to the other, a whole step into an empty one, a run into a second empty step or landing
;;; (empty ones are alike).
(define (search-pickable? pos slot cards) (button-pressed slot cards))
(define (search-accepts? pos from run to)
  (and (not (and (landing? from) (landing? to)))
       (not (and (step? from) (step? to) (= (length run) (length (vector-ref pos from))) (null? (vector-ref pos to))))
       (takes? pos from run to)))
;; A card goes onto a step's card two ranks higher, or home onto the rank below.
(define (build-ranks rank) (if (< rank queen) (list (+ rank 2) (- rank 1)) (list (- rank 1))))
;; The moves of those rules at pos, read straight off its piles in the order the packers' reading
;; of the rules gives them (the search asks at every position it expands): for each run of each step
;; and landing, longest last, onto each step whose top card is two ranks higher, home, into the first
;; empty step, onto the first empty landing.
(define (search-moves pos)
  (let ((tops (make-vector 16 '())) (step (find (lambda (id) (null? (vector-ref pos id))) steps))
        (landing (find (lambda (id) (null? (vector-ref pos id))) landings)))
    (for-each (lambda (id) (let ((cards (vector-ref pos id)))
                             (if (pair? cards) (vector-set! tops (get-value (car cards)) (cons id (vector-ref tops (get-value (car cards))))))))
              (reverse steps))
    (append-map (lambda (from) (run-moves pos from (vector-ref pos from) 1 tops step landing)) (append steps landings))))
(define (run-moves pos from cards n tops step landing)
  (let* ((size (length cards)) (card (and (<= n size) (list-ref cards (- n 1)))))
    (if (or (not card) (not (is-visible? card)) (and (> n 1) (or (landing? from) (not (link? card (list-ref cards (- n 2)))))))
        '()
        (append (map (lambda (to) (list from n to)) (delete from (vector-ref tops (+ (get-value card) 2))))
                (let ((home (and (= n 1) (find (lambda (f) (foundation-takes? pos f card)) foundations))))
                  (if home (list (list from 1 home)) '()))
                (if (and step (not (and (step? from) (= n size)))) (list (list from n step)) '())
                (if (and landing (= n 1) (not (landing? from))) (list (list from 1 landing)) '())
                (run-moves pos from cards (+ n 1) tops step landing)))))
(define (foundation-takes? pos f card)
  (let ((top (pile-top pos f)))
    (if top (up-same-suit? top card) (= (get-value card) ace))))

;; The search tells cards apart by rank alone, but for the cards the foundations take next
;; (home-card-classes!): runs that split and join on any card two ranks higher make millions of
;; positions by their suits and some thousands by their ranks, so a deal with no way left is proved
;; lost instead of searched on.  Its positions cost several times a castle's to expand (some fourteen
;; moves each, runs on every step and cards to and from the landings), so a hint adds two fifths as
;; many to the search to answer within a blink.  Fewer would leave the search unsure over more hints.
(set! home-hint-budget 120)

(define (game-over)
  (and (not (won?))
       (let ((pos (board-position)))
         (or (not (empty-slot? stock)) (fresh-or-false pos (step-move)) (home-move-at pos)))))

;;; Hints: the rest of a way the search found; a card home; a move that uncovers a card due home; a run
;;; onto another step; the deal; then the search's move.  None leads back to a position the hints were
;;; asked at.
(define (hint)
  (let* ((pos (board-position))
         (found (begin (home-visit! pos) (or (kept-way-move pos) (fresh-or-false pos (step-move))))))
    (cond (found (hint-for-move (direct-move pos found)))
          ((dealable) (hint-deal (G_ "Deal a card onto every step.")))
          (else (let ((move (home-hint-move-at pos)))
                  (if move (hint-for-move (direct-move pos move)) (hint-no-moves)))))))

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
