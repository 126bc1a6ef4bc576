;;; api.scm -- the shared library every game loads first.
;;;
;;; The engine relies on these names: the feature constants, G_, set-features, start-game, undo-func and
;;; the names of the undo state expression (get-score, FLIP-COUNTER, STATUSBAR-MESSAGE, save-variables,
;;; variable-list).  Everything else is a library for the game scripts; assets/games/README.md explains
;;; how to use it.
;;;
;;; Conventions: a card is the list (rank suit face-up); a list of cards is top card first, as the engine
;;; passes it; slot ids are small integers handed out in the order the slots are made.

(define-module (brask api))
(fluid-set! %default-port-encoding "UTF-8")

(define (G_ text) (gettext text "brask-solitaire"))

;;; ------------------------------------------------------------------------------------------------
;;; Small list helpers the dialect lacks (top-level procedures: cheap in lambdas that run often).

(define (fold proc init lst)
  (if (null? lst) init (fold proc (proc (car lst) init) (cdr lst))))

(define (count-if pred lst)
  (count-if-from pred lst 0))
(define (count-if-from pred lst n)
  (cond ((null? lst) n)
        ((pred (car lst)) (count-if-from pred (cdr lst) (+ n 1)))
        (else (count-if-from pred (cdr lst) n))))

(define (remove-if pred lst)
  (filter (lambda (x) (not (pred x))) lst))

(define (list-index pred lst)
  (list-index-from pred lst 0))
(define (list-index-from pred lst i)
  (cond ((null? lst) #f)
        ((pred (car lst)) i)
        (else (list-index-from pred (cdr lst) (+ i 1)))))

(define (sum lst) (fold + 0 lst))

;;; ------------------------------------------------------------------------------------------------
;;; Features and registration.

(define droppable-feature 1)
(define scores-disabled 2)
(define dealable-feature 4)

;; Adds feature bits to the word; a bit already set is not added twice.
(define (set-features . bits)
  (set-feature-word! (fold add-feature-bit (get-feature-word) bits)))
(define (add-feature-bit bit word)
  (if (= (logand word bit) 0) (+ word bit) word))

(define lambda-names
  '(new-game button-pressed button-released button-clicked button-double-clicked game-over
    winning-game hint get-options apply-options timeout droppable dealable))

;; Stand-ins for the lambdas a game need not write.
(define (never-clicked slot) #f)
(define (no-options) #f)
(define (ignore-options options) #t)
(define (no-timeout) #f)

;; (register-game features 'new-game proc 'button-pressed proc ...)
;; Sets the feature word to exactly the given bits, then registers each procedure under its lambda
;; name.  Lambdas left out get a stand-in: button-clicked and button-double-clicked refuse,
;; get-options answers no options, apply-options ignores them, timeout does nothing; droppable and
;; dealable have none, so a game with their feature bit must give them.  A variant that replaces a
;; procedure of its base must call register-game again: the engine keeps procedure values.
(define (register-game features . named-procs)
  (set-feature-word! (fold add-feature-bit 0 features))
  (set-lambda! 'button-clicked never-clicked)
  (set-lambda! 'button-double-clicked never-clicked)
  (set-lambda! 'get-options no-options)
  (set-lambda! 'apply-options ignore-options)
  (set-lambda! 'timeout no-timeout)
  (set-lambda! 'droppable #f)
  (set-lambda! 'dealable #f)
  (register-named-procs named-procs))
(define (register-named-procs named-procs)
  (cond ((null? named-procs) #t)
        ((or (null? (cdr named-procs)) (not (memq (car named-procs) lambda-names)))
         (error "register-game: expected a lambda name and a procedure, got" (car named-procs)))
        ((not (procedure? (cadr named-procs)))
         (error "register-game:" (car named-procs) "is not a procedure"))
        (else (set-lambda! (car named-procs) (cadr named-procs))
              (register-named-procs (cddr named-procs)))))

;;; ------------------------------------------------------------------------------------------------
;;; Score, status and the state kept for undo.

(define SCORE 0)
(define FLIP-COUNTER 0)
(define STATUSBAR-MESSAGE "")

;; Symbols of the globals that change during play; undo saves and restores them.
(define variable-list '())

(define (register-save-var! name)
  (if (not (memq name variable-list))
      (set! variable-list (append variable-list (list name)))))

;; (def-save-var name init): a global that undo restores.
(defmacro-public def-save-var (name init)
  `(begin (define ,name ,init) (register-save-var! (quote ,name))))

(define (get-score) SCORE)
(define (set-score! value)
  (set! SCORE value)
  (update-score value))
(define (add-to-score! delta)
  (set-score! (+ SCORE delta)))

(define (set-statusbar-message text)
  (set! STATUSBAR-MESSAGE text)
  (set-statusbar-message-c text))

;; Saved values are deep copies, so changing a list in place later cannot alter a stored undo step.
(define (save-variables names)
  (map save-variable names))
(define (save-variable name)
  (eval (list 'copy-tree name) (current-module)))

(define (restore-variables names values)
  (if (and (pair? names) (pair? values))
      (begin
        (eval (list 'set! (car names) (list 'copy-tree (list 'quote (car values)))) (current-module))
        (restore-variables (cdr names) (cdr values)))))

;; Called by the engine on undo and redo with (score flip-counter status saved-values).
(define (undo-func state)
  (set-score! (car state))
  (set! FLIP-COUNTER (cadr state))
  (set-statusbar-message (caddr state))
  (restore-variables variable-list (cadddr state)))

;; Called by the engine after every new-game: shows the score and status on the fresh board.
(define (start-game)
  (update-score SCORE)
  (set-statusbar-message-c STATUSBAR-MESSAGE))

;;; ------------------------------------------------------------------------------------------------
;;; Cards.

(define joker 0)
(define ace 1)
(define jack 11)
(define queen 12)
(define king 13)
(define ace-high 14)

(define club 0)
(define diamond 1)
(define heart 2)
(define spade 3)

(define black 0)
(define red 1)

(define (make-card rank suit) (list rank suit #f))
(define (make-visible-card rank suit) (list rank suit #t))

(define (get-value card) (car card))
(define (get-suit card) (cadr card))
(define (is-visible? card) (caddr card))
(define (make-visible card) (list (car card) (cadr card) #t))
(define (make-invisible card) (list (car card) (cadr card) #f))
(define (flip-card card) (list (car card) (cadr card) (not (caddr card))))

(define (get-color card)
  (if (or (= (get-suit card) diamond) (= (get-suit card) heart)) red black))
(define (is-red? card) (= (get-color card) red))
(define (is-black? card) (= (get-color card) black))
(define (is-joker? card) (= (get-value card) joker))

(define (same-card? a b) (and (= (get-value a) (get-value b)) (= (get-suit a) (get-suit b))))
(define (same-suit? a b) (= (get-suit a) (get-suit b)))
(define (same-color? a b) (= (get-color a) (get-color b)))

(define value-names
  (vector "joker" "ace" "two" "three" "four" "five" "six" "seven" "eight" "nine" "ten"
          "jack" "queen" "king" "ace"))
(define suit-names (vector "clubs" "diamonds" "hearts" "spades"))

(define (get-value-name rank) (G_ (vector-ref value-names rank)))
(define (get-suit-name suit) (G_ (vector-ref suit-names suit)))

;; "the ten of hearts", "a joker"
(define (get-name card)
  (if (is-joker? card)
      (G_ "a joker")
      (string-append (G_ "the ") (get-value-name (get-value card)) (G_ " of ")
                     (get-suit-name (get-suit card)))))

;;; ------------------------------------------------------------------------------------------------
;;; Decks and the one shuffle.

;; 52 cards face down, clubs to spades, each from ace to king.
(define (make-deck) (make-deck-of-ranks 1 13))
;; The same with aces after the kings (rank 14), for games that play aces high.
(define (make-deck-ace-high) (make-deck-of-ranks 2 14))
(define (make-deck-of-ranks low high)
  (append-map (lambda (suit) (map (lambda (rank) (make-card rank suit)) (iota (+ (- high low) 1) low)))
              (list club diamond heart spade)))

;; n standard decks one after the other.
(define (make-decks n)
  (append-map (lambda (i) (make-deck)) (iota n)))

;; Every rank of the given suits, copies times over (spider's one- and two-suit decks).
(define (make-suit-deck suits copies)
  (append-map (lambda (i) (append-map (lambda (suit) (map (lambda (rank) (make-card rank suit)) (iota 13 1)))
                                      suits))
              (iota copies)))

;; The two jokers (suits 0 and 1) added to a deck.
(define (add-jokers deck)
  (append deck (list (make-card joker club) (make-card joker diamond))))

;; The only way a game draws random numbers, so a seed always gives the same deal: Fisher-Yates over
;; a vector, from the last position down, each swap with a position chosen by quillcove-random.
(define (shuffle deck)
  (let ((v (list->vector deck)))
    (shuffle-vector! v (- (vector-length v) 1))
    (vector->list v)))
(define (shuffle-vector! v i)
  (if (> i 0)
      (let* ((j (quillcove-random (+ i 1)))
             (tmp (vector-ref v i)))
        (vector-set! v i (vector-ref v j))
        (vector-set! v j tmp)
        (shuffle-vector! v (- i 1)))))

;;; ------------------------------------------------------------------------------------------------
;;; Layout.  Slots are made by add-pile! at explicit places in card units; the api remembers each
;;; slot's type for hint texts.

(define SLOT-TYPES '())   ; slot types in id order, for this deal's layout
(define SLOT-COUNT 0)
(define HINT-MOVE #f)     ; the move of the last hint, see the hint section

;; The first call of every new-game: empties the table and resets the score, status and hint.
(define (initialize-playing-area)
  (reset-surface)
  (set! SLOT-TYPES '())
  (set! SLOT-COUNT 0)
  (set! SCORE 0)
  (set! FLIP-COUNTER 0)
  (set! STATUSBAR-MESSAGE "")
  (set! HINT-MOVE #f))

;; (add-pile! type x y fan [count]) -> the new slot's id; the slot starts empty.
;; type: 'stock 'waste 'foundation 'tableau 'reserve 'chooser 'other
;; fan: 'stacked (top card only), 'down, 'right; with a count only that many top cards are fanned.
(define (add-pile! type x y fan . count)
  (let ((id SLOT-COUNT))
    (add-slot (list id '() (placement fan x y count) type))
    (set! SLOT-COUNT (+ id 1))
    (set! SLOT-TYPES (append SLOT-TYPES (list type)))
    id))
(define (placement fan x y count)
  (cond ((and (eq? fan 'down) (pair? count)) (list 'partially-expanded (list x y) (car count)))
        ((and (eq? fan 'right) (pair? count)) (list 'partially-expanded-right (list x y) (car count)))
        ((eq? fan 'down) (list 'expanded (list x y)))
        ((eq? fan 'right) (list 'expanded-right (list x y)))
        ((eq? fan 'stacked) (list 'normal (list x y)))
        (else (error "add-pile!: unknown fan" fan))))

;; n piles in a row from x, one card unit apart -> their ids.
(define (add-piles! n type x y fan . count)
  (map (lambda (i) (apply add-pile! type (+ x i) y fan count)) (iota n)))

(define (get-slot-type id) (list-ref SLOT-TYPES id))
(define (slots-of-type type)
  (filter (lambda (id) (eq? (get-slot-type id) type)) (iota SLOT-COUNT)))

;;; ------------------------------------------------------------------------------------------------
;;; Reading and changing slots.  These never empty a slot by accident: a value that is not a list of
;;; cards is an error, where the host function would silently empty the slot.

(define (get-cards id)
  (let ((slot (get-slot id)))
    (if (null? slot)
        (error "get-cards: no slot with id" id)
        (cadr slot))))

(define (set-cards! id cards)
  (if (not (list? cards))
      (error "set-cards!: not a list of cards:" cards)
      (set-cards-c! id cards)))

(define (empty-slot? id) (null? (get-cards id)))
(define (slot-length id) (length (get-cards id)))
(define (get-top-card id)
  (let ((cards (get-cards id)))
    (if (null? cards) #f (car cards))))
;; The nth card from the top, 0 being the top card; #f past the bottom.
(define (get-nth-card id n)
  (let ((cards (get-cards id)))
    (if (< n (length cards)) (list-ref cards n) #f)))

(define (add-card! id card) (set-cards! id (cons card (get-cards id))))
;; cards top first: the first card ends on top.
(define (add-cards! id cards) (set-cards! id (append cards (get-cards id))))

;; Takes the top card off -> the card, or #f when the slot is empty.
(define (remove-card! id)
  (let ((cards (get-cards id)))
    (if (null? cards)
        #f
        (begin (set-cards! id (cdr cards)) (car cards)))))

;; Takes the top n cards off (fewer when the slot has fewer) -> them, top first.
(define (remove-cards! id n)
  (let* ((cards (get-cards id))
         (k (min n (length cards))))
    (set-cards! id (list-tail cards k))
    (list-head cards k)))

;; Moves the top n cards from one slot onto another, keeping their order.
(define (move-cards! from to n)
  (add-cards! to (remove-cards! from n)))

;; Turns the top card face up when it is face down -> #t when it turned one.
(define (flip-top-card! id)
  (let ((cards (get-cards id)))
    (if (and (pair? cards) (not (is-visible? (car cards))))
        (begin (set-cards! id (cons (make-visible (car cards)) (cdr cards)))
               (set! FLIP-COUNTER (+ FLIP-COUNTER 1))
               #t)
        #f)))

;; Turns the top card of the source over onto the target -> the card, or #f when the source is empty.
(define (turn-card! from to)
  (let ((card (remove-card! from)))
    (if card (begin (add-card! to (flip-card card)) card) #f)))

;; Deals one card from a slot onto each target in turn, face up or face down as given; stops when the
;; source runs out -> the number of cards dealt.
(define (deal-cards! from to-ids) (deal-cards-as! from to-ids #f))
(define (deal-cards-face-up! from to-ids) (deal-cards-as! from to-ids #t))
(define (deal-cards-as! from to-ids face-up)
  (deal-cards-from! from to-ids face-up 0))
(define (deal-cards-from! from to-ids face-up n)
  (if (or (null? to-ids) (empty-slot? from))
      n
      (let ((card (remove-card! from)))
        (add-card! (car to-ids) (if face-up (make-visible card) (make-invisible card)))
        (deal-cards-from! from (cdr to-ids) face-up (+ n 1)))))

;; Sets a slot's cards from a deck list: the first n cards of the deck (top first), face up or not;
;; -> the rest of the deck.  (deal-from-deck! id deck n #f) then flip-top-card! is the tableau deal.
(define (deal-from-deck! id deck n face-up)
  (set-cards! id (map (lambda (card) (if face-up (make-visible card) (make-invisible card)))
                      (list-head deck n)))
  (list-tail deck n))

;; Card counts over several slots.
(define (cards-in ids) (fold (lambda (id n) (+ n (slot-length id))) 0 ids))
(define (all-empty? ids) (every empty-slot? ids))
(define (empty-slots ids) (filter empty-slot? ids))

;;; ------------------------------------------------------------------------------------------------
;;; Building rules.  A link predicate takes (below above): the card underneath and the card put on it.

(define (one-lower? below above) (= (get-value above) (- (get-value below) 1)))
(define (one-higher? below above) (= (get-value above) (+ (get-value below) 1)))
;; With wrap, a king and an ace are neighbours (ranks compared modulo 13).
(define (one-lower-wrap? below above) (= (modulo (- (get-value below) (get-value above)) 13) 1))
(define (one-higher-wrap? below above) (= (modulo (- (get-value above) (get-value below)) 13) 1))

(define (down-alt-color? below above) (and (one-lower? below above) (not (same-color? below above))))
(define (down-same-suit? below above) (and (one-lower? below above) (same-suit? below above)))
(define (down-any-suit? below above) (one-lower? below above))
(define (down-other-suit? below above) (and (one-lower? below above) (not (same-suit? below above))))
(define (up-same-suit? below above) (and (one-higher? below above) (same-suit? below above)))
(define (up-or-down? below above) (or (one-lower? below above) (one-higher? below above)))

;; Whether a run (top first) is all face up and each card lies on the one below by link?.
(define (run-ok? cards link?)
  (cond ((null? cards) #t)
        ((not (is-visible? (car cards))) #f)
        ((null? (cdr cards)) #t)
        (else (and (link? (cadr cards) (car cards)) (run-ok? (cdr cards) link?)))))

;; The number of cards from the top that form a run by link? (0 for an empty slot).
(define (run-length cards link?)
  (run-length-from cards link? 0))
(define (run-length-from cards link? n)
  (cond ((null? cards) n)
        ((not (is-visible? (car cards))) n)
        ((null? (cdr cards)) (+ n 1))
        ((link? (cadr cards) (car cards)) (run-length-from (cdr cards) link? (+ n 1)))
        (else (+ n 1))))

;; Whether a foundation slot takes a card: the base rank (ace by default) on an empty foundation,
;; otherwise the next rank up in the same suit.
(define (foundation-accepts? id card . base)
  (let ((top (get-top-card id)))
    (if top
        (up-same-suit? top card)
        (= (get-value card) (if (pair? base) (car base) ace)))))

;; The first foundation among ids that takes the card, or #f.
(define (find-foundation-for ids card)
  (find (lambda (id) (foundation-accepts? id card)) ids))

;; How many cards a supermove may carry with free cells and empty columns: (cells + 1) * 2^columns.
(define (supermove-limit cells columns)
  (* (+ cells 1) (expt 2 columns)))

;; Whether the given slots hold total cards between them: the usual winning test.
(define (all-cards-in? ids total) (= (cards-in ids) total))

;;; ------------------------------------------------------------------------------------------------
;;; Options.  get-options builds a fresh list every time with (list ...): the engine writes the new
;;; values into it.  Radio groups sit between the markers begin-exclusive and end-exclusive.

;; The booleans of an options list, markers skipped, in order.
(define (option-values options)
  (map cadr (filter pair? options)))

;;; ------------------------------------------------------------------------------------------------
;;; Hints.  A hint lambda answers with one of these; each also leaves the move in HINT-MOVE, which
;;; tools and tests read to play the hint:
;;;   (move from count to)  drag the top count cards of slot from onto slot to
;;;   (click slot)          click the slot (a stock, say)
;;;   (double-click slot)   double-click the slot
;;;   (deal)                the deal action
;;;   #f                    nothing to play

(define no-moves-text "No moves left. Try Undo or start a new game.")

;; The hint for moving the top count cards of from onto to; names the card that moves (the lowest of
;; the run) and the target's top card, or describes the empty target.
(define (hint-move from count to)
  (set! HINT-MOVE (list 'move from count to))
  (let ((card (get-nth-card from (- count 1)))
        (target (get-top-card to)))
    (if target
        (list 2 (get-name card) (get-name target))
        (list 1 (get-name card) (slot-description to)))))

(define (hint-click slot text)
  (set! HINT-MOVE (list 'click slot))
  (list 0 text))

(define (hint-double-click slot text)
  (set! HINT-MOVE (list 'double-click slot))
  (list 0 text))

(define (hint-deal text)
  (set! HINT-MOVE (list 'deal))
  (list 0 text))

;; A plain text with no move in it.
(define (hint-text text)
  (set! HINT-MOVE #f)
  (list 0 text))

(define (hint-no-moves) (hint-text (G_ no-moves-text)))

;; "an empty tableau pile", "an empty foundation", ... from the type the slot was made with.
(define (slot-description id)
  (let ((type (get-slot-type id)))
    (cond ((eq? type 'tableau) (G_ "an empty tableau pile"))
          ((eq? type 'foundation) (G_ "an empty foundation"))
          ((eq? type 'reserve) (G_ "an empty free cell"))
          ((eq? type 'waste) (G_ "the waste pile"))
          ((eq? type 'stock) (G_ "the stock"))
          (else (G_ "an empty space")))))

;; The first move (from count to) found, trying each source, the longest run its button-pressed allows
;; first, onto each target in order; accept? is (from cards to) with cards top first, as droppable.
;; -> (from count to) or #f.  Use it with the game's own predicates, several times in hint order.
(define (find-move sources targets pickable? accept?)
  (if (null? sources)
      #f
      (or (find-move-from (car sources) (get-cards (car sources)) targets pickable? accept?)
          (find-move (cdr sources) targets pickable? accept?))))
(define (find-move-from from cards targets pickable? accept?)
  (find-move-run from cards (length cards) targets pickable? accept?))
(define (find-move-run from cards n targets pickable? accept?)
  (if (< n 1)
      #f
      (let ((run (list-head cards n)))
        (or (and (pickable? from run)
                 (find-move-to from run n targets accept?))
            (find-move-run from cards (- n 1) targets pickable? accept?)))))
(define (find-move-to from run n targets accept?)
  (cond ((null? targets) #f)
        ((and (not (= (car targets) from)) (accept? from run (car targets))) (list from n (car targets)))
        (else (find-move-to from run n (cdr targets) accept?))))

;; The hint answer for a (from count to) found by find-move.
(define (hint-for-move move) (hint-move (car move) (cadr move) (caddr move)))


;;; ------------------------------------------------------------------------------------------------
;;; Open packers: the whole deck dealt face up to piles, cards packed from pile to pile and played
;;; home.  Their layouts of rows fanned to the right, the round-robin deal, how long a run may move
;;; at once, and a look ahead over the moves that keeps hints honest and tells when a game is over.

;; Tableau piles fanned to the right at each x of xs on each row y of ys -> their ids, row by row.
(define (add-fanned-rows! xs ys)
  (append-map (lambda (y) (map (lambda (x) (add-pile! 'tableau x y 'right)) xs)) ys))

;; The castle: four foundations in a column at x 4.5, centred on n rows fanned to the right on each
;; side (x 0 and 5.5) -> (foundations rows).  The rows come left and right of each height in turn,
;; so a round-robin deal gives the spare cards to the top rows.
(define (add-castle! n)
  (let ((top (/ (- n 4) 2)))
    (list (map (lambda (i) (add-pile! 'foundation 4.5 (+ top i) 'stacked)) (iota 4))
          (add-fanned-rows! '(0 5.5) (iota n)))))

;; Deals the cards face up, one to each pile in turn and round again until they run out.
(define (deal-round-robin! cards piles) (deal-round-robin-from! cards piles piles))
(define (deal-round-robin-from! cards rest piles)
  (cond ((null? cards) #t)
        ((null? rest) (deal-round-robin-from! cards piles piles))
        (else (add-card! (car rest) (make-visible (car cards)))
              (deal-round-robin-from! (cdr cards) (cdr rest) piles))))

;; Building up in suit with a king followed by an ace, and up or down in suit (the direction free to
;; change), without and with the wrap.
(define (up-same-suit-wrap? below above) (and (same-suit? below above) (one-higher-wrap? below above)))
(define (up-or-down-in-suit? below above) (and (same-suit? below above) (up-or-down? below above)))
(define (up-or-down-in-suit-wrap? below above)
  (and (same-suit? below above) (or (one-lower-wrap? below above) (one-higher-wrap? below above))))

;;; Positions.  The look ahead plays moves on a position, a vector of every slot's cards (top first)
;;; indexed by slot id, never on the board.  Rules written over pile-cards serve both: pos #f stands
;;; for the board itself.  A move is (from count to): the top count cards of from onto to.

(define (board-position) (list->vector (map get-cards (iota SLOT-COUNT))))
(define (pile-cards pos id) (if pos (vector-ref pos id) (get-cards id)))
(define (pile-top pos id)
  (let ((cards (pile-cards pos id))) (if (null? cards) #f (car cards))))
(define (pile-empty? pos id) (null? (pile-cards pos id)))

(define (position-after pos move)
  (let ((next (list->vector (vector->list pos)))
        (cards (vector-ref pos (car move))))
    (vector-set! next (car move) (list-tail cards (cadr move)))
    (vector-set! next (caddr move) (append (list-head cards (cadr move)) (vector-ref pos (caddr move))))
    next))

;; Whether a card may go onto a pile at pos: onto its top card by link?, or onto an empty pile when
;; its rank is base (any rank when base is #f).
(define (pile-takes? pos id card base link?)
  (let ((top (pile-top pos id)))
    (if top (link? top card) (or (not base) (= (get-value card) base)))))

;; The rank at the bottom of the first foundation that has cards, where foundations start from a rank
;; chosen by the deal or the player; #f while all are empty.
(define (foundation-base pos foundations)
  (let ((started (find (lambda (f) (not (pile-empty? pos f))) foundations)))
    (and started (get-value (last (pile-cards pos started))))))

;; How many of the ids are empty, leaving out start and end.
(define (count-empty pos ids start end)
  (cond ((null? ids) 0)
        ((and (not (= (car ids) start)) (not (= (car ids) end)) (pile-empty? pos (car ids)))
         (+ 1 (count-empty pos (cdr ids) start end)))
        (else (count-empty pos (cdr ids) start end))))

;; Whether a run (top first) may move at once: one card always, more where they could be moved card
;; by card through the empty cells and piles (supermove-limit).  The pile the run leaves and the pile
;; it goes to (-1 while it has no target) do not count as empty.
(define (run-fits? pos cards cells piles start end)
  (or (null? (cdr cards))
      (<= (length cards) (supermove-limit (count-empty pos cells start end) (count-empty pos piles start end)))))

;;; The look ahead.  A hint names the first move of a shortest way to progress, and the game is over
;;; when no way is left.  Progress is first of all a card reaching a foundation, sought along any
;;; moves; failing that, one more empty space (a pile or a cell) than at the start, reached without
;;; ever having fewer.  Each hinted move brings the goal one move nearer or reaches it, so following the hints
;;; never comes back to a position.
;;;
;;; (look-ahead pos first-moves moves foundations spaces budget): first-moves are the moves at pos in
;;; the order to try them, (moves pos) gives the moves at any later position, and budget caps the
;;; positions expanded, breadth first so the way found is a shortest one.  -> its first move, 'lost
;;; when no progress can be reached at all, or 'unsure when the budget ran out first.
;; One breadth-first search serves both goals.  A node is (position first-move empty-spaces kept),
;; kept when no position on its way had fewer empty spaces than the start; the first such node found
;; with more is the second goal, remembered while the search goes on for the first.  A position first
;; reached on a way that was not kept is looked at again when a kept way reaches it.
(define (look-ahead pos first-moves moves foundations spaces budget)
  (let ((empty (count-empty pos spaces -1 -1))
        (seen (make-hash-table))
        (seen-kept (make-hash-table)))
    (hash-set! seen pos #t)
    (hash-set! seen-kept pos #t)
    (search-frontier (list (list pos #f empty #t)) '() first-moves
                     (vector moves foundations spaces empty seen seen-kept #f)
                     budget)))
(define (search-frontier frontier later first-moves ctx budget)
  (cond ((null? frontier)
         (if (null? later)
             (or (vector-ref ctx 6) 'lost)
             (search-frontier (reverse later) '() #f ctx budget)))
        ((<= budget 0) (or (vector-ref ctx 6) 'unsure))
        (else
         (let ((found (search-children (car frontier)
                                       (or first-moves ((vector-ref ctx 0) (car (car frontier))))
                                       later ctx)))
           (if (eq? (car found) 'children)
               (search-frontier (cdr frontier) (cdr found) #f ctx (- budget 1))
               found)))))
;; -> the first move of a way home, or ('children . the nodes of the next level so far, last first).
(define (search-children node moves children ctx)
  (if (null? moves)
      (cons 'children children)
      (let* ((move (car moves))
             (first (or (cadr node) move)))
        (if (memv (caddr move) (vector-ref ctx 1))
            first
            (let* ((empty (empty-after (car node) move (caddr node) (vector-ref ctx 2)))
                   (kept (and (cadddr node) (>= empty (vector-ref ctx 3))))
                   (child (position-after (car node) move)))
              (if (and kept (> empty (vector-ref ctx 3)) (not (vector-ref ctx 6)))
                  (vector-set! ctx 6 first))
              (if (or (not (hash-ref (vector-ref ctx 4) child #f))
                      (and kept (not (hash-ref (vector-ref ctx 5) child #f))))
                  (begin
                    (hash-set! (vector-ref ctx 4) child #t)
                    (if kept (hash-set! (vector-ref ctx 5) child #t))
                    (search-children node (cdr moves) (cons (list child first empty kept) children) ctx))
                  (search-children node (cdr moves) children ctx)))))))

;; The empty spaces after a move, from those before it.
(define (empty-after pos move empty spaces)
  (+ empty
     (if (and (memv (car move) spaces) (= (cadr move) (length (vector-ref pos (car move))))) 1 0)
     (if (and (memv (caddr move) spaces) (null? (vector-ref pos (caddr move)))) -1 0)))

;;; A packer game.  The script lays out its slots and names them with packer-layout!, and gives its
;;; rules over positions to register-packer:
;;;   (pickable? pos slot cards)     whether the run may be picked up; a longer run only if a shorter
;;;   (accepts? pos start cards end) whether end takes the run
;;;   (link? below above)            how the tableau builds, for tidying moves
;;;   (build-ranks rank)             the ranks of the top cards a card of this rank may ever go onto,
;;;                                  on a pile or home: the look ahead asks accepts? only of those
;;;   (hint-order pos moves)         the moves at pos in the order the hints prefer them
;;; The api plays the lambdas from them: picking up, dropping, a double click sending a card home,
;;; the score (cards on the foundations), the win (all 52 home), game-over and hints by the look ahead.

(define PACKER-FOUNDATIONS '())
(define PACKER-SOURCES '())
(define PACKER-TARGETS '())
(define PACKER-TABLEAU '())
(define packer-pickable? #f)
(define packer-accepts? #f)
(define packer-link? #f)
(define packer-build-ranks #f)
(define packer-hint-order #f)
(define packer-budget 100)

;; Called in new-game with the slots of each kind; cards move from the tableau and the cells.
(define (packer-layout! foundations tableau cells)
  (set! PACKER-FOUNDATIONS foundations)
  (set! PACKER-TABLEAU tableau)
  (set! PACKER-SOURCES (append tableau cells))
  (set! PACKER-TARGETS (append foundations tableau cells)))

;; Every move at pos: each run that may be picked up onto each slot that takes it, trying only the
;; top cards build-ranks names and one empty slot of each kind; a whole pile never moves into an
;; empty slot of its own kind, which would change nothing.  A game whose runs may start anywhere in a
;; pile names the moves worth trying itself (packer-candidates!), and only those that are legal count.
(define (packer-moves pos)
  (if packer-candidates
      (filter (lambda (move) (legal-move? pos move)) (packer-candidates pos))
      (sources-moves pos PACKER-SOURCES (tops-by-rank pos (reverse PACKER-TARGETS) (make-vector 15 '()))
                     (filter (lambda (id) (null? (vector-ref pos id))) PACKER-TARGETS))))
(define (sources-moves pos sources by-rank empties)
  (if (null? sources)
      '()
      (let ((cards (vector-ref pos (car sources))))
        (append (source-moves pos (car sources) cards 1 (length cards) by-rank empties)
                (sources-moves pos (cdr sources) by-rank empties)))))
(define (source-moves pos from cards n size by-rank empties)
  (if (> n size)
      '()
      (let ((run (list-head cards n)))
        (if (packer-pickable? pos from run)
            (append (fitting-tops pos from run n (tops-of-ranks by-rank (packer-build-ranks (get-value (list-ref cards (- n 1))))))
                    (if (null? empties) '() (fitting-empties pos from run n (and (= n size) (get-slot-type from)) empties '()))
                    (source-moves pos from cards (+ n 1) size by-rank empties))
            '()))))
(define (tops-of-ranks by-rank ranks)
  (if (null? ranks) '() (append (vector-ref by-rank (car ranks)) (tops-of-ranks by-rank (cdr ranks)))))
(define (fitting-tops pos from run n ids)
  (cond ((null? ids) '())
        ((and (not (= (car ids) from)) (packer-accepts? pos from run (car ids)))
         (cons (list from n (car ids)) (fitting-tops pos from run n (cdr ids))))
        (else (fitting-tops pos from run n (cdr ids)))))
(define (fitting-empties pos from run n own-kind ids kinds)
  (if (null? ids)
      '()
      (let ((kind (get-slot-type (car ids))))
        (if (and (not (eq? kind own-kind)) (not (memq kind kinds)) (packer-accepts? pos from run (car ids)))
            (cons (list from n (car ids)) (fitting-empties pos from run n own-kind (cdr ids) (cons kind kinds)))
            (fitting-empties pos from run n own-kind (cdr ids) kinds)))))
(define (legal-move? pos move)
  (let ((run (list-head (vector-ref pos (car move)) (cadr move))))
    (and (packer-pickable? pos (car move) run) (packer-accepts? pos (car move) run (caddr move)))))

;; (candidates pos) -> the moves (from count to) worth trying at pos, legal or not.
(define packer-candidates #f)
(define (packer-candidates! candidates) (set! packer-candidates candidates))

;; The slots of ids (given last first) that have a top card, by the top card's rank: a vector indexed
;; by rank, each rank's slots in order.
(define (tops-by-rank pos ids by-rank)
  (if (null? ids)
      by-rank
      (let ((cards (vector-ref pos (car ids))))
        (if (pair? cards)
            (vector-set! by-rank (get-value (car cards)) (cons (car ids) (vector-ref by-rank (get-value (car cards))))))
        (tops-by-rank pos (cdr ids) by-rank))))

(define (packer-update-score!) (set-score! (cards-in PACKER-FOUNDATIONS)))

(define (packer-button-pressed slot cards) (packer-pickable? #f slot cards))
(define (packer-droppable start cards end) (and (not (= start end)) (packer-accepts? #f start cards end)))
(define (packer-button-released start cards end)
  (and (packer-droppable start cards end)
       (begin (add-cards! end cards)
              (packer-update-score!)
              #t)))

(define (packer-double-clicked slot)
  (let ((home (and (memv slot PACKER-SOURCES)
                   (find (lambda (move) (and (= (car move) slot) (to-foundation? #f move)))
                         (packer-moves (board-position))))))
    (and home
         (begin (move-cards! slot (caddr home) (cadr home))
                (packer-update-score!)
                #t))))

(define (packer-won?) (= (cards-in PACKER-FOUNDATIONS) 52))

;; The look ahead of a packer, from the moves at pos in the order given.
(define (packer-look-ahead pos first-moves)
  (look-ahead pos first-moves packer-moves PACKER-FOUNDATIONS PACKER-SOURCES packer-budget))

;; The move a hint names, or #f when there is none: the first move of a shortest way to progress;
;; failing that, a tidying move (a run taken off a card it does not follow, onto one it does); and
;; while the look ahead cannot settle whether progress is left, a move that fills no space and leads
;; to a position later in a fixed order of positions.  Tidying moves add a link and the last kind
;; climbs that order, so neither can go round in circles.
(define (packer-hint-move pos)
  (let* ((moves (packer-moves pos))
         (ordered (packer-hint-order pos moves))
         (found (packer-look-ahead pos ordered)))
    (cond ((pair? found) found)
          ((find (lambda (move) (tidying-move? pos move)) ordered))
          ((eq? found 'lost) #f)
          (else (find-climbing-move pos ordered)))))

(define (find-climbing-move pos moves)
  (let ((here (format #f "~s" pos)))
    (find (lambda (move) (and (onto-card? pos move) (string<? here (format #f "~s" (position-after pos move)))))
          moves)))

(define (tidying-move? pos move)
  (and (memv (car move) PACKER-TABLEAU)
       (onto-card? pos move)
       (not (to-foundation? pos move))
       (let ((rest (list-tail (vector-ref pos (car move)) (cadr move))))
         (and (pair? rest) (not (packer-link? (car rest) (list-ref (vector-ref pos (car move)) (- (cadr move) 1))))))))

;; A move the look ahead counts as progress by itself: a card home, or a pile or cell emptied
;; without filling another.
(define (progress-move? pos move)
  (or (to-foundation? pos move)
      (and (= (cadr move) (length (vector-ref pos (car move))))
           (onto-card? pos move))))

;; The game goes on exactly while a hint would name a move; the cheap answers come first.
(define (packer-game-over)
  (and (not (packer-won?))
       (let* ((pos (board-position))
              (moves (packer-moves pos)))
         (or (any (lambda (move) (progress-move? pos move)) moves)
             (any (lambda (move) (tidying-move? pos move)) moves)
             (let ((found (packer-look-ahead pos (packer-hint-order pos moves))))
               (or (pair? found)
                   (and (eq? found 'unsure) (find-climbing-move pos moves) #t)))))))

(define (packer-hint)
  (let ((move (packer-hint-move (board-position))))
    (if move (hint-for-move move) (hint-no-moves))))

;; Registers a packer game: its new-game and rules, then any lambdas it plays itself.
(define (register-packer new-game pickable? accepts? link? build-ranks hint-order . named-procs)
  (set! packer-pickable? pickable?)
  (set! packer-accepts? accepts?)
  (set! packer-link? link?)
  (set! packer-build-ranks build-ranks)
  (set! packer-hint-order hint-order)
  (apply register-game (list droppable-feature)
         'new-game new-game
         'button-pressed packer-button-pressed
         'droppable packer-droppable
         'button-released packer-button-released
         'button-double-clicked packer-double-clicked
         'game-over packer-game-over
         'winning-game packer-won?
         'hint packer-hint
         named-procs))

;; Build ranks for games whose cards go onto a rank next to their own (home on the rank below, onto
;; a pile on the rank above or below); with wrap an ace and a king are next to each other.
(define (ranks-beside rank) (list (- rank 1) (+ rank 1)))
(define (ranks-beside-wrap rank) (list (+ (modulo (- rank 2) 13) 1) (+ (modulo rank 13) 1)))

;;; Hint-order tests, each (pos move) -> true or false.

(define (to-foundation? pos move) (memv (caddr move) PACKER-FOUNDATIONS))
(define (empties-pile? pos move)
  (and (not (memv (caddr move) PACKER-FOUNDATIONS)) (= (cadr move) (length (vector-ref pos (car move))))))
(define (onto-card? pos move) (pair? (vector-ref pos (caddr move))))
;; The card the move uncovers, or #f.
(define (uncovered-card pos move)
  (let ((rest (list-tail (vector-ref pos (car move)) (cadr move))))
    (if (null? rest) #f (car rest))))
(define (frees-low-card? pos move rank)
  (let ((card (uncovered-card pos move))) (and card (<= (get-value card) rank))))
;; A move that lays bare a card some foundation takes next.
(define (uncovers-next-home? pos move)
  (let ((card (uncovered-card pos move)))
    (and card (any (lambda (f) (packer-accepts? pos (car move) (list card) f)) PACKER-FOUNDATIONS))))
;; A move home that strands no card building on it by link?: every card one rank lower that could
;; be built on it is home already (foundations built up in suit from the ace).
(define (safe-home-move? pos move link?)
  (and (to-foundation? pos move)
       (let ((card (car (vector-ref pos (car move)))))
         (or (= (get-value card) ace)
             (every (lambda (suit) (or (not (link? card (make-visible-card (- (get-value card) 1) suit)))
                                       (home-up-to? pos suit (- (get-value card) 1))))
                    '(0 1 2 3))))))
(define (home-up-to? pos suit rank)
  (any (lambda (f) (let ((top (pile-top pos f))) (and top (= (get-suit top) suit) (>= (get-value top) rank))))
       PACKER-FOUNDATIONS))

;; The moves that pass the first test, then those that pass the second, and so on; the rest last.
(define (order-moves moves tests)
  (if (null? tests)
      moves
      (append (filter (car tests) moves)
              (order-moves (remove-if (car tests) moves) (cdr tests)))))

;; The first card of lowest rank among the cards, or #f.
(define (lowest-card cards)
  (fold (lambda (card best) (if (or (not best) (< (get-value card) (get-value best))) card best)) #f cards))
