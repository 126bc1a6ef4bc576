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
  (if SEARCH-POSITION
      (vector-ref SEARCH-POSITION id)
      (let ((slot (get-slot id)))
        (if (null? slot)
            (error "get-cards: no slot with id" id)
            (cadr slot)))))

;; A position (a vector of every slot's cards) that get-cards reads instead of the board while a
;; search plays a game's own rules on it (with-position); #f the rest of the time.
(define SEARCH-POSITION #f)
(define (with-position pos thunk)
  (let ((outer SEARCH-POSITION))
    (set! SEARCH-POSITION pos)
    (let ((answer (thunk)))
      (set! SEARCH-POSITION outer)
      answer)))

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
;;; Copies of the table, for looking ahead without changing it: a list of the slots' card lists.

(define (table-cards ids) (map get-cards ids))

;; The top card of a card list, or #f when it is empty.
(define (first-card cards) (if (pair? cards) (car cards) #f))

;; The copy after moving the top k cards of list i onto list j (places counted from 0).
(define (move-top-cards lists i k j)
  (move-top-cards-from lists (list-head (list-ref lists i) k) i k j 0))
(define (move-top-cards-from lists run i k j n)
  (if (null? lists)
      '()
      (cons (cond ((= n i) (list-tail (car lists) k))
                  ((= n j) (append run (car lists)))
                  (else (car lists)))
            (move-top-cards-from (cdr lists) run i k j (+ n 1)))))

;;; ------------------------------------------------------------------------------------------------
;;; A stock turned onto a waste pile.

;; The cards that turning the stock n at a time onto its waste (lists top first) would bring to the top
;; of the waste, the table otherwise unchanged: those of the rest of the stock and, when the waste may
;; still be turned back over into the stock (more-passes?), those of a whole pass through every card.
;; The waste's present top card is among them only when such a pass brings it back.
(define (stock-cards-in-reach stock-cards waste-cards n more-passes?)
  (append (turn-tops stock-cards n)
          (if more-passes?
              (turn-tops (append (reverse waste-cards) stock-cards) n)
              '())))

;; The top card of the waste after each turn of n cards.
(define (turn-tops stock n)
  (cond ((null? stock) '())
        ((<= (length stock) n) (list (last stock)))
        (else (cons (list-ref stock (- n 1)) (turn-tops (list-tail stock n) n)))))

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

;; Whether a card would go on one of the foundations, built up in suit from the ace, whose top cards
;; (#f for an empty one) are tops: the question of foundation-accepts? on a copy of the table.
(define (fits-foundation-tops? card tops)
  (and (pair? tops)
       (or (if (car tops) (up-same-suit? (car tops) card) (= (get-value card) ace))
           (fits-foundation-tops? card (cdr tops)))))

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
  (let ((to (move-target from run targets accept?)))
    (and to (list from n to))))

;; The first of targets other than from that takes the run, a card before an empty slot: a run put in
;; an empty slot while a card takes it would only move on to that card with the next hint.
(define (move-target from run targets accept?)
  (or (find-target from run targets accept? #t) (find-target from run targets accept? #f)))
(define (find-target from run targets accept? occupied?)
  (cond ((null? targets) #f)
        ((and (not (= (car targets) from))
              (eq? occupied? (pair? (get-cards (car targets))))
              (accept? from run (car targets)))
         (car targets))
        (else (find-target from run (cdr targets) accept? occupied?))))

;; The card a run picked up from a slot lies on, or #f when it is the whole slot.
(define (card-below slot cards) (get-nth-card slot (length cards)))

(define (occupied-slots ids) (remove-if empty-slot? ids))

;; pickable? arguments for find-move built on the game's own button-pressed procedure, which they call
;; by that name: a run whose move turns the face-down card it lies on, and a run that is a whole slot.
(define (turns-card? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards))) (and below (not (is-visible? below))))))

(define (whole-pile? slot cards)
  (and (button-pressed slot cards) (not (card-below slot cards))))

;; The hint answer for a (from count to) found by find-move.
(define (hint-for-move move) (hint-move (car move) (cadr move) (caddr move)))

;; The move the first of the finders finds: each is a procedure of no arguments that answers a move (as
;; find-move does) or #f; they are tried in order.  A game lists its finders in hint order and asks the
;; same list in game-over, so the hint says "No moves left" exactly when the game is over.
(define (first-move finders)
  (and (pair? finders)
       (or ((car finders)) (first-move (cdr finders)))))

;;; ------------------------------------------------------------------------------------------------
;;; Builders with a stock, a reserve or a waste: foundations that start at a dealt base rank and wrap,
;;; links that wrap from ace to king, a stock turned onto a waste with a counted number of redeals,
;;; reserves that refill a pile, and the move classes these games' hints and game-over agree on.

;; Down by one, wrapping (an ace takes a king), in alternating colours or in suit.
(define (down-alt-color-wrap? below above)
  (and (one-lower-wrap? below above) (not (same-color? below above))))
(define (down-same-suit-wrap? below above)
  (and (one-lower-wrap? below above) (same-suit? below above)))

;; A rank's place in a foundation that starts at base: 0 for the base, 12 for the rank just below it.
(define (rank-from-base rank base) (modulo (- rank base) 13))
;; The rank just below, wrapping: the king below the ace.
(define (rank-below rank) (+ (modulo (- rank 2) 13) 1))

;; Whether a foundation takes a card: the base rank on an empty one, otherwise the next rank up in
;; the same suit, a king followed by the ace.
(define (wrap-foundation-accepts? id card base)
  (let ((top (get-top-card id)))
    (if top
        (and (same-suit? top card) (one-higher-wrap? top card))
        (= (get-value card) base))))
(define (find-wrap-foundation ids card base)
  (find (lambda (id) (wrap-foundation-accepts? id card base)) ids))

;; How many cards of a suit are on the foundations (each suit builds on one foundation).
(define (home-count foundations suit)
  (cond ((null? foundations) 0)
        ((let ((top (get-top-card (car foundations)))) (and top (= (get-suit top) suit)))
         (slot-length (car foundations)))
        (else (home-count (cdr foundations) suit))))
(define (card-home? card foundations base)
  (< (rank-from-base (get-value card) base) (home-count foundations (get-suit card))))

;; Whether sending a card home costs nothing: every card that could lie on it by link? is home already.
;; The base rank is always safe.
(define (safe-home? card foundations base link?)
  (or (= (get-value card) base)
      (safe-home-suits? card (rank-below (get-value card)) foundations base link? (list club diamond heart spade))))
(define (safe-home-suits? card rank foundations base link? suits)
  (or (null? suits)
      (and (let ((other (make-visible-card rank (car suits))))
             (or (not (link? card other)) (card-home? other foundations base)))
           (safe-home-suits? card rank foundations base link? (cdr suits)))))

;;; The stock turned onto a waste.  A game keeps the number of redeals made in a saved global; limit
;;; is the number of redeals allowed, #f for no limit.

;; Turns up to n cards from the stock onto the waste -> #t when at least one turned.
(define (turn-onto-waste! stock waste n)
  (and (> n 0) (turn-card! stock waste) (begin (turn-onto-waste! stock waste (- n 1)) #t)))

;; Turns the whole waste over onto the stock, face down, so its first card comes up first again.
(define (turn-waste-over! stock waste)
  (set-cards! stock (map make-invisible (reverse (get-cards waste))))
  (set-cards! waste '()))

(define (can-redeal-waste? stock waste redeals limit)
  (and (empty-slot? stock) (not (empty-slot? waste)) (redeal-left? redeals limit)))
(define (redeal-left? redeals limit) (or (not limit) (< redeals limit)))

;; One click on the stock: n cards onto the waste, or the waste turned over when the stock is empty
;; and a redeal is left -> the redeals made after the click, or #f when the click did nothing.
(define (stock-click! stock waste n redeals limit)
  (cond ((not (empty-slot? stock)) (turn-onto-waste! stock waste n) redeals)
        ((can-redeal-waste? stock waste redeals limit)
         (turn-waste-over! stock waste)
         (+ redeals 1))
        (else #f)))

;; The same click for a game that counts its redeals in a saved global: (save! count) stores the count
;; after the click, and the status shows the redeals left -> #t when the click did something.
(define (counted-stock-click! stock waste n redeals limit save!)
  (let ((after (stock-click! stock waste n redeals limit)))
    (and after (begin (save! after) (show-redeals-left after limit) #t))))

(define (show-redeals-left redeals limit)
  (set-statusbar-message
   (if limit (string-append (G_ "Redeals left: ") (number->string (- limit redeals))) "")))

;; The cards that clicking the stock can bring to the top of the waste while nothing else changes:
;; the waste's top card, every nth card of the stock and its last, and after a redeal every nth card
;; of the whole stock and waste in the order they will be turned.
(define (reachable-stock-cards stock waste n redeal?)
  (let ((top (get-top-card waste))
        (ahead (every-nth (get-cards stock) n)))
    (append (if top (list top) '())
            ahead
            (if redeal? (every-nth (append (reverse (get-cards waste)) (get-cards stock)) n) '()))))
(define (every-nth cards n)
  (every-nth-from cards n 1 '()))
(define (every-nth-from cards n i acc)
  (cond ((null? cards) acc)
        ((or (= (remainder i n) 0) (null? (cdr cards))) (every-nth-from (cdr cards) n (+ i 1) (cons (car cards) acc)))
        (else (every-nth-from (cdr cards) n (+ i 1) acc))))

;; Deals n cards onto the first pile, step more onto each pile after it, only each top card face up
;; -> the rest of the deck.  Step 1 gives the staircase 1, 2, 3, ...; step 0 piles of equal size.
(define (deal-top-up-piles! deck piles n step)
  (if (null? piles)
      deck
      (let ((rest (deal-from-deck! (car piles) deck n #f)))
        (flip-top-card! (car piles))
        (deal-top-up-piles! rest (cdr piles) (+ n step) step))))

;; Deals one card onto each pile in turn, the first up of them face up, the others face down, while the
;; deck lasts -> the rest of the deck.
(define (deal-row! deck piles up)
  (if (or (null? deck) (null? piles))
      deck
      (begin (add-card! (car piles) (if (> up 0) (make-visible (car deck)) (make-invisible (car deck))))
             (deal-row! (cdr deck) (cdr piles) (- up 1)))))

;; Deals a whole deck face up in rows across the piles.
(define (deal-rows-face-up! deck piles)
  (if (pair? deck)
      (deal-rows-face-up! (deal-row! deck piles (length piles)) piles)))

;; The deal of games whose stock deals into the layout: one card face up onto each of piles in turn,
;; while the stock lasts -> #t when it dealt.
(define (deal-from-stock! stock piles)
  (and (not (empty-slot? stock))
       (begin (deal-cards-face-up! stock piles) #t)))

;; The four aces face up onto the four foundations, clubs to spades -> the rest of the deck.
(define (aces-home! foundations deck)
  (for-each (lambda (f suit) (set-cards! f (list (make-visible-card ace suit))))
            foundations (list club diamond heart spade))
  (remove-if (lambda (card) (= (get-value card) ace)) deck))

;;; Reserves.

;; Fills every empty pile among piles with the reserve's top card, face up, while the reserve lasts
;; -> #t when a card moved.  The game turns the reserve's new top card as its rules say.
(define (refill-from-reserve! reserve piles)
  (cond ((or (null? piles) (empty-slot? reserve)) #f)
        ((empty-slot? (car piles))
         (add-card! (car piles) (make-visible (remove-card! reserve)))
         (refill-from-reserve! reserve (cdr piles))
         #t)
        (else (refill-from-reserve! reserve (cdr piles)))))

;;; Move classes.  Following hints must never bring a position back: a move that makes progress (a
;;; card home, a face-down card turned, a pile emptied, a card of the stock, waste or reserve put into
;;; play) or that lifts a run off a card it does not follow (so one more pair of cards lies in
;;; sequence) can never be undone by another such move.  A run lifted off a card it follows is a
;;; split: worth hinting only when it frees something at once.

;; The card a run would leave on top of its pile, or #f when the run is the whole pile.
(define (card-under slot cards) (get-nth-card slot (length cards)))

;; A run that leaves a face-down card to turn, or takes its whole pile onto another card.
(define (turns-or-empties? from cards to)
  (let ((below (card-under from cards)))
    (if below (not (is-visible? below)) (not (empty-slot? to)))))

;; A run lying on a face-up card it does not follow by link?.
(define (loose-run? from cards link?)
  (let ((below (card-under from cards)))
    (and below (is-visible? below) (not (link? below (last cards))))))

;; A run lying on a face-up card it follows by link?: taking it off splits a longer run.
(define (split-run? from cards link?)
  (let ((below (card-under from cards)))
    (and below (is-visible? below) (link? below (last cards)))))

;; Whether a split frees something at once: the card it leaves on top can go home (home? card), or the
;; rest of that run, then lying on a face-down card or alone in its pile, can go to a pile other than
;; to (rest-moves? from rest target), turning that card or emptying the pile; or that card, split off in
;; turn onto a pile other than to, leaves one that can go home.  As in every move class here the cards
;; still lie on their pile, as find-move leaves them.
(define (split-frees? from cards to link? home? piles rest-moves?)
  (let* ((left (list-tail (get-cards from) (length cards)))
         (rest (list-head left (run-length left link?)))
         (under (get-nth-card from (+ (length cards) (length rest)))))
    (or (home? (car left))
        (and (or (not under) (not (is-visible? under)))
             (rest-frees-pile? from rest to (and under #t) piles rest-moves?))
        (and (pair? (cdr left))
             (is-visible? (cadr left))
             (home? (cadr left))
             (rest-frees-pile? from (list (car left)) to #t piles rest-moves?)))))
(define (rest-frees-pile? from rest to covers? piles rest-moves?)
  (and (pair? piles)
       (or (and (not (= (car piles) from)) (not (= (car piles) to))
                (or covers? (not (empty-slot? (car piles))))
                (rest-moves? from rest (car piles)))
           (rest-frees-pile? from rest to covers? (cdr piles) rest-moves?))))

;; The first move of the usual hint order for games built down on piles, as (from count to), or #f:
;; (1) a card from extras (waste, reserve, cells) or piles that goes home safely (safe? card); (2) a run
;; between piles that turns a face-down card or empties its pile; (3) any card home, a card from extras
;; onto a pile, a loose run onto another pile; (4) a split that frees something at once.  No move but a
;; card home covers a ready card: one that could go home, or whose run could leave a face-down card or
;; its pile for another pile; so what a split frees is taken before the split could be put back.
;; pickable? and accept? are the game's button-pressed and droppable; the stock or the deal comes after,
;; from the game.  Game-over asks the same, so "No moves left" and the end of the game agree.  Each
;; slot's runs are read and offered to pickable? once, then sorted into the steps.
(define (builder-move extras foundations piles pickable? accept? link? safe?)
  (let* ((extra-runs (pickable-runs extras pickable?))
         (pile-runs (pickable-runs piles pickable?))
         (singles (filter (lambda (run) (null? (cddr run))) (append extra-runs pile-runs)))
         (open? (lambda (from cards to)
                  (and (accept? from cards to)
                       (not (covers-ready? to from foundations piles pickable? accept?))
                       (not (and (empty-slot? to) (better-than-empty? from cards piles foundations accept?)))))))
    (or (first-run-move (filter (lambda (run) (safe? (cadr run))) singles) foundations accept?)
        (first-run-move (filter (lambda (run) (no-card-under? (car run) (cdr run))) pile-runs) piles
                    (lambda (from cards to) (and (turns-or-empties? from cards to) (open? from cards to))))
        (first-run-move singles foundations accept?)
        (first-run-move extra-runs piles open?)
        (first-run-move (filter (lambda (run) (loose-run? (car run) (cdr run) link?)) pile-runs) piles open?)
        (first-run-move (filter (lambda (run) (split-run? (car run) (cdr run) link?)) pile-runs) piles
                    (lambda (from cards to)
                      (and (open? from cards to)
                           (split-frees? from cards to link?
                                         (lambda (card) (goes-home? card foundations accept?))
                                         piles
                                         (lambda (from rest target)
                                           (and (pickable? from rest) (accept? from rest target))))))))))

;;; Ways to progress the move classes do not see: a card two cards down in a pile with a free cell,
;;; a run parked in an empty pile while the card under it goes home, and so on.  A breadth-first search
;;; plays the game's own pickable? and accept? on positions (with-position) and stops at the first
;;; move that makes progress: a card home beyond those home at the start, a face-down card left on top, a card of a waste or reserve
;;; put into play (from one of one-way, which takes no card back), more empty spaces than at the start,
;;; or where (goal? slots) holds of the two slots a move changed (a stock card fits there, say).  The game is lost only when no
;;; way is left; a search that runs out of budget has proved nothing, and then a move to a later
;;; position in a fixed order goes on without ever coming back.  Following the way found, each hinted
;;; move brings its progress one move nearer.
;;;
;;; Game-over runs after every move and must answer within a frame, so it searches only
;;; builder-over-budget positions and goes on where that proves nothing; the hint (way-hint) searches
;;; builder-search-budget.  What a search learns is kept by position outside undo (BUILDER-WAYS):
;;; every position along a way found, with its next move, so following a way needs no search again;
;;; every position a search proved lost; and the unsure answer with the budget it had.

(define builder-search-budget 400)
(define builder-over-budget 30)
;; The same bounds in the game's own rule calls (accept? asked of a run and a target), which is what a
;; position costs: a position of ten long piles of two decks asks several times what one of Klondike
;; does.  A search expands the fewer of the two bounds' positions, the work of one counted at its
;; start: builder-over-work in all for game-over, builder-position-work a position on average for the
;; hint (so a game that raises builder-search-budget raises this bound with it).
(define builder-over-work 3000)
(define builder-position-work 30)
(define (search-positions budget work)
  (max 2 (min budget (quotient (if (< budget builder-search-budget)
                                   builder-over-work
                                   (* budget builder-position-work))
                               (max 1 work)))))

;; -> the first move (from count to) of a shortest way to progress, a climbing move while unsure, or
;; #f when no sequence of moves of runs from sources onto targets makes progress.
;; builder-way for a game whose cards come into play from one waste and its tableau piles.
(define (waste-builder-way waste tableau foundations pickable? accept? stock-useful?)
  (builder-way (cons waste tableau) (append foundations tableau) foundations tableau (list waste)
               pickable? accept? stock-useful?))
(define (builder-way sources targets foundations piles one-way pickable? accept? goal?)
  (set! builder-home-start #f)   ; a search a script error cut short leaves it behind
  (let* ((pos (board-position))
         (saved (save-variables variable-list))
         (known (hash-ref BUILDER-WAYS (cons pos saved) #f))
         (search (lambda (budget promised)
                   (builder-way-search pos saved budget promised
                                       sources targets foundations piles one-way pickable? accept? goal?))))
    (let ((move
           (cond ((not known) (search (if BUILDER-HINTING builder-search-budget builder-over-budget) #f))
                 ((not (eq? (car known) 'unsure)) (caddr known))
                 ((and BUILDER-HINTING (< (cadr known) builder-search-budget)) (search builder-search-budget (caddr known)))
                 ((caddr known) (caddr known))
                 (else
                  ;; A position a longer search passed through: go on climbing (game-over, in a game whose
                  ;; hints are noted, with a move to a position they were not asked at), and search afresh
                  ;; only where no such move is left.
                  (let ((climb (going-on-step pos (with-position pos (lambda ()
                                                                       (builder-moves sources targets pickable? accept?)))
                                              foundations (not BUILDER-HINTING))))
                    (if climb
                        (begin (keep-way! pos saved (list 'unsure (cadr known) climb)) climb)
                        (search builder-search-budget #f)))))))
      ;; The hint takes a way that passes no position the hints were asked at, where one is left, else
      ;; (in a game that goes on through its foundations) a move to a position they were not asked at.
      (let ((named (if (and BUILDER-HINTING (leads-to-hinted? pos move))
                       (or (builder-way-search pos saved builder-search-budget #f sources targets foundations piles
                                               one-way pickable? accept? goal? BUILDER-HINTED)
                           (and builder-goes-on-back?
                                (let ((moves (with-position pos (lambda ()
                                                                  (builder-moves sources targets pickable? accept?)))))
                                  (or (going-on-step pos moves foundations #t) (taking-back-step pos moves foundations))))
                           move)
                       move)))
        (if (and BUILDER-HINTING named (> builder-hinted-count 0))
            (settle-after! pos saved named sources targets foundations piles one-way pickable? accept? goal?))
        named))))

;; Where no move is left to go on with after the move a hint names, the game-over that follows it would
;; run the full search, which a move must not wait for: the hint runs it now, and game-over finds what it
;; learnt kept.  Only in a game whose hints are noted, where going on takes a fresh step.
(define (settle-after! pos saved move sources targets foundations piles one-way pickable? accept? goal?)
  (let* ((after (position-after pos move))
         (known (hash-ref BUILDER-WAYS (cons after saved) #f)))
    (if (and (or (not known) (and (eq? (car known) 'unsure) (not (caddr known))))
             (not (going-on-step after (with-position after (lambda ()
                                                              (builder-moves sources targets pickable? accept?)))
                                 foundations #t)))
        (builder-way-search after saved builder-search-budget #f
                            sources targets foundations piles one-way pickable? accept? goal?))))

;; What the searches found, by (position . saved globals): (way #f move), (lost #f #f), (stuck #f #f)
;; (a full search proved nothing and left no move to go on with) or (unsure budget move).  Dropped whole
;; when it grows past builder-ways-kept entries.
(define BUILDER-WAYS (make-hash-table))
(define builder-ways-count 0)
(define builder-ways-kept 4000)
(define (keep-way! pos saved entry)
  (if (>= builder-ways-count builder-ways-kept)
      (begin (set! BUILDER-WAYS (make-hash-table)) (set! builder-ways-count 0)))
  (set! builder-ways-count (+ builder-ways-count 1))
  (hash-set! BUILDER-WAYS (cons pos saved) entry))

;; Whether the search runs for a hint, which may take longer than game-over after a move.
(define BUILDER-HINTING #f)
(define (as-hint thunk)
  (set! BUILDER-HINTING #t)
  (let ((answer (thunk)))
    (set! BUILDER-HINTING #f)
    answer))

;; Searches from pos with budget and keeps what it learns -> the move to name, or #f.  promised is the
;; climbing move game-over went on with after a shorter search: the hint still names it where the
;; longer search proves the game lost, and the next game-over ends it.  Where a short search proves
;; nothing and no move is left to go on with (going-on-step), the full search decides.  With avoid (a
;; table of positions no way may pass through) it keeps only a way found: what it proves holds only for
;; that table.
(define (builder-way-search pos saved budget promised sources targets foundations piles one-way pickable? accept? goal?
                            . avoid)
  (let* ((expanded '())
         (moves-at (lambda (at)
                     (set! expanded (cons at expanded))
                     (with-position at (lambda () (builder-moves sources targets pickable? accept?)))))
         (home-start (or builder-home-start (cards-home pos foundations)))
         (reaches-progress? (lambda (at move)
                      (or (and (memv (caddr move) foundations)
                               (not (memv (car move) foundations))
                               (>= (cards-home at foundations) home-start))
                          (memv (car move) one-way)
                          (let ((below (list-tail-ref (vector-ref at (car move)) (cadr move))))
                            (and below (not (is-visible? below))))
                          (and goal? (with-position (position-after at move)
                                                    (lambda () (goal? (list (car move) (caddr move)))))))))
         ;; Nor may a way end on one, in a game that goes on through its foundations: a card sent home
         ;; again would end it where the hints took that card back.
         (progress? (lambda (at move)
                      (and (reaches-progress? at move)
                           (not (and builder-goes-on-back? (pair? avoid)
                                     (hash-ref (car avoid) (position-after at move) #f))))))
         (work 0)
         (first-moves (with-position pos (lambda ()
                                           (builder-moves sources targets pickable?
                                                          (lambda (from cards to)
                                                            (set! work (+ work 1))
                                                            (accept? from cards to))))))
         (found (way-look-ahead pos first-moves moves-at progress? piles (search-positions budget work) 0
                                (and (pair? avoid) (car avoid)) same-position)))
    (cond ((pair? avoid) (and (pair? found) (begin (keep-way-along! pos saved search-way) found)))
          ((eq? found 'lost)
           ;; Every position the search reached with as many cards home and empty piles is lost too.
           (let ((spaces (count-empty pos piles -1 -1)))
             (for-each (lambda (at)
                         (if (and (= (cards-home at foundations) home-start) (= (count-empty at piles -1 -1) spaces))
                             (keep-way! at saved '(lost #f #f))))
                       expanded))
           (keep-way! pos saved (if promised (list 'unsure budget promised) '(lost #f #f)))
           promised)
          ((eq? found 'unsure)
           (let ((climb (or promised (going-on-step pos first-moves foundations #t))))
             ;; The positions a longer search passed through need no search of their own while the
             ;; hints climb through them: it would see much the same positions.
             (if (>= budget builder-search-budget)
                 (for-each (lambda (at) (if (not (hash-ref BUILDER-WAYS (cons at saved) #f))
                                            (keep-way! at saved (list 'unsure budget #f))))
                           expanded))
             ;; A full search that leaves no move to go on with is kept apart from a position it passed
             ;; through: asked again, it would end the same way.
             (cond (climb (keep-way! pos saved (list 'unsure budget climb)) climb)
                   ((>= budget builder-search-budget)
                    (let ((back (or (taking-back-step pos first-moves foundations)
                                    (way-through-back pos saved (filter (lambda (move) (memv (car move) foundations))
                                                                        first-moves)
                                                      builder-backs-tried sources targets foundations piles one-way
                                                      pickable? accept? goal?))))
                      (keep-way! pos saved (if back (list 'unsure budget back) '(stuck #f #f)))
                      back))
                   (else (builder-way-search pos saved builder-search-budget #f
                                             sources targets foundations piles one-way pickable? accept? goal?)))))
          (else (keep-way-along! pos saved search-way) found))))
(define (keep-way-along! pos saved way)
  (if (pair? way)
      (begin (keep-way! pos saved (list 'way #f (car way)))
             (keep-way-along! (position-after pos (car way)) saved (cdr way)))))
;; A card home counts only past the cards home at the start: one taken back and sent home again is none.
(define (cards-home pos foundations) (apply + (map (lambda (f) (length (vector-ref pos f))) foundations)))
(define (list-tail-ref cards n) (if (< n (length cards)) (list-ref cards n) #f))

;; Every move of a run pickable? lets go from a source onto a target that accept? takes, as (from count
;; to).  Empty targets of one slot type count once, and no whole pile moves into an empty slot of its
;; own type: those moves only reorder the layout.  Foundations take one card at a time.
(define (builder-moves sources targets pickable? accept?)
  (append-map (lambda (run)
                (let ((from (car run)) (cards (cdr run)))
                  (let loop ((targets targets) (empty-types '()) (moves '()))
                    (cond ((null? targets) (reverse moves))
                          ((= (car targets) from) (loop (cdr targets) empty-types moves))
                          ((and (pair? (cdr cards)) (eq? (get-slot-type (car targets)) 'foundation))
                           (loop (cdr targets) empty-types moves))
                          ((pair? (get-cards (car targets)))
                           (loop (cdr targets) empty-types
                                 (if (accept? from cards (car targets))
                                     (cons (list from (length cards) (car targets)) moves)
                                     moves)))
                          (else
                           (let ((type (get-slot-type (car targets))))
                             (if (or (memq type empty-types)
                                     (and (eq? type (get-slot-type from))
                                          (= (length cards) (length (get-cards from)))))
                                 (loop (cdr targets) empty-types moves)
                                 (loop (cdr targets) (cons type empty-types)
                                       (if (accept? from cards (car targets))
                                           (cons (list from (length cards) (car targets)) moves)
                                           moves)))))))))
              (pickable-runs sources pickable?)))

;; The move of moves at pos that a search which proved nothing goes on with: a climbing move, else (with
;; fresh?) a fresh step, or #f.  None takes a card from a foundation, which the game's finders could send
;; straight home again and bring a position back.
(define (going-on-step pos moves foundations fresh?)
  (let ((steps (remove-if (lambda (move) (memv (car move) foundations)) moves)))
    (or (find-climbing-step pos steps) (and fresh? (find-fresh-step pos steps)))))

;; A move to a position later in a fixed order (the position written out): following such moves can
;; never come back to a position.  Nor may the game's hint order undo it next: where the game sets
;; builder-next-move (a thunk naming the move its finders hint on the board, or #f), a move after which
;; that move brings pos back is passed over.
(define (find-climbing-step pos moves)
  (let ((here (format #f "~s" pos)))
    (find (lambda (move)
            (let ((after (position-after pos move)))
              (and (string<? here (format #f "~s" after))
                   (not (hint-undoes? pos after))
                   (not (hinted? after)))))
          moves)))
(define builder-next-move #f)
;; Where no move climbs and a search proved nothing, the game still goes on: in a game whose hints note
;; where they were asked (builder-way-step), with a move to a position they were not asked at.  Game-over
;; takes it after its short search too, leaving the full search to the hint that follows: run after every
;; move of a long end game, the full search would hold up each of them.
(define (find-fresh-step pos moves)
  (and (> builder-hinted-count 0)
       (find (lambda (move)
               (let ((after (position-after pos move)))
                 (and (not (hinted? after)) (not (hint-undoes? pos after)))))
             moves)))
;; Where a game sets builder-goes-on-back? (its ways home often pass through a card taken back from its
;; foundation), a full search that proved nothing and left no other move to go on with takes a card back
;; to a position the hints were not asked at, rather than end the game unproved.  The game sets
;; builder-next-move too, so the card is not one its finders would send straight home again.
(define builder-goes-on-back? #f)
(define (taking-back-step pos moves foundations)
  (and builder-goes-on-back?
       (find-fresh-step pos (filter (lambda (move) (memv (car move) foundations)) moves))))
;; Else a card taken back after which a search finds a way past the cards home before it that passes no
;; position the hints were asked at: the finders would send that card straight home, but the hints follow
;; the way.  At most builder-backs-tried cards are tried, a search each.
(define builder-backs-tried 2)
(define builder-home-start #f)   ; while set, a card home counts as progress only past this many
(define (way-through-back pos saved backs n sources targets foundations piles one-way pickable? accept? goal?)
  (and builder-goes-on-back? (pair? backs) (> n 0)
       (let ((after (position-after pos (car backs))))
         (if (and (not (hinted? after))
                  (begin (set! builder-home-start (cards-home pos foundations))
                         (let ((way (builder-way-search after saved builder-search-budget #f sources targets foundations
                                                        piles one-way pickable? accept? goal? BUILDER-HINTED)))
                           (set! builder-home-start #f)
                           (pair? way))))
             (car backs)
             (way-through-back pos saved (cdr backs) (- n 1)
                               sources targets foundations piles one-way pickable? accept? goal?)))))
(define (hint-undoes? pos after)
  (and builder-next-move
       (let ((next (with-position after builder-next-move)))
         (and next (equal? (position-after after next) pos)))))

;; The next move of a way to progress a search found through the board, or #f.  A game asks it before
;; its own finders, which might otherwise undo a move of the way (send home again a card the way took
;; back from its foundation).  The hint asks (builder-way-step #t): the board is noted as a position
;; the hints were asked at, and a way back to such a position is left to builder-way, which looks for
;; another.
(define (builder-way-step . hinting)
  (let* ((pos (board-position))
         (known (hash-ref BUILDER-WAYS (cons pos (save-variables variable-list)) #f))
         (move (and known (eq? (car known) 'way) (caddr known))))
    (if (pair? hinting)
        (begin (builder-hinted! pos) (and (not (leads-to-hinted? pos move)) move))
        move)))

;; The move a hint names first: the next move of a known way, else the game's finders' (next); where
;; that brings back a position the hints were asked at, the move of (way) (builder-way) instead, which
;; looks for a way that does not, or #f for none.
(define (builder-hint-move next way)
  (let ((move (or (builder-way-step #t) (next))))
    (if (and move (leads-to-hinted? (board-position) move))
        (or (as-hint way) move)
        move)))

;; The positions the hints were asked at (by builder-way-step), outside undo.
(define BUILDER-HINTED (make-hash-table))
(define builder-hinted-count 0)
(define (builder-hinted! pos)
  (if (>= builder-hinted-count builder-ways-kept)
      (begin (set! BUILDER-HINTED (make-hash-table)) (set! builder-hinted-count 0)))
  (set! builder-hinted-count (+ builder-hinted-count 1))
  (hash-set! BUILDER-HINTED pos #t))
;; A lookup writes the position out, so none is made while no hint was noted (the game notes none).
(define (hinted? pos) (and (> builder-hinted-count 0) (hash-ref BUILDER-HINTED pos #f)))
(define (leads-to-hinted? pos move) (and move (hinted? (position-after pos move))))

;; Whether a run has a better place than an empty pile: a card that takes it, or a foundation when it
;; is one card.  Put in the empty pile, the next hint would only move it on there.
(define (better-than-empty? from cards piles foundations accept?)
  (or (onto-card-target from cards piles accept?)
      (and (null? (cdr cards)) (goes-home? (car cards) foundations accept?))))

;; A pile other than from whose top card accept? lets the run onto, or #f.  A loose run that a card
;; takes goes there or nowhere: put in an empty pile, the next hint would only move it on to that card.
(define (onto-card-target from cards piles accept?)
  (find (lambda (to) (and (not (= to from)) (pair? (get-cards to)) (accept? from cards to))) piles))

;; Whether drop? lets a run onto end's top card of the suit of the run's last card.
(define (same-suit-drop? start cards end drop?)
  (let ((top (get-top-card end)))
    (and top (drop? start cards end) (same-suit? top (last cards)))))

;; A click on the stock that deals, with the game's dealable? and deal! -> #t when it dealt.
(define (click-deal! slot stock dealable? deal!)
  (and (= slot stock) (dealable?) (begin (deal!) #t)))

;; Whether a run leaves a face-down card or nothing under it.
(define (no-card-under? slot cards)
  (let ((below (card-under slot cards))) (or (not below) (not (is-visible? below)))))

;; Every run pickable? lets go from each slot, as (slot . cards), longest first within a slot.
(define (pickable-runs slots pickable?)
  (append-map (lambda (slot) (slot-runs slot (get-cards slot) pickable?)) slots))
(define (slot-runs slot cards pickable?)
  (slot-runs-from slot cards (length cards) pickable? '()))
(define (slot-runs-from slot cards n pickable? found)
  (if (< n 1)
      (reverse found)
      (let ((run (list-head cards n)))
        (slot-runs-from slot cards (- n 1) pickable?
                        (if (pickable? slot run) (cons (cons slot run) found) found)))))

;; The first (from count to) of runs, each tried on targets in order, that accept? takes.
(define (first-run-move runs targets accept?)
  (and (pair? runs)
       (or (let ((from (caar runs)) (cards (cdar runs)))
             (let ((to (move-target from cards targets accept?)))
               (and to (list from (length cards) to))))
           (first-run-move (cdr runs) targets accept?))))

(define (goes-home? card foundations accept?)
  (find (lambda (f) (accept? -1 (list card) f)) foundations))

;; Whether a move onto pile would cover a ready card: the top card could go home, or its run, lying on
;; a face-down card or alone, could go to another pile than from, or the top card could go to another
;; pile than from and leave a card that goes home.
(define (covers-ready? pile from foundations piles pickable? accept?)
  (let ((cards (get-cards pile)))
    (and (pair? cards)
         (or (goes-home? (car cards) foundations accept?)
             (run-could-leave? pile cards from piles pickable? accept?)
             (and (pair? (cdr cards))
                  (is-visible? (cadr cards))
                  (goes-home? (cadr cards) foundations accept?)
                  (pickable? pile (list (car cards)))
                  (find (lambda (target)
                          (and (not (= target pile)) (not (= target from)) (accept? pile (list (car cards)) target)))
                        piles))))))
(define (run-could-leave? pile cards from piles pickable? accept?)
  (let* ((n (run-length cards (lambda (below above) #t)))
         (run (longest-pickable pile cards n pickable?)))
    (and run
         (let ((under (card-under pile run)))
           (and (or (not under) (not (is-visible? under)))
                (find (lambda (target)
                        (and (not (= target pile)) (not (= target from))
                             (or under (not (empty-slot? target)))
                             (accept? pile run target)))
                      piles))))))
(define (longest-pickable pile cards n pickable?)
  (cond ((< n 1) #f)
        ((pickable? pile (list-head cards n)) (list-head cards n))
        (else (longest-pickable pile cards (- n 1) pickable?))))

;; Whether a card of the stock or waste could be played onto one of targets as the table stands, each
;; tried as if it were the waste's top card.
(define (stock-card-fits? cards waste targets accept?)
  (and (pair? cards)
       (or (find (lambda (target) (accept? waste (list (car cards)) target)) targets)
           (stock-card-fits? (cdr cards) waste targets accept?))))

;; Piles ordered by how many face-down cards they hold, most first: hints turn those cards first.
(define (by-face-down-count piles)
  (map cdr (sort (map (lambda (pile) (cons (face-down-count pile) pile)) piles)
                 (lambda (a b) (> (car a) (car b))))))
(define (face-down-count slot) (count-if (lambda (card) (not (is-visible? card))) (get-cards slot)))

;;; The lambdas builders share, over the game's own slot lists and rules.

;; Picking up: the top card alone from singles (a waste, a reserve), a run by link? from piles.
(define (single-or-run? slot cards singles piles link?)
  (cond ((memv slot singles) (null? (cdr cards)))
        ((memv slot piles) (run-ok? cards link?))
        (else #f)))

;; Whether a pile takes a run (top first): onto its top card by link?, or when empty a run whose last
;; card passes (empty-takes? card): any-card?, king?, or the game's own test.
(define (pile-takes-run? pile cards link? empty-takes?)
  (let ((top (get-top-card pile)))
    (if top (link? top (last cards)) (empty-takes? (last cards)))))
(define (any-card? card) #t)
(define (no-card? card) #f)

;; The usual droppable: one card onto a foundation that (home? id card) lets take it, or a run onto one
;; of piles as pile-takes-run? says.
(define (builder-drop? start cards end foundations home? piles link? empty-takes?)
  (and (not (= start end))
       (cond ((memv end foundations) (and (null? (cdr cards)) (home? end (car cards))))
             ((memv end piles) (pile-takes-run? end cards link? empty-takes?))
             (else #f))))

;; The usual end of a move: the run placed on end, the score set to the cards on the foundations -> #t.
;; place-run! also turns the card the run leaves on top of start.
(define (place-and-score! cards end foundations)
  (add-cards! end cards)
  (set-score! (cards-in foundations))
  #t)
(define (place-run! start cards end foundations)
  (flip-top-card! start)
  (place-and-score! cards end foundations))

;; A double click on slot sends its top card home when it may be picked up alone (pickable? slot
;; cards): to the first of foundations that drop? lets take it, the move played by release (the game's
;; button-released) -> its answer, or #f.
(define (send-home! slot foundations pickable? drop? release)
  (let ((card (get-top-card slot)))
    (and card (pickable? slot (list card))
         (let ((target (find (lambda (f) (drop? slot (list card) f)) foundations)))
           (and target (release slot (list (remove-card! slot)) target))))))

;; Whether clicking the stock is worth it: the stock has cards, or the waste may be turned over
;; (redeal?), and a card that clicking alone can bring to the top of the waste (n at a time) would be
;; accepted (drop?) by one of targets as the table stands.
(define (stock-worth-turning? stock waste n redeal? targets drop?)
  (let ((stock-cards (get-cards stock)) (waste-cards (get-cards waste)))
    (and (or (pair? stock-cards) (and redeal? (pair? waste-cards)))
         (let ((reach (stock-reach stock-cards waste-cards stock waste n redeal? drop?)))
           (find (lambda (target) (stock-fits-target? reach waste target drop?)) targets)))))

;; A search asks that of every move it tries, while the stock and the waste stay the same lists: the
;; cards in reach are worked out once for them, and the answer for a target once for each list of
;; cards it holds.  reach is (stock-cards waste-cards n redeal? drop? cards-in-reach answers), answers
;; a vector by slot of ((target-cards . fits?) ...).
(define STOCK-REACH (list #f #f #f #f #f '() #f))
(define (stock-reach stock-cards waste-cards stock waste n redeal? drop?)
  (if (not (and (eq? stock-cards (list-ref STOCK-REACH 0)) (eq? waste-cards (list-ref STOCK-REACH 1))
                (eqv? n (list-ref STOCK-REACH 2)) (eq? redeal? (list-ref STOCK-REACH 3))
                (eq? drop? (list-ref STOCK-REACH 4))))
      (set! STOCK-REACH (list stock-cards waste-cards n redeal? drop?
                              (reachable-stock-cards stock waste n redeal?) (make-vector SLOT-COUNT '()))))
  STOCK-REACH)
(define (stock-fits-target? reach waste target drop?)
  (let* ((cards (get-cards target))
         (answers (list-ref reach 6))
         (seen (assq cards (vector-ref answers target))))
    (if seen
        (cdr seen)
        (let ((fits? (and (stock-card-fits? (list-ref reach 5) waste (list target) drop?) #t)))
          (vector-set! answers target (cons (cons cards fits?) (vector-ref answers target)))
          fits?))))

;; The stock hint's text for a stock turned n cards at a time (one or three).
(define (stock-turn-text n)
  (if (= n 1) (G_ "Turn the next card of the stock.") (G_ "Turn the next three cards of the stock.")))

;; The hint of a builder with a stock and waste: the move, else a click on the stock while (useful?)
;; says it is worth it (text names the turn; an empty stock is turned over from the waste), else the
;; move of the thunk way when given (a way to progress: builder-way), else none.
(define (builder-hint move stock useful? text . way)
  (builder-hint-with hint-for-move move stock useful? text way))
;; The same naming a card by its place when its twin shows too (two decks).
(define (placed-builder-hint move stock useful? text . way)
  (builder-hint-with hint-for-placed-move move stock useful? text way))
(define (builder-hint-with hint-of move stock useful? text way)
  (cond (move (hint-of move))
        ((useful?)
         (hint-click stock (if (empty-slot? stock) (G_ "Turn the waste pile over onto the stock.") text)))
        (else (way-hint hint-of way))))
(define (way-hint hint-of way)
  (let ((move (and (pair? way) (as-hint (car way)))))
    (if move (hint-of move) (hint-no-moves))))

;; The same for a game that deals into the layout: the move, else the deal while (dealable?) allows it,
;; else the move of way when given.
(define (deal-hint move dealable? text . way) (deal-hint-with hint-for-move move dealable? text way))
(define (placed-deal-hint move dealable? text . way)
  (deal-hint-with hint-for-placed-move move dealable? text way))
(define (deal-hint-with hint-of move dealable? text way)
  (cond (move (hint-of move))
        ((dealable?) (hint-deal text))
        (else (way-hint hint-of way))))

;;; Discard piles, pyramids and peaks (the golf, pyramid and peaks family).  A discard pile is a
;;; foundation that takes a card one rank above or below its top card; the pyramid and peak games lay
;;; one-card piles in overlapping rows, and a card is uncovered when every card lying on it is gone.

;; One rank apart either way, with a king and an ace as neighbours.
(define (up-or-down-wrap? below above)
  (or (one-lower-wrap? below above) (one-higher-wrap? below above)))

;; The places of a pyramid of rows rows whose top card is at (x + (rows - 1) / 2, y): row r (from 0)
;; holds r + 1 cards half a card lower than the row above, each half a card to the side of the two it
;; lies on.
(define (pyramid-positions rows x y)
  (append-map (lambda (r)
                (map (lambda (k) (list (+ x (/ (- rows 1 r) 2) k) (+ y (/ r 2)))) (iota (+ r 1))))
              (iota rows)))

;; The peak piles of this deal: the first slot id, and for each pile (by index from the first) the
;; indices of the piles lying on it.
(define PEAK-FIRST 0)
(define PEAK-COVERS (vector))

;; One stacked tableau slot at each (x y) place, made one after another -> their ids.  A pile lies on
;; another when it is half a card lower and half a card to either side.
(define (add-peak-piles! places)
  (let ((ids (map (lambda (place) (add-pile! 'tableau (car place) (cadr place) 'stacked)) places)))
    (set! PEAK-FIRST (car ids))
    (set! PEAK-COVERS (list->vector (map (lambda (place) (places-lying-on place places)) places)))
    ids))
(define (places-lying-on place places)
  (filter (lambda (i) (lies-on? (list-ref places i) place)) (iota (length places))))
(define (lies-on? upper lower)
  (and (= (cadr upper) (+ (cadr lower) 0.5)) (= (abs (- (car upper) (car lower))) 0.5)))

(define (peak-index slot)
  (let ((i (- slot PEAK-FIRST)))
    (and (>= i 0) (< i (vector-length PEAK-COVERS)) i)))

;; Whether no card lies on the peak pile any more.
(define (peak-uncovered? slot)
  (every (lambda (i) (empty-slot? (+ PEAK-FIRST i))) (vector-ref PEAK-COVERS (peak-index slot))))

;; In a vector of the peak piles' cards by index (the discard game's sources): whether pile i has a
;; face-up card with nothing on it.
(define (peak-open? piles i)
  (let ((cards (vector-ref piles i)))
    (and (pair? cards) (is-visible? (car cards)) (every-empty? piles (vector-ref PEAK-COVERS i)))))
(define (every-empty? piles indices)
  (or (null? indices)
      (and (null? (vector-ref piles (car indices))) (every-empty? piles (cdr indices)))))

;; Whether taking pile i's card would leave a face-down card with nothing on it.
(define (peak-frees-hidden? piles i)
  (let ((cards (vector-ref piles i)))
    (vector-set! piles i '())
    (let ((frees (frees-hidden-from? piles 0)))
      (vector-set! piles i cards)
      frees)))
(define (frees-hidden-from? piles j)
  (and (< j (vector-length piles))
       (or (let ((cards (vector-ref piles j)))
             (and (pair? cards) (not (is-visible? (car cards)))
                  (every-empty? piles (vector-ref PEAK-COVERS j))))
           (frees-hidden-from? piles (+ j 1)))))

;; Turns face up every face-down peak card with nothing on it any more.
(define (turn-uncovered-peaks!)
  (for-each (lambda (slot)
              (if (peak-uncovered? slot) (flip-top-card! slot)))
            (iota (vector-length PEAK-COVERS) PEAK-FIRST)))

;; Chains: how many cards can be played one after another onto a discard pile.  sources is a vector of
;; top-first card lists that the search changes and restores; (open? sources i) says whether source i's
;; top card may be played, (fits? top card) whether it goes on the discard pile's top.  Cards face down
;; stay unknown, so a chain stops where it would need one.  A chain search looks at no more than limit
;; sources in all, and a hint shares chain-work-limit among the chains it compares, so a hint stays
;; quick on any board.
(define chain-work-limit 1500)
(define CHAIN-WORK 0)
(define CHAIN-LIMIT 0)

(define (longest-chain top sources open? fits? limit)
  (set! CHAIN-WORK 0)
  (set! CHAIN-LIMIT limit)
  (chain-from top sources open? fits? 0 0))
(define (chain-from top sources open? fits? i best)
  (set! CHAIN-WORK (+ CHAIN-WORK 1))
  (cond ((or (= i (vector-length sources)) (> CHAIN-WORK CHAIN-LIMIT)) best)
        ((and (open? sources i) (fits? top (car (vector-ref sources i))))
         (let ((cards (vector-ref sources i)))
           (vector-set! sources i (cdr cards))
           (let ((n (+ 1 (chain-from (car cards) sources open? fits? 0 0))))
             (vector-set! sources i cards)
             (chain-from top sources open? fits? (+ i 1) (max best n)))))
        (else (chain-from top sources open? fits? (+ i 1) best))))

;; The source to play first onto a discard pile topped by top: among the open sources whose card fits
;; and that (playable? sources i) allows, the one that starts the longest chain, and among equals one
;; that (prefer? sources i) likes, then the first -> its index, or #f when none plays.
(define (best-chain-start top sources playable? open? fits? prefer?)
  (let ((starts (filter (lambda (i) (chain-start? top sources playable? open? fits? i))
                        (iota (vector-length sources)))))
    (and (pair? starts)
         (best-chain-from top sources open? fits? prefer? (quotient chain-work-limit (length starts))
                          starts #f -1))))
(define (chain-start? top sources playable? open? fits? i)
  (and (open? sources i) (fits? top (car (vector-ref sources i))) (playable? sources i)))
(define (best-chain-from top sources open? fits? prefer? limit starts best value)
  (if (null? starts)
      best
      (let ((v (chain-start-value top sources open? fits? prefer? limit (car starts))))
        (if (> v value)
            (best-chain-from top sources open? fits? prefer? limit (cdr starts) (car starts) v)
            (best-chain-from top sources open? fits? prefer? limit (cdr starts) best value)))))

;; How good it is to play source i's card, which fits, first: twice the chain it starts within limit,
;; one more when prefer? likes it.
(define (chain-start-value top sources open? fits? prefer? limit i)
  (let ((cards (vector-ref sources i)))
    (vector-set! sources i (cdr cards))
    (let ((n (longest-chain (car cards) sources open? fits? limit)))
      (vector-set! sources i cards)
      (+ (* 2 n) (if (prefer? sources i) 1 0)))))

;; Stand-ins for games played by clicks alone, where no card is ever picked up.
(define (never-pressed slot cards) #f)
(define (never-released start cards end) #f)

;; A game played onto one discard pile: cards turn one at a time from a stock onto the pile, and the
;; open card of a source pile (a pile's top card, or an uncovered peak) goes onto it when it fits.  The
;; game calls setup-discard-game! in new-game, after the deal, and registers the discard- lambdas with
;; register-discard-game; what it does differently it registers after them.
(define DISCARD-STOCK 0)
(define DISCARD-PILE 0)
(define DISCARD-SOURCES '())
(define DISCARD-DEALT 0)                   ; cards on the sources after the deal
(define (discard-open? sources i) #f)      ; pile-open? or peak-open?
(define (discard-fits? top card) #f)       ; the pile's building rule
(define (discard-scored! slot) #f)         ; after a play from slot, or a deal (slot #f)
(define (discard-prefer? sources i) #f)    ; among equal chains, the hint takes such a source
(define (discard-ordinary? sources i) #t)  ; the hint plays other sources only when none of these fits

(define (setup-discard-game! stock pile sources open? fits? scored! prefer? ordinary?)
  (set! DISCARD-STOCK stock)
  (set! DISCARD-PILE pile)
  (set! DISCARD-SOURCES sources)
  (set! DISCARD-DEALT (cards-in sources))
  (set! discard-open? open?)
  (set! discard-fits? fits?)
  (set! discard-scored! scored!)
  (set! discard-prefer? prefer?)
  (set! discard-ordinary? ordinary?)
  (scored! #f))

;; Sources that are plain piles: the top card plays when it is face up.
(define (pile-open? sources i)
  (let ((cards (vector-ref sources i)))
    (and (pair? cards) (is-visible? (car cards)))))
(define (any-source sources i) #t)
(define (no-preference sources i) #f)

;; The score most of these games keep: the cards cleared from the sources since the deal.
(define (score-cards-cleared! slot)
  (set-score! (- DISCARD-DEALT (cards-in DISCARD-SOURCES))))

(define (source-cards) (list->vector (map get-cards DISCARD-SOURCES)))
(define (source-index slot) (list-index (lambda (id) (= id slot)) DISCARD-SOURCES))

;; Whether the slot's open card may be picked up: the board as it stands, with that card on it.
(define (discard-button-pressed slot cards)
  (let ((i (source-index slot)))
    (and i (null? (cdr cards)) (discard-open? (source-cards) i))))

;; During a drag the card is off its slot: it was open when nothing lies on its place.
(define (discard-droppable start cards end)
  (and (= end DISCARD-PILE)
       (null? (cdr cards))
       (source-index start)
       (or (not (peak-index start)) (peak-uncovered? start))
       (discard-fits? (get-top-card DISCARD-PILE) (car cards))))

(define (discard-play! slot card)
  (add-card! DISCARD-PILE card)
  (if (peak-index slot) (turn-uncovered-peaks!) (flip-top-card! slot))
  (discard-scored! slot))

(define (discard-button-released start cards end)
  (and (discard-droppable start cards end)
       (begin (discard-play! start (car cards)) #t)))

(define (discard-deal!)
  (and (turn-card! DISCARD-STOCK DISCARD-PILE)
       (begin (discard-scored! #f) #t)))

(define (discard-button-clicked slot)
  (and (= slot DISCARD-STOCK) (discard-deal!)))

(define (discard-double-clicked slot)
  (let ((i (source-index slot)))
    (and i
         (let ((sources (source-cards)))
           (and (discard-open? sources i)
                (discard-fits? (get-top-card DISCARD-PILE) (car (vector-ref sources i)))
                (begin (discard-play! slot (remove-card! slot)) #t))))))

(define (discard-dealable) (not (empty-slot? DISCARD-STOCK)))
(define (discard-winning-game) (all-empty? DISCARD-SOURCES))

;; Over when every source is cleared, or the stock is empty and no open card fits.
(define (discard-game-over)
  (and (not (discard-winning-game))
       (or (discard-dealable)
           (source-fits? (source-cards) (get-top-card DISCARD-PILE) 0))))
(define (source-fits? sources top i)
  (and (< i (vector-length sources))
       (or (and (discard-open? sources i) (discard-fits? top (car (vector-ref sources i))))
           (source-fits? sources top (+ i 1)))))

;; The play that starts the longest chain (ordinary sources first); else the deal.
(define (discard-hint)
  (let* ((sources (source-cards))
         (top (get-top-card DISCARD-PILE))
         (i (or (best-chain-start top sources discard-ordinary? discard-open? discard-fits? discard-prefer?)
                (best-chain-start top sources any-source discard-open? discard-fits? discard-prefer?))))
    (cond (i (hint-move (list-ref DISCARD-SOURCES i) 1 DISCARD-PILE))
          ((discard-dealable) (hint-deal (G_ "Deal a new card from the deck.")))
          (else (hint-no-moves)))))

;; Registers the discard- lambdas with the Deal command; named procedures given after new-game replace
;; them.  The game defines do-deal-next-cards as (discard-deal!).
(define (register-discard-game new-game . named-procs)
  (apply register-game (list droppable-feature dealable-feature)
         'new-game new-game
         'button-pressed discard-button-pressed
         'droppable discard-droppable
         'button-released discard-button-released
         'button-clicked discard-button-clicked
         'button-double-clicked discard-double-clicked
         'game-over discard-game-over
         'winning-game discard-winning-game
         'hint discard-hint
         'dealable discard-dealable
         named-procs))

;; Deals n cards onto each pile in turn, face up or down -> the rest of the deck.
(define (deal-piles! ids deck n face-up)
  (if (null? ids)
      deck
      (deal-piles! (cdr ids) (deal-from-deck! (car ids) deck n face-up) n face-up)))

;; One card onto each peak pile, face up where nothing lies on it (everywhere with all-face-up) -> the
;; rest of the deck.
(define (deal-peaks! ids deck all-face-up)
  (if (null? ids)
      deck
      (deal-peaks! (cdr ids)
                   (deal-from-deck! (car ids) deck 1
                                    (or all-face-up (null? (vector-ref PEAK-COVERS (peak-index (car ids))))))
                   all-face-up)))

;; The rest of a deal: one card face up onto the discard pile, the others face down into the stock.
(define (deal-stock-and-discard! stock pile deck)
  (let ((rest (deal-from-deck! pile deck 1 #t)))
    (deal-from-deck! stock rest (length rest) #f)))

;; The table of the pyramid games: stock and discard pile at the top left, a pyramid of seven rows of
;; peak piles to their right, face down but for the bottom row unless all-face-up; cards play onto the
;; discard pile one rank apart, with wrap -> the board size.
(define (new-pyramid-discard-game all-face-up)
  (initialize-playing-area)
  (let* ((stock (add-pile! 'stock 0 0 'stacked))
         (pile (add-pile! 'foundation 1 0 'stacked))
         (peaks (add-peak-piles! (pyramid-positions 7 3 0))))
    (deal-stock-and-discard! stock pile (deal-peaks! peaks (shuffle (make-deck)) all-face-up))
    (setup-discard-game! stock pile peaks peak-open? up-or-down-wrap? score-cards-cleared!
                         peak-frees-hidden? any-source))
  (list 10 4))

;;; Pairing and adding games.  Cards leave the layout alone or in pairs, matched by rank or by a rank
;;; total, for a discard pile, which is a foundation: they never leave the board.  The layout is often
;;; a grid of one-card cells, where a pair may have to lie side by side and gaps close up in reading
;;; order.  Positions below index a list of slot ids (a grid's cells in reading order, or piles).

;; Pair tests: symmetric in their two cards.
(define (same-rank? a b) (= (get-value a) (get-value b)))
(define (ranks-total? total a b) (= (+ (get-value a) (get-value b)) total))
(define (court-card? card) (>= (get-value card) jack))
(define (king? card) (= (get-value card) king))

;; The top card of each slot in a vector, #f for an empty slot: read once, tested many times.
(define (top-cards ids) (list->vector (map get-top-card ids)))

;; The pairs (i j), i < j, of positions whose cards match by pairs?, in reading order.  With a
;; neighbour table (grid-neighbour-table) only cells next to each other pair; with #f any two.
(define (card-pairs cards pairs? near)
  (card-pairs-from cards pairs? near 0 '()))
(define (card-pairs-from cards pairs? near i found)
  (if (= i (vector-length cards))
      (reverse found)
      (card-pairs-from cards pairs? near (+ i 1)
                       (pairs-with cards pairs? i (partner-positions cards near i) found))))
(define (partner-positions cards near i)
  (if near
      (vector-ref near i)
      (iota (- (vector-length cards) i 1) (+ i 1))))
(define (pairs-with cards pairs? i js found)
  (cond ((or (null? js) (not (vector-ref cards i))) found)
        ((and (> (car js) i)
              (vector-ref cards (car js))
              (pairs? (vector-ref cards i) (vector-ref cards (car js))))
         (pairs-with cards pairs? i (cdr js) (cons (list i (car js)) found)))
        (else (pairs-with cards pairs? i (cdr js) found))))

(define (card-pair? cards pairs? near) (pair? (card-pairs cards pairs? near)))

;; The first position whose card passes ok?, or #f.
(define (card-position cards ok?)
  (card-position-from cards ok? 0))
(define (card-position-from cards ok? i)
  (cond ((= i (vector-length cards)) #f)
        ((and (vector-ref cards i) (ok? (vector-ref cards i))) i)
        (else (card-position-from cards ok? (+ i 1)))))

;; The position of slot id in ids, or #f.
(define (slot-position ids id) (slot-position-from ids id 0))
(define (slot-position-from ids id i)
  (cond ((null? ids) #f)
        ((= (car ids) id) i)
        (else (slot-position-from (cdr ids) id (+ i 1)))))

;; Whether a single card dropped from slot start on slot end makes a pair by pairs? with its top card,
;; end being one of ids.  While the card is dragged its own slot shows the card that lay under it, so
;; a card dropped back where it came from never pairs.
(define (pair-drop? ids start cards end pairs?)
  (and (null? (cdr cards))
       (not (= start end))
       (memv end ids)
       (let ((top (get-top-card end)))
         (and top (pairs? (car cards) top)))))

;; The deal of games that lay cells from a stock: a shuffled deck into the stock, then one card from it
;; face up onto each of ids.
(define (deal-cells-from-stock! stock ids)
  (deal-from-deck! stock (shuffle (make-deck)) 52 #f)
  (deal-cards-face-up! stock ids))

;; Games where a king leaves alone and other cards in pairs.  A double click sends a king on top of
;; one of ids to the discard pile -> #t when it did.
(define (discard-king! slot ids pile)
  (let ((card (and (memv slot ids) (get-top-card slot))))
    (and card (king? card) (begin (discard-top! pile slot) #t))))
;; A card dropped on the discard pile goes alone (a king), one dropped on a card leaves with it.
(define (discard-dropped! pile cards end)
  (if (= end pile) (discard! pile cards) (discard-pair! pile (car cards) end)))
;; Whether a king or a pair shows among the top cards of ids.
(define (king-or-pair? ids pairs? near)
  (let ((cards (top-cards ids)))
    (and (or (card-position cards king?) (card-pair? cards pairs? near)) #t)))

;; Lays cards face up on the discard pile and scores the cards discarded.
(define (discard! pile cards)
  (add-cards! pile (map make-visible cards))
  (set-score! (slot-length pile)))

;; The top card of slot goes alone to the discard pile.
(define (discard-top! pile slot)
  (discard! pile (list (remove-card! slot))))

;; A card dropped on the top card of slot: both go to the discard pile.
(define (discard-pair! pile card slot)
  (discard! pile (list card (remove-card! slot))))

;; The hint for the pair (i j) of positions in ids: the first card onto the second.
(define (hint-pair ids pair)
  (hint-move (list-ref ids (car pair)) 1 (list-ref ids (cadr pair))))

;; The hint for the top card of from going to slot to, described by the text.
(define (hint-move-to from to text)
  (set! HINT-MOVE (list 'move from 1 to))
  (list 1 (get-name (get-top-card from)) text))

;; The hint for the top card of from going alone to the discard pile.
(define (hint-discard from pile) (hint-move-to from pile (G_ "the discard pile")))

;; Of pairs over the piles ids (cards: their top cards), the first whose removal uncovers a face-up
;; card that pairs with a card left showing, or #f.
(define (pair-uncovering-partner ids cards pairs? pairs)
  (find (lambda (pair) (uncovers-partner? ids cards pairs? pair)) pairs))
(define (uncovers-partner? ids cards pairs? pair)
  (or (partner-showing? (get-nth-card (list-ref ids (car pair)) 1) cards pairs? pair)
      (partner-showing? (get-nth-card (list-ref ids (cadr pair)) 1) cards pairs? pair)))
(define (partner-showing? card cards pairs? pair)
  (and card
       (is-visible? card)
       (card-position-except cards (lambda (c) (pairs? card c)) pair 0)
       #t))
(define (card-position-except cards ok? pair i)
  (cond ((= i (vector-length cards)) #f)
        ((and (not (memv i pair)) (vector-ref cards i) (ok? (vector-ref cards i))) i)
        (else (card-position-except cards ok? pair (+ i 1)))))

;; Of pairs over the piles ids, the one taken from the piles holding the most cards between them.
(define (pair-from-tallest ids pairs)
  (fold (lambda (pair best) (if (> (pair-height ids pair) (pair-height ids best)) pair best))
        (car pairs) (cdr pairs)))
(define (pair-height ids pair)
  (+ (slot-length (list-ref ids (car pair))) (slot-length (list-ref ids (cadr pair)))))

;; The lambdas of games whose exposed cards, the top cards of sources, leave in pairs: one card is
;; picked up, and dropped on another it pairs with by pairs?.
(define (pair-source-pressed? slot cards sources) (and (memv slot sources) (null? (cdr cards))))
(define (pair-source-drop? start cards end sources pairs?)
  (and (memv start sources) (pair-drop? sources start cards end pairs?) #t))

;; The hint: (choose ids cards pairs? pairs) picks one of the pairs among the top cards of ids.
(define (pair-hint ids pairs? choose)
  (let* ((cards (top-cards ids))
         (pairs (card-pairs cards pairs? #f)))
    (if (pair? pairs)
        (hint-pair ids (choose ids cards pairs? pairs))
        (hint-no-moves))))
(define (first-pair ids cards pairs? pairs) (car pairs))
(define (tallest-pair ids cards pairs? pairs) (pair-from-tallest ids pairs))
;; A pair that uncovers the partner of a card already showing; else the pair from the tallest piles.
(define (uncovering-pair ids cards pairs? pairs)
  (or (pair-uncovering-partner ids cards pairs? pairs) (pair-from-tallest ids pairs)))

;;; A game played by pairs alone: any two exposed cards, the top cards of its sources, that pair go to
;;; the discard pile, and the game ends when no pair shows.  Its new-game lays out and deals, then
;;; calls (setup-pair-game! sources discard pairs? choose after! total): choose picks the hinted pair
;;; as for pair-hint, (after! start end) follows each pair (no-after! when nothing does), and total is
;;; the number of cards discarded in a won game.  The game registers with (register-pair-game new-game).
(define PAIR-SOURCES '())
(define PAIR-DISCARD 0)
(define PAIR-TOTAL 52)
(define (pair-game-pairs? a b) #f)
(define (pair-game-choose ids cards pairs? pairs) #f)
(define (pair-game-after! start end) #f)
(define (no-after! start end) #f)

(define (setup-pair-game! sources discard pairs? choose after! total)
  (set! PAIR-SOURCES sources)
  (set! PAIR-DISCARD discard)
  (set! pair-game-pairs? pairs?)
  (set! pair-game-choose choose)
  (set! pair-game-after! after!)
  (set! PAIR-TOTAL total))

(define (pair-game-pressed slot cards) (pair-source-pressed? slot cards PAIR-SOURCES))
(define (pair-game-droppable start cards end)
  (pair-source-drop? start cards end PAIR-SOURCES pair-game-pairs?))
(define (pair-game-released start cards end)
  (and (pair-game-droppable start cards end)
       (begin (discard-pair! PAIR-DISCARD (car cards) end)
              (pair-game-after! start end)
              #t)))
(define (pair-game-won?) (= (slot-length PAIR-DISCARD) PAIR-TOTAL))
(define (pair-game-over)
  (and (not (pair-game-won?)) (card-pair? (top-cards PAIR-SOURCES) pair-game-pairs? #f)))
(define (pair-game-hint) (pair-hint PAIR-SOURCES pair-game-pairs? pair-game-choose))

(define (register-pair-game new-game . named-procs)
  (apply register-game (list droppable-feature)
         'new-game new-game
         'button-pressed pair-game-pressed
         'button-released pair-game-released
         'game-over pair-game-over
         'winning-game pair-game-won?
         'hint pair-game-hint
         'droppable pair-game-droppable
         named-procs))

;;; Grids of one-card cells.  A direction is (rows columns) to step; cells are indexed in reading
;;; order, left to right and then top to bottom.

(define eight-directions '((-1 -1) (-1 0) (-1 1) (0 -1) (0 1) (1 -1) (1 0) (1 1)))
(define four-directions '((-1 0) (0 -1) (0 1) (1 0)))

;; columns x rows stacked slots of the type, from (x, y), rows row-step apart -> ids in reading order.
(define (add-grid! type x y columns rows row-step)
  (append-map (lambda (row) (add-piles! columns type x (+ y (* row row-step)) 'stacked)) (iota rows)))

;; The index of cell id in a grid made by add-grid! (whose ids run on without a gap), or #f.
(define (grid-position ids id)
  (let ((i (- id (car ids))))
    (and (>= i 0) (< i (length ids)) i)))

;; The index of the cell at row, column, or #f off the grid.
(define (grid-index columns rows row column)
  (and (>= row 0) (< row rows) (>= column 0) (< column columns) (+ (* row columns) column)))

;; For each cell index, the indices of the cells one step away in the directions: made once per
;; grid shape and passed to card-pairs.
(define (grid-neighbour-table columns rows directions)
  (list->vector (map (lambda (i) (grid-neighbours columns rows i directions)) (iota (* columns rows)))))
(define (grid-neighbours columns rows i directions)
  (filter integer?
          (map (lambda (d) (grid-index columns rows (+ (quotient i columns) (car d))
                                       (+ (remainder i columns) (cadr d))))
               directions)))

;; Slides the cards of the grid towards its first cell, keeping their order, and fills the empty
;; cells at the end from the stock, face up.
(define (close-up-grid! ids stock)
  (fill-cells! ids (append-map get-cards ids))
  (deal-cards-face-up! stock (empty-slots ids)))
(define (fill-cells! ids cards)
  (if (pair? ids)
      (begin (set-cards! (car ids) (if (pair? cards) (list (car cards)) '()))
             (fill-cells! (cdr ids) (if (pair? cards) (cdr cards) '())))))

;; Whether closing up would change the grid: a gap before a card, or a gap and cards in the stock.
(define (grid-closes-up? ids stock)
  (let ((cards (vector->list (top-cards ids))))
    (or (gap-before-card? cards #f)
        (and (memq #f cards) (not (empty-slot? stock)) #t))))
(define (gap-before-card? cards gap-seen)
  (cond ((null? cards) #f)
        ((not (car cards)) (gap-before-card? (cdr cards) #t))
        (gap-seen #t)
        (else (gap-before-card? (cdr cards) #f))))

;; Whether taking the cards at positions i and j and closing up brings two cards together that pair
;; and did not lie side by side before (cells refilled from the stock are not known yet).
(define (close-up-brings-pair? cards pairs? near i j)
  (let* ((kept (filter (lambda (k) (and (vector-ref cards k) (not (= k i)) (not (= k j))))
                       (iota (vector-length cards))))
         (after (list->vector (append (map (lambda (k) (vector-ref cards k)) kept)
                                      (make-list (- (vector-length cards) (length kept)) #f)))))
    (any (lambda (pair) (not (memv (list-ref kept (cadr pair)) (vector-ref near (list-ref kept (car pair))))))
         (card-pairs after pairs? near))))

;; Whether a single card dropped from cell start on cell end of the grid ids makes a pair by pairs?
;; with the end's card, the two cells being neighbours in the table near.
(define (neighbour-pair-drop? ids near start cards end pairs?)
  (let ((from (grid-position ids start))
        (to (grid-position ids end)))
    (and from to (null? (cdr cards)) (memv to (vector-ref near from))
         (let ((top (get-top-card end)))
           (and top (pairs? (car cards) top))))))

;; Game-over's answer for such a grid: play goes on while closing up changes it or a pair shows.
(define (close-up-goes-on? ids near pairs? stock)
  (or (grid-closes-up? ids stock) (card-pair? (top-cards ids) pairs? near)))

;; Closes up the grid when that changes it -> #t when it did.
(define (close-up-if-needed! ids stock)
  (and (grid-closes-up? ids stock)
       (begin (close-up-grid! ids stock) #t)))

;; The hint of a grid that closes up on demand: a pair whose removal brings a new pair together once
;; the grid closes up, any pair, then closing up.
(define (close-up-pair-hint ids near pairs? stock)
  (let* ((cards (top-cards ids))
         (pairs (card-pairs cards pairs? near)))
    (cond ((pair? pairs)
           (hint-pair ids (or (find (lambda (pair) (close-up-brings-pair? cards pairs? near (car pair) (cadr pair)))
                                    pairs)
                              (car pairs))))
          ((grid-closes-up? ids stock) (hint-deal (G_ "Close up the grid.")))
          (else (hint-no-moves)))))

;;; A grid game that closes up on demand: neighbours by near (grid-neighbour-table) that pair by pairs?
;;; go to the discard pile, and a click on the stock or the Deal command closes up the grid.  new-game
;;; calls (setup-close-up-game! cells stock discard near pairs?) after its deal, do-deal-next-cards is
;;; (close-up-game-deal!), and the game registers with (register-close-up-game new-game).
(define CLOSE-UP-CELLS '())
(define CLOSE-UP-STOCK 0)
(define CLOSE-UP-NEAR #f)

(define (setup-close-up-game! cells stock discard near pairs?)
  (set! CLOSE-UP-CELLS cells)
  (set! CLOSE-UP-STOCK stock)
  (set! CLOSE-UP-NEAR near)
  (setup-pair-game! cells discard pairs? first-pair no-after! 52))

(define (close-up-game-droppable start cards end)
  (neighbour-pair-drop? CLOSE-UP-CELLS CLOSE-UP-NEAR start cards end pair-game-pairs?))
(define (close-up-game-released start cards end)
  (and (close-up-game-droppable start cards end)
       (begin (discard-pair! PAIR-DISCARD (car cards) end) #t)))
(define (close-up-game-deal!) (close-up-if-needed! CLOSE-UP-CELLS CLOSE-UP-STOCK))
(define (close-up-game-clicked slot) (and (= slot CLOSE-UP-STOCK) (close-up-game-deal!)))
(define (close-up-game-dealable) (grid-closes-up? CLOSE-UP-CELLS CLOSE-UP-STOCK))
(define (close-up-game-over)
  (and (not (pair-game-won?))
       (close-up-goes-on? CLOSE-UP-CELLS CLOSE-UP-NEAR pair-game-pairs? CLOSE-UP-STOCK)))
(define (close-up-game-hint)
  (close-up-pair-hint CLOSE-UP-CELLS CLOSE-UP-NEAR pair-game-pairs? CLOSE-UP-STOCK))

(define (register-close-up-game new-game . named-procs)
  (apply register-game (list droppable-feature dealable-feature)
         'new-game new-game
         'button-pressed pair-game-pressed
         'button-released close-up-game-released
         'button-clicked close-up-game-clicked
         'game-over close-up-game-over
         'winning-game pair-game-won?
         'hint close-up-game-hint
         'droppable close-up-game-droppable
         'dealable close-up-game-dealable
         named-procs))

;;; ------------------------------------------------------------------------------------------------
;;; Grids, continued: the rows, columns and reading order of a grid made by add-grid!, and gaps that
;;; call for cards (gaps, maze).  A game says what a gap calls for with (calls gap) -> the cards, as
;;; (rank suit) pairs, that may fill it; such a card moves there from wherever it lies in the grid.

;; The hint for the card of cell from going into the gap to, which text names ("the gap after ...").
(define (hint-move-into-gap from to text)
  (set! HINT-MOVE (list 'move from 1 to))
  (list 0 (string-append (G_ "Move ") (get-name (get-top-card from)) (G_ " into ") text ".")))

;; The cells of one row, or one column, of a grid with so many columns.
(define (grid-row-cells ids columns row) (list-head (list-tail ids (* row columns)) columns))
(define (grid-column-cells ids columns column)
  (map (lambda (row) (list-ref ids (+ (* row columns) column))) (iota (quotient (length ids) columns))))

;; The row and the column of cell id.
(define (grid-row ids columns id) (quotient (grid-position ids id) columns))
(define (grid-column ids columns id) (remainder (grid-position ids id) columns))

;; The cells after and before id in reading order, the last cell followed by the first.
(define (grid-next ids id)
  (let ((i (+ (grid-position ids id) 1)))
    (list-ref ids (if (= i (length ids)) 0 i))))
(define (grid-previous ids id)
  (let ((i (grid-position ids id)))
    (list-ref ids (if (= i 0) (- (length ids) 1) (- i 1)))))

;; The cards of the cells in the order given, empty cells skipped.
(define (cards-of-cells ids)
  (collect-cell-cards ids '()))
(define (collect-cell-cards ids acc)
  (if (null? ids)
      (reverse acc)
      (let ((card (get-top-card (car ids))))
        (collect-cell-cards (cdr ids) (if card (cons card acc) acc)))))

(define (card-is? card rank-suit)
  (and (= (get-value card) (car rank-suit)) (= (get-suit card) (cadr rank-suit))))

;; Whether a gap takes the card.
(define (gap-takes? calls gap card)
  (any (lambda (wanted) (card-is? card wanted)) (calls gap)))

;; The cell among ids that holds the card (rank suit), or #f.
(define (cell-holding ids rank-suit)
  (find (lambda (id) (let ((card (get-top-card id))) (and card (card-is? card rank-suit)))) ids))

;; Every move (from to) that fills one of the gaps with a card it calls for from a cell among ids.
(define (gap-fill-moves ids gaps calls)
  (append-map (lambda (gap) (gap-fills-of ids gap (calls gap))) gaps))
(define (gap-fills-of ids gap wanted)
  (if (null? wanted)
      '()
      (let ((from (cell-holding ids (car wanted))))
        (if (and from (not (= from gap)))
            (cons (list from gap) (gap-fills-of ids gap (cdr wanted)))
            (gap-fills-of ids gap (cdr wanted))))))

;; Fills each empty cell among ids, in order, face up from the first of the sources that has a card (a
;; waste before its stock, say), while cards last.
(define (refill-cells! ids sources)
  (for-each (lambda (id)
              (if (empty-slot? id)
                  (let ((from (find (lambda (s) (not (empty-slot? s))) sources)))
                    (if from (add-card! id (make-visible (remove-card! from)))))))
            ids))

;; A radio group of options, (radio-options labels chosen) with chosen the index of the one that is
;; on, and (chosen-option options) -> the index of the one on in an options list such a group makes.
(define (radio-options labels chosen)
  (append (list 'begin-exclusive)
          (map (lambda (label i) (list label (= i chosen))) labels (iota (length labels)))
          (list 'end-exclusive)))
(define (chosen-option options)
  (or (list-index (lambda (on) on) (option-values options)) 0))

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

;; A move from a pile onto itself turns its top card under: the card goes to the bottom of the pile.
(define (position-after pos move)
  (let ((next (list->vector (vector->list pos)))
        (cards (vector-ref pos (car move))))
    (if (= (car move) (caddr move))
        (vector-set! next (car move) (position-pile-after cards))
        (begin (vector-set! next (car move) (list-tail cards (cadr move)))
               (vector-set! next (caddr move) (append (list-head cards (cadr move)) (vector-ref pos (caddr move))))))
    next))
(define (position-pile-after cards) (append (cdr cards) (list (car cards))))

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
;;; ever having fewer (a pile resting on a king may count as one: see rooted-piles!).  Each hinted
;;; move brings the goal one move nearer or reaches it, so following the hints never comes back to a
;;; position.
;;;
;;; (look-ahead pos first-moves moves foundations spaces budget [dips]): first-moves are the moves at pos
;;; in the order to try them, (moves pos) gives the moves at any later position, and budget caps the
;;; positions expanded, breadth first so the way found is a shortest one; dips (0 when left out) is how
;;; many empty spaces fewer than the start a way may pass through.  -> its first move, 'lost when no
;;; progress can be reached at all, or 'unsure when the budget ran out first.
;; One breadth-first search serves both goals.  A node is (position first-move empty-spaces kept way),
;; kept when no position on its way had fewer empty spaces than the start less dips, way its moves
;; so far, last first; the first such node found with more than the start is the second goal,
;; remembered while the search goes on for the first.  A position first reached on a way that was not
;; kept is looked at again when a kept way reaches it: the table of positions seen says 'kept or
;; 'unkept, so each position reached is looked up once (a lookup writes the whole position out as its
;; key).  The whole way to the goal found is left in search-way, first move first.
(define (look-ahead pos first-moves moves foundations spaces budget . dips)
  (way-look-ahead pos first-moves moves (lambda (at move) (memv (caddr move) foundations)) spaces budget
                  (if (pair? dips) (car dips) 0) #f same-position))
;; The same with progress at once wherever (progress? pos move) says so, not only a card reaching a
;; foundation: the face-up group games' turned cards and emptied piles are progress too.
(define (progress-look-ahead pos first-moves moves progress? spaces budget dips)
  (way-look-ahead pos first-moves moves progress? spaces budget dips #f same-position))
(define (same-position pos) pos)
;; avoid, when not #f, is a table of the keys of positions no way may pass through (search-avoided is
;; set once one was met); (key pos) is what tells positions apart, the same for positions that differ
;; only in ways that do not matter.  The table of the positions seen, each 'kept or 'unkept, is left
;; in search-seen.
(define search-way '())
(define search-avoided #f)
(define search-seen #f)
(define search-expanded 0) ; positions expanded by all searches so far
;; While search-proving is set, a search only asks whether no way is left: it gives up, unsure, as
;; soon as more positions wait to be expanded (search-pending) than its budget could expand, so a
;; search that cannot prove a position lost costs a few positions, not its whole budget.
(define search-proving #f)
(define search-pending 0)
;; (way-look-ahead ... key [cut]): with cut, a way to more empty spaces ends the search as soon as the
;; moves as short as it are looked at (a way home among them still comes first); without, it goes on
;; for a way home as far as the budget allows.
(define (way-look-ahead pos first-moves moves progress? spaces budget dips avoid key . cut)
  (let ((empty (+ (count-empty pos spaces -1 -1) (rooted-piles pos)))
        (seen (make-hash-table)))
    (hash-set! seen (key pos) 'kept)
    (set! search-way '())
    (set! search-seen seen)
    (set! search-pending 1)
    (search-frontier (list (list pos #f empty #t '())) '() first-moves
                     (vector moves progress? spaces empty seen #f #f (- empty dips) '() avoid key (and (pair? cut) (car cut)))
                     budget)))
(define (search-frontier frontier later first-moves ctx budget)
  (cond ((null? frontier)
         (cond ((or (null? later) (and (vector-ref ctx 6) (eqv? (vector-ref ctx 11) 0)))
                (search-second-goal ctx 'lost))
               (else (if (and (vector-ref ctx 6) (vector-ref ctx 11)) (vector-set! ctx 11 (- (vector-ref ctx 11) 1)))
                     (search-frontier (reverse later) '() #f ctx budget))))
        ((or (<= budget 0) (and search-proving (> search-pending budget))) (search-second-goal ctx 'unsure))
        (else
         (set! search-pending (- search-pending 1))
         (let ((found (search-children (car frontier)
                                       (or first-moves ((vector-ref ctx 0) (car (car frontier))))
                                       later ctx)))
           (if (eq? (car found) 'children)
               (begin (set! search-expanded (+ search-expanded 1))
                      (search-frontier (cdr frontier) (cdr found) #f ctx (- budget 1)))
               found)))))
;; The remembered second goal's first move, with its way, or otherwise.
(define (search-second-goal ctx otherwise)
  (if (vector-ref ctx 6)
      (begin (set! search-way (reverse (vector-ref ctx 8))) (vector-ref ctx 6))
      otherwise))
;; -> the first move of a way home, or ('children . the nodes of the next level so far, last first).
(define (search-children node moves children ctx)
  (if (null? moves)
      (cons 'children children)
      (let* ((move (car moves))
             (first (or (cadr node) move))
             (way (cons move (list-ref node 4))))
        (if ((vector-ref ctx 1) (car node) move)
            (begin (set! search-way (reverse way)) first)
            (let* ((empty (empty-after (car node) move (caddr node) (vector-ref ctx 2)))
                   (kept (and (cadddr node) (>= empty (vector-ref ctx 7))))
                   (child (position-after (car node) move))
                   (key ((vector-ref ctx 10) child))
                   (avoided (and (vector-ref ctx 9) (hash-ref (vector-ref ctx 9) key #f)
                                 (begin (set! search-avoided #t) #t)))
                   (seen (if avoided 'kept (hash-ref (vector-ref ctx 4) key #f))))
              (if (and kept (> empty (vector-ref ctx 3)) (not (vector-ref ctx 6)) (not avoided))
                  (begin (vector-set! ctx 6 first) (vector-set! ctx 8 way)))
              (if (or (not seen) (and kept (not (eq? seen 'kept))))
                  (begin
                    (hash-set! (vector-ref ctx 4) key (if kept 'kept 'unkept))
                    (set! search-pending (+ search-pending 1))
                    (search-children node (cdr moves) (cons (list child first empty kept way) children) ctx))
                  (search-children node (cdr moves) children ctx)))))))

;; The empty spaces after a move, from those before it.
(define (empty-after pos move empty spaces)
  (+ empty
     (if (and (memv (car move) spaces) (= (cadr move) (length (vector-ref pos (car move))))) 1 0)
     (if (and (memv (caddr move) spaces) (null? (vector-ref pos (caddr move)))) -1 0)
     (rooted-change pos move)))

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
(define PACKER-CELLS '())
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
  (set! PACKER-CELLS cells)
  (set! PACKER-TARGETS (append foundations tableau cells))
  (set! packer-lost '())
  (forget-hints!))

;; Every move at pos: each run that may be picked up onto each slot that takes it, trying only the
;; top cards build-ranks names and one empty slot of each kind; a whole pile never moves into an
;; empty slot of its own kind, which would change nothing.  A game whose runs may start anywhere in a
;; pile names the moves worth trying itself (packer-candidates!), and only those that are legal count;
;; a game with moves beside the runs names those (packer-extra-moves!).  A game that reads them off a
;; position more cheaply than its rules can be asked of every run and slot names its reading
;; (packer-moves!), which gives the same moves in the same order.
(define (packer-moves pos)
  (cond (packer-reader (packer-reader pos))
        (packer-candidates (filter (lambda (move) (legal-move? pos move)) (packer-candidates pos)))
        (packer-extra-moves (append (packer-extra-moves pos) (packer-run-moves pos)))
        (else (packer-run-moves pos))))
;; The empty targets are read once, as (id . slot type); in a game whose empty slots of one type all
;; take the same runs (packer-empties-alike!), only the first of each type is tried.
(define (packer-run-moves pos)
  (sources-moves pos PACKER-SOURCES (tops-by-rank pos (reverse PACKER-TARGETS) (make-vector 15 '()))
                 (packer-empties pos PACKER-TARGETS '())))
(define (packer-empties pos ids kinds)
  (cond ((null? ids) '())
        ((not (null? (vector-ref pos (car ids)))) (packer-empties pos (cdr ids) kinds))
        (else (let ((kind (get-slot-type (car ids))))
                (if (and packer-alike-empties (memq kind kinds))
                    (packer-empties pos (cdr ids) kinds)
                    (cons (cons (car ids) kind) (packer-empties pos (cdr ids) (cons kind kinds))))))))

;; Called by a game whose accepts? answers alike for every empty slot of one type.
(define packer-alike-empties #f)
(define (packer-empties-alike!) (set! packer-alike-empties #t))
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
;; empties are (id . slot type).
(define (fitting-empties pos from run n own-kind empties kinds)
  (if (null? empties)
      '()
      (let ((id (car (car empties))) (kind (cdr (car empties))))
        (if (and (not (eq? kind own-kind)) (not (memq kind kinds)) (packer-accepts? pos from run id))
            (cons (list from n id) (fitting-empties pos from run n own-kind (cdr empties) (cons kind kinds)))
            (fitting-empties pos from run n own-kind (cdr empties) kinds)))))
(define (legal-move? pos move)
  (let ((run (list-head (vector-ref pos (car move)) (cadr move))))
    (and (packer-pickable? pos (car move) run) (packer-accepts? pos (car move) run (caddr move)))))

;; (candidates pos) -> the moves (from count to) worth trying at pos, legal or not.
(define packer-candidates #f)
(define (packer-candidates! candidates) (set! packer-candidates candidates))
;; (reader pos) -> every move at pos, as packer-moves gives them.
(define packer-reader #f)
(define (packer-moves! reader) (set! packer-reader reader))
;; (extra pos) -> the legal moves at pos beside the runs, which come before them.
(define packer-extra-moves #f)
(define (packer-extra-moves! extra) (set! packer-extra-moves extra))

;; For the foundations built up in suit from the ace, a vector by suit of the started foundation and
;; the rank it takes next, (id . rank), or #f; and the move home of a card, as a list of it or none.
(define (foundation-nexts pos foundations)
  (let ((homes (make-vector 4 #f)))
    (for-each (lambda (f) (let ((cards (vector-ref pos f)))
                            (if (pair? cards) (vector-set! homes (get-suit (car cards)) (cons f (+ (get-value (car cards)) 1))))))
              foundations)
    homes))
(define (card-home-moves from card homes)
  (let ((home (vector-ref homes (get-suit card))))
    (if (and home (= (cdr home) (get-value card))) (list (list from 1 (car home))) '())))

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

;; Only the slot's top card is asked about, not every move on the board: tools that search over a
;; board's moves double-click every slot of every position they reach.
(define (packer-double-clicked slot)
  (let* ((pos (board-position))
         (home (and (memv slot PACKER-SOURCES) (pair? (vector-ref pos slot))
                    (find (lambda (f) (legal-move? pos (list slot 1 f))) PACKER-FOUNDATIONS))))
    (and home
         (begin (move-cards! slot home 1)
                (packer-update-score!)
                #t))))

(define (packer-won?) (= (cards-in PACKER-FOUNDATIONS) 52))

;; The look ahead of a packer, from the moves at pos in the order given, its ways passing through no
;; position of avoid (#f for none).
(define (packer-look-ahead pos first-moves . avoid)
  (packer-search pos first-moves packer-budget 0 (and (pair? avoid) (car avoid))))
;; The packers' searches: the shortest way to a card home or to more empty spaces (less dips on the
;; way), home first among ways as short.
;; A way to more empty spaces ends the search once the ways packer-levels-after moves longer are
;; looked at too (a game sets it; #f searches on for a way home as far as the budget allows).
;; Within an analysis, all its searches together expand at most packer-allowance positions.
(define (packer-search pos first-moves budget dips avoid)
  (let* ((before search-expanded)
         (found (way-look-ahead pos first-moves packer-moves (lambda (at move) (to-foundation? at move))
                                PACKER-SOURCES (if packer-allowance (min budget packer-allowance) budget)
                                dips avoid packer-key packer-levels-after)))
    (if packer-allowance (set! packer-allowance (- packer-allowance (- search-expanded before))))
    found))
(define packer-levels-after 1)
(define packer-allowance #f)

;; What tells positions apart in the packers' searches: the cells (the sources off the tableau) hold
;; the same cards whichever holds which, and so do the tableau piles of a game whose piles are all
;; alike (packer-piles-alike!).  Two piles never share a bottom card (one deck), so the key files each
;; pile under its bottom card in a vector, the tableau's in the first half and the cells' in the
;; second (none where there are no cells: each lookup writes the key out): no sorting, which the
;; searches would do for every position they reach.
(define packer-alike-piles #f)
(define (packer-piles-alike!) (set! packer-alike-piles #t))
(define (packer-key pos)
  (let ((piles (make-vector (if (null? PACKER-CELLS) 56 112) #f)))
    (if packer-alike-piles (file-piles! piles pos PACKER-TABLEAU 0))
    (file-piles! piles pos PACKER-CELLS 56)
    (cons (map (lambda (id) (length (vector-ref pos id))) PACKER-FOUNDATIONS)
          (if packer-alike-piles piles (cons piles (map (lambda (id) (vector-ref pos id)) PACKER-TABLEAU))))))
(define (file-piles! piles pos ids offset)
  (if (pair? ids)
      (let ((cards (vector-ref pos (car ids))))
        (if (pair? cards)
            (let ((bottom (last cards)))
              (vector-set! piles (+ offset (* 4 (car bottom)) (cadr bottom)) cards)))
        (file-piles! piles pos (cdr ids) offset))))

;;; Hint play's memory.  Following the hints must never bring a position back, but a search bounded by
;;; positions may lose sight of the way an earlier one found and take another, back where the hints
;;; came from.  So the searches avoid the positions hint play has passed through since the player last
;;; left its way (a move other than the one named last starts afresh), and game-over and the hint
;;; after it share one analysis.  It is derived from the board and the hints, so it stays outside undo.
(define hint-trail #f)   ; the positions passed through, a table
(define hint-at #f)      ; the position analysed last
(define hint-answer #f)  ; the move named there, or #f
(define hint-next #f)    ; the position that move leads to
(define hint-way '())    ; the rest of the way found, from hint-next on
(define packer-following #f) ; whether the position analysed is the one the last hint led to

(define (forget-hints!)
  (set! hint-trail (make-hash-table))
  (set! hint-at #f)
  (set! hint-answer #f)
  (set! hint-next #f)
  (set! hint-way '()))

;; The move a hint names at pos, or #f when there is none (the game is over): the next move of the
;; way a search found, while hint play follows it, else the analysis of pos, made once for game-over
;; and the hint after it.
(define (packer-hint-move pos)
  (if (and hint-at (equal? pos hint-at))
      hint-answer
      (let ((way-move (packer-way-move pos)))
        (set! packer-following (and hint-next (equal? pos hint-next)))
        (if (not packer-following) (forget-hints!))
        (let ((move (or way-move (packer-analysis pos))))
          (hash-set! hint-trail (packer-key pos) #t)
          (set! hint-at pos)
          (set! hint-answer move)
          (set! hint-next (and move (position-after pos move)))
          (set! hint-way (cond (way-move (cdr hint-way))
                               ((and (pair? search-way) (equal? (car search-way) move)) (cdr search-way))
                               (else '())))
          move))))
;; The next move of the way found, at the position the last hint led to, while it is legal and leads
;; off the trail; else #f.
(define (packer-way-move pos)
  (and hint-next (pair? hint-way) (equal? pos hint-next)
       (let ((move (car hint-way)))
         (and (legal-move? pos move)
              (not (hash-ref hint-trail (packer-key (position-after pos move)) #f))
              move))))

;; The analysis of pos, avoiding the positions hint play passed through, or where that leaves no move
;; and the trail was in the way, not avoiding them (the trail must not end a game).
(define (packer-analysis pos)
  (or (packer-winning-move pos) (packer-analysis-after-aim pos)))
(define (packer-analysis-after-aim pos)
  (let* ((walking (and packer-walk-allowance packer-following packer-walking))
         (allowance (max 0 (- (if walking packer-walk-allowance (* 2 packer-budget)) (* 2 (packer-aim-spent pos))))))
    (set! search-avoided #f)
    (set! search-way '())
    (set! packer-walking #f)
    (set! packer-allowance allowance)
    (set! packer-pocket-left (* 2 (or packer-pocket-budget 0)))
    (let ((move (or (packer-plan pos hint-trail)
                    (and search-avoided
                         (begin (set! search-avoided #f)
                                (if (not walking) (set! packer-allowance allowance))
                                (packer-off-trail pos (packer-plan pos #f)))))))
      (set! packer-allowance #f)
      move)))
;; Whether the last analysis found no way (its look ahead ran out of positions).  In a game whose
;; positions cost much to search, the hints that walk on from there expand packer-walk-allowance
;; positions in all (#f: as many as any analysis): a walk that each search has just failed to see
;; through seldom finds a way in the next step, and a hint must not cost a blink at every step.
(define packer-walking #f)
(define packer-walk-allowance #f)
;; The move, unless it leads back onto the trail or where every move leads back: then another that
;; does neither (packer-unsure-move), or none: hint play is cornered, and the game ends there rather
;; than bring a position back.
(define (packer-off-trail pos move)
  (if (and move (not (packer-open-move? pos move)))
      (packer-unsure-move pos (filter (lambda (m) (packer-open-move? pos m)) (packer-hint-order pos (packer-moves pos))))
      move))
(define (packer-open-move? pos move)
  (and (not (hash-ref hint-trail (packer-key (position-after pos move)) #f))
       (packer-open-ended? pos move)))
;; A move named without a way found, of the open moves (none leads back, nor where every move does):
;; hint play walks on, and may walk into a corner, a position whose one way to more room is back
;; where it has been; there the game ends with a way to progress left.  So the walk keeps its room
;; where it can: onto a card, else a move that fills no space, each leaving hint play an open move
;; after it (packer-lasting-move?).  Where it must fill a space, a deeper search first tries to prove
;; pos lost; then a move to a position as lost with as much room, where game-over ends the game; else
;; the first open move that leads into no pocket (packer-pocket?).
(define (packer-unsure-move pos open)
  (let* ((room (packer-room pos))
         (roomy (filter (lambda (m) (>= (packer-room (position-after pos m)) room)) open)))
    (or (find (lambda (m) (and (onto-card? pos m) (packer-lasting-move? pos m))) roomy)
        (find (lambda (m) (packer-lasting-move? pos m)) roomy)
        (and packer-following (not packer-over) (packer-proved-lost? pos)
             (find (lambda (m) (packer-ends-there? (position-after pos m))) (packer-moves pos)))
        (and (pair? open) (or (find (lambda (m) (not (packer-pocket? pos m))) open) (car open))))))
;; Whether a move leads hint play into a pocket: positions off the trail from which
;; no way to a card home or to more room is left but back the way it came, so that hint play would be
;; cornered a few moves on with a way to progress behind it.  Each proof gives up once its positions
;; outgrow packer-pocket-budget (#f: never asked), and those of one analysis expand twice that in all.
(define packer-pocket-budget #f)
(define packer-pocket-left 0)
(define (packer-pocket? pos move)
  (and packer-pocket-budget packer-following (> packer-pocket-left 0)
       (let ((key (packer-key pos)) (allowance packer-allowance) (before search-expanded))
         (let ((played (hash-ref hint-trail key #f)))
           (hash-set! hint-trail key #t)
           (set! packer-allowance #f)
           (set! search-proving #t)
           (let ((found (packer-search (position-after pos move) #f (min packer-pocket-budget packer-pocket-left) 0 hint-trail)))
             (set! search-proving #f)
             (set! packer-allowance allowance)
             (set! packer-pocket-left (- packer-pocket-left (- search-expanded before)))
             (if (not played) (hash-set! hint-trail key #f))
             (eq? found 'lost))))))
;; Whether, while hint play follows its own moves, it has an open move after move.
(define (packer-lasting-move? pos move)
  (or (not packer-following)
      (let ((next (position-after pos move)) (key (packer-key pos)))
        (let ((played (hash-ref hint-trail key #f)))
          (hash-set! hint-trail key #t)
          (let ((lasting (any (lambda (m) (packer-open-move? next m)) (packer-moves next))))
            (if (not played) (hash-set! hint-trail key #f))
            lasting)))))
;; Whether game-over ends the game at once at next, a position proved lost: unless a tidying move goes
;; on from there, which must not start from a position played.
(define (packer-ends-there? next)
  (and (packer-known-lost? next)
       (or (not (hash-ref hint-trail (packer-key next) #f))
           (not (any (lambda (m) (tidying-move? next m)) (packer-moves next))))))
;; Whether a search of packer-proof-budget positions (packer-budget where #f), not avoiding the trail,
;; proves pos lost (and remembers it so).  Only a hint searches so far: game-over, which asks for the
;; analysis where its cheap answers end the game (packer-over), must answer within a frame.  A walk
;; tries once: where the first proof is unsure, the next steps, in the same maze, seldom do better.
(define packer-proof-budget #f)
(define packer-over #f)
(define packer-proof-tried #f) ; the trail of the walk that tried a proof, until a way is found
(define (packer-proved-lost? pos)
  (or (packer-known-lost? pos)
      (and (not (eq? packer-proof-tried hint-trail))
           (let ((allowance packer-allowance))
             (set! packer-proof-tried hint-trail)
             (set! packer-allowance #f)
             (set! search-proving #t)
             (let ((found (packer-search pos #f (or packer-proof-budget packer-budget) 0 #f)))
               (set! search-proving #f)
               (set! packer-allowance allowance)
               (and (eq? found 'lost) (begin (packer-lost-set! search-seen) #t)))))))
;; Whether hint play, at the position the last hint led to, has no move left that neither comes back
;; to a position played nor leads where every move does.
(define (packer-cornered? pos moves)
  (and hint-next (equal? pos hint-next)
       (not (any (lambda (m) (packer-open-move? pos m)) moves))))

;; The move a hint names, or #f: the first move of a way to a card home or one more empty space
;; (digging out a card bound home where it lies deeper than the look ahead sees); failing that, a
;; tidying move (a run taken off a card it does not follow, onto one it does); while the look ahead
;; cannot settle whether progress is left (it ran out of positions), the way to the most promising
;; position the aimed search reached (packer-aim-move, where the game aims), else a move onto a card
;; that leads to a position later in a fixed order of positions, else one of the first two moves after which it
;; finds a way, else a way through one space fewer, else a move that keeps the room it can
;; (packer-unsure-move): the game goes on.  Where
;; the look ahead proves pos lost after game-over let the game go on (its own search was unsure),
;; still a move (packer-lost-move).  No move leads to a position of avoid.
(define (packer-plan pos avoid)
  (let* ((moves (packer-moves pos))
         (fresh (if avoid (remove-if (lambda (move) (hash-ref avoid (packer-key (position-after pos move)) #f)) moves) moves))
         (ordered (packer-hint-order pos fresh)))
    (if (< (length fresh) (length moves)) (set! search-avoided #t))
    (if (packer-known-lost? pos)
        (find (lambda (move) (tidying-move? pos move)) ordered)
        (let* ((dig (find-digging-move pos ordered))
               (found (if (and dig (member dig ordered)) dig (packer-look-ahead pos ordered avoid))))
          (if (and (eq? found 'lost) (not search-avoided)) (packer-lost-set! search-seen))
          (set! packer-walking (eq? found 'unsure))
          (if (pair? found) (set! packer-proof-tried #f))
          (cond ((pair? found) found)
                ((find (lambda (move) (tidying-move? pos move)) ordered))
                ((eq? found 'unsure)
                 (or (packer-aim-move pos)
                     (find-climbing-move pos ordered)
                     (packer-open-move pos (list-head ordered (min 2 (length ordered))) avoid)
                     (packer-dip-move pos ordered avoid)
                     (packer-fallback-move pos ordered)))
                (else (or (packer-dip-move pos ordered avoid)
                          (and (equal? pos packer-went-on) (not search-avoided) (packer-lost-move pos ordered)))))))))
;; A move to a position the proof saw with as many spaces, where game-over ends the game at once,
;; else a move to fall back on.
(define (packer-lost-move pos moves)
  (or (find (lambda (move) (packer-known-lost? (position-after pos move))) moves)
      (packer-fallback-move pos moves)))
;; A move named without a way found, never one after which every move leads back (a card into the last
;; free cell, say): see packer-unsure-move.
(define (packer-fallback-move pos moves)
  (packer-unsure-move pos (filter (lambda (move) (packer-open-ended? pos move)) moves)))
(define (packer-open-ended? pos move)
  (let ((next (position-after pos move)))
    (any (lambda (m)
           (let ((after (position-after next m)))
             (not (or (equal? after pos) (hash-ref hint-trail (packer-key after) #f)))))
         (packer-moves next))))

;;; What the look ahead proved lost, kept outside undo for the deal: the tables of positions seen by
;;; its searches that ended lost.  Each position such a search reached without fewer empty spaces
;;; than its start ('kept) is lost as the start is: no card reaches home from it, and no way that
;;; keeps its spaces leads to more (else the search had found that way from the start).
(define packer-lost '())
(define (packer-lost-set! seen) (set! packer-lost (cons seen packer-lost)))
(define (packer-known-lost? pos)
  (let ((key (packer-key pos)))
    (any (lambda (seen) (eq? (hash-ref seen key #f) 'kept)) packer-lost)))

;; While unsure: the first of the moves after which the look ahead (avoiding the trail) finds a way to
;; a card home or to more empty spaces than at pos.
(define (packer-open-move pos moves avoid)
  (let ((room (packer-room pos)))
    (find (lambda (move)
            (let* ((next (position-after pos move))
                   (found (packer-search next #f packer-budget 0 avoid)))
              (and (pair? found)
                   (or (to-foundation? pos (last search-way))
                       (> (packer-room (fold (lambda (step at) (position-after at step)) next search-way)) room)))))
          moves)))
;; The empty spaces at pos, a pile resting on a king counted as one where the game says so.
(define (packer-room pos) (+ (count-empty pos PACKER-SOURCES -1 -1) (rooted-piles pos)))

;; When no way keeps every space, the first move of a way that fills one space for a while but ends with
;; more empty than now, or #f.  The hints after it, looking for a space more than they see, would take
;; its first move back, but they avoid the positions passed through.
(define (packer-dip-move pos moves avoid)
  (let ((found (packer-search pos moves packer-budget 1 avoid)))
    (and (pair? found) found)))

;; The aimed search.  A breadth-first look ahead sees a few moves deep, and steps that each take the
;; first move of its nearest progress may walk a deal into a region where no card can reach home any
;; more, while a line to a win was a hundred positions of best-first search away.  So a game that sets
;; packer-aim-budget (the positions one search expands; #f: none) asks a best-first search first, by
;; the promise of positions (cards home above all), for a line that wins, avoiding the positions hint
;; play passed through; hint play follows a line found to its end without searching again.  Where the
;; look ahead then runs out of positions with no way found, the walk heads for the most promising
;; position that search reached, with a new position after it, so the next search from there has
;; somewhere new to go; it follows the whole way there rather than one move that a greedy order likes,
;; which wanders round a large region and uses up the positions whose only way out they were.  A
;; search that found no win is not asked again on the same trail until another card goes home, nor by
;; game-over, which must answer within a frame.
(define packer-aim-budget #f)
(define aim-at (cons #f #f))     ; (trail . position) searched last
(define aim-found #f)            ; what that search found
(define aim-failed (cons #f #f)) ; (trail . cards home) where the last search found no win
(define aim-spent 0)            ; the positions that search made
(define (packer-aim-search pos)
  (if (not (packer-aimed-at? pos))
      (begin (set! aim-at (cons hint-trail pos))
             (set! aim-found (packer-aim pos hint-trail packer-aim-budget))))
  aim-found)
(define (packer-aimed-at? pos) (and (eq? (car aim-at) hint-trail) (equal? (cdr aim-at) pos)))
;; The positions the search made at pos, which the analysis after it leaves out of its own allowance,
;; twice over, so that a hint that made both searches still answers within a blink: a position of the
;; aimed search costs more to make than one of the look ahead (its promise is read and queued).
(define (packer-aim-spent pos) (if (packer-aimed-at? pos) aim-spent 0))
;; The first move of a line that wins, or #f.
(define (packer-winning-move pos)
  (and packer-aim-budget (not packer-over)
       (not (and (eq? (car aim-failed) hint-trail) (equal? (cdr aim-failed) (aim-stage pos))))
       (let ((found (packer-aim-search pos)))
         (if (eq? (car found) 'won)
             (begin (set! search-way (cdr found)) (car (cdr found)))
             (begin (set! aim-failed (cons hint-trail (aim-stage pos))) #f)))))
(define (aim-stage pos) (cons (cards-in-position pos) (packer-room pos)))
;; The first move of the way to the most promising position the search reached, or #f.
(define (packer-aim-move pos)
  (and packer-aim-budget
       (let ((found (packer-aim-search pos)))
         (and (pair? (cdr found)) (begin (set! search-way (cdr found)) (car (cdr found)))))))
(define (cards-in-position pos) (fold + 0 (map (lambda (id) (length (vector-ref pos id))) PACKER-FOUNDATIONS)))
;; How promising a pile looks: an empty pile counts for, a card in a cell against; on the tableau each
;; card on the card one rank above counts for (far more in suit), each card above a lower one against
;; (it must leave before that card goes home, or breaks the run built down to it).  A tableau pile is
;; read once into the promise of each of its tails, (promise . lowest rank) from the top card down, so
;; that a move is judged by the tail it leaves and the cards it lays on the target's top alone.
(define (aim-pile id cards)
  (if (memv id PACKER-TABLEAU) (aim-tails cards) (length cards)))
(define (aim-tails cards)
  (if (null? cards)
      '()
      (let ((below (aim-tails (cdr cards))))
        (cons (aim-lay (car cards) (and (pair? below) (cadr cards)) (if (pair? below) (car below) (cons 0 99)))
              below))))
;; (promise . lowest) of a pile after card is laid on under (#f on an empty pile), from the pile's.
(define (aim-lay card under pile)
  (let ((rank (get-value card)))
    (cons (+ (car pile)
             (cond ((not (and under (= (get-value under) (+ rank 1)))) 0)
                   ((same-suit? under card) 38)
                   (else 8))
             (if (> rank (cdr pile)) -12 0))
          (min rank (cdr pile)))))
;; The promise of a slot read by aim-pile, with count cards taken off it.
(define (aim-promise id read count)
  (cond ((not (memv id PACKER-TABLEAU)) (* -20 (- read count)))
        ((>= count (length read)) 30)
        (else (car (list-ref read count)))))
;; The promise of a tableau pile read by aim-pile with the run (top first) laid on its top card.
(define (aim-promise-with read pile run)
  (car (aim-lay-run run (and (pair? pile) (car pile)) (if (null? read) (cons 0 99) (car read)))))
(define (aim-lay-run run under value)
  (if (null? (cdr run))
      (aim-lay (car run) under value)
      (aim-lay (car run) (cadr run) (aim-lay-run (cdr run) under value))))
;; Best first by promise less 3 for each move made, the last found first among equals.  As the
;; moves of a position are queued, each is judged by the promise of the position it gives from the two
;; slots it changes; only a move taken off the queue is played and its position looked up, so budget
;; counts the positions made.  A node is #(position way-last-first moves-made promise reads), reads a
;; vector by slot of what aim-pile read there; the queue a pairing heap of #(priority order (node .
;; move) children).  -> ('won . way) or ('best . way), the way first move first ('() where no
;; position past pos had a new one after it).
(define (packer-aim pos avoid limit)
  (let* ((seen (make-hash-table))
         (reads (list->vector (map (lambda (id) (if (memv id PACKER-SOURCES) (aim-pile id (vector-ref pos id)) 0))
                                   (iota (vector-length pos)))))
         (root (vector pos '() 0
                       (fold (lambda (id value) (+ value (aim-promise id (vector-ref reads id) 0)))
                             (* 1000 (cards-in-position pos)) PACKER-SOURCES)
                       reads)))
    (hash-set! seen (packer-key pos) #t)
    (let loop ((queued (aim-queue-moves root #f 0)) (budget limit) (best #f))
      (if (or (not (car queued)) (<= budget 0))
          (begin (set! aim-spent (- limit budget))
                 (cons 'best (if best (reverse (vector-ref best 1)) '())))
          (let* ((heap (car queued)) (item (vector-ref heap 2))
                 (parent (car item)) (move (cdr item))
                 (child (position-after (vector-ref parent 0) move))
                 (key (packer-key child))
                 (rest (cons (aim-heap-pop heap) (cdr queued))))
            (cond ((or (hash-ref seen key #f) (and avoid (hash-ref avoid key #f))) (loop rest budget best))
                  ((and (to-foundation? (vector-ref parent 0) move) (= (cards-in-position child) 52))
                   (cons 'won (reverse (cons move (vector-ref parent 1)))))
                  (else
                   (hash-set! seen key #t)
                   (loop (aim-queue-moves (aim-node parent move child) (car rest) (cdr rest)) (- budget 1)
                         (if (and (pair? (vector-ref parent 1))
                                  (or (not best) (>= (vector-ref parent 3) (vector-ref best 3))))
                             parent
                             best)))))))))
;; The node of child, the position after move from parent's.  Its promise is read off the slots the
;; move changed, as it lies: a move the queue judged ahead (a card turned under on its own pile, say)
;; may leave them otherwise.
(define (aim-node parent move child)
  (let* ((before (vector-ref parent 4))
         (reads (list->vector (vector->list before))) (from (car move)) (to (caddr move)))
    (vector-set! reads from (aim-pile from (vector-ref child from)))
    (if (memv to PACKER-SOURCES) (vector-set! reads to (aim-pile to (vector-ref child to))))
    (vector child (cons move (vector-ref parent 1)) (+ (vector-ref parent 2) 1)
            (+ (vector-ref parent 3)
               (- (aim-promise from (vector-ref reads from) 0) (aim-promise from (vector-ref before from) 0))
               (cond ((= from to) 0)
                     ((memv to PACKER-SOURCES)
                      (- (aim-promise to (vector-ref reads to) 0) (aim-promise to (vector-ref before to) 0)))
                     (else (* 1000 (cadr move)))))
            reads)))
;; Queues the moves at the node's position, each ranked by the promise of the position it gives,
;; numbered from order on -> (heap . the next number).
(define (aim-queue-moves node heap order)
  (let ((pos (vector-ref node 0)) (reads (vector-ref node 4)) (depth (+ (vector-ref node 2) 1)))
    (let next ((moves (packer-moves pos)) (heap heap) (order order))
      (if (null? moves)
          (cons heap order)
          (let* ((move (car moves)) (from (car move)) (n (cadr move)) (to (caddr move))
                 (promise (+ (vector-ref node 3)
                             (- (aim-promise from (vector-ref reads from) n) (aim-promise from (vector-ref reads from) 0))
                             (cond ((memv to PACKER-FOUNDATIONS) (* 1000 n))
                                   ((memv to PACKER-TABLEAU)
                                    (- (aim-promise-with (vector-ref reads to) (vector-ref pos to) (list-head (vector-ref pos from) n))
                                       (aim-promise to (vector-ref reads to) 0)))
                                   (else (* -20 n))))))
            (next (cdr moves)
                  (aim-heap-merge heap (vector (- promise (* 3 depth)) order (cons node move) '()))
                  (+ order 1)))))))
;; The pairing heap, highest priority first, the later order among equals.
(define (aim-heap-merge a b)
  (cond ((not a) b)
        ((not b) a)
        ((or (> (vector-ref b 0) (vector-ref a 0))
             (and (= (vector-ref b 0) (vector-ref a 0)) (> (vector-ref b 1) (vector-ref a 1))))
         (vector (vector-ref b 0) (vector-ref b 1) (vector-ref b 2) (cons a (vector-ref b 3))))
        (else (vector (vector-ref a 0) (vector-ref a 1) (vector-ref a 2) (cons b (vector-ref a 3))))))
(define (aim-heap-pop heap)
  (let pair-up ((heaps (vector-ref heap 3)) (paired '()))
    (cond ((null? heaps) (fold aim-heap-merge #f paired))
          ((null? (cdr heaps)) (fold aim-heap-merge #f (cons (car heaps) paired)))
          (else (pair-up (cddr heaps) (cons (aim-heap-merge (car heaps) (cadr heaps)) paired))))))

(define (find-climbing-move pos moves)
  (let ((here (format #f "~s" pos)))
    (find (lambda (move) (and (onto-card? pos move) (string<? here (format #f "~s" (position-after pos move)))))
          moves)))

;; Digging out a card the foundations take next, for when it lies deeper than the look ahead sees.
;; With no card ready to go home, the least deep such card whose pile can be cleared down to it by
;; moving, again and again, the longest run that may be picked up onto another card or into an
;; empty space: the first of those moves.  A run of a pile where the card lies d deep goes only where
;; no such card lies less than d deep, so the sorted depths of those cards come earlier in the
;; lexicographic order with every digging move, and digging never goes round in circles; the rest of
;; the plan is still there after its first move, so the digging goes on until a card goes home.
(define (find-digging-move pos moves)
  (let ((depths (map (lambda (id) (cons id (next-home-depth pos id))) PACKER-SOURCES)))
    (and (not (any (lambda (d) (eqv? (cdr d) 0)) depths))
         (let ((piles (sort (filter (lambda (d) (and (cdr d) (memv (car d) PACKER-TABLEAU))) depths)
                            (lambda (a b) (< (cdr a) (cdr b))))))
           (any (lambda (d) (packer-dig-plan pos (car d) (cdr d))) piles)))))
;; The first move of the plan that lays bare the card d deep in the pile from, or #f.
(define (packer-dig-plan pos from d)
  (let ((move (dig-step pos from d)))
    (and move
         (or (= (cadr move) d) (packer-dig-plan (position-after pos move) from (- d (cadr move))))
         move)))
;; The longest run of at most d cards off from that may be picked up and that some slot takes, or
;; #f: onto a card if one takes it, else into the first empty space.
(define (dig-step pos from d)
  (let loop ((n 1) (best #f))
    (if (and (<= n d) (packer-pickable? pos from (list-head (vector-ref pos from) n)))
        (loop (+ n 1) (or (dig-target pos from (list-head (vector-ref pos from) n) d) best))
        best)))
(define (dig-target pos from run d)
  (let ((fits (filter (lambda (id)
                        (and (not (= id from))
                             (let ((e (next-home-depth pos id))) (or (not e) (>= e d)))
                             (packer-accepts? pos from run id)))
                      (append PACKER-TABLEAU (remove-if (lambda (id) (memv id PACKER-TABLEAU)) PACKER-SOURCES)))))
    (let ((to (or (find (lambda (id) (not (pile-empty? pos id))) fits) (and (pair? fits) (car fits)))))
      (and to (list from (length run) to)))))
;; How many cards lie on the top-most card of the pile that a foundation takes now, or #f.
(define (next-home-depth pos id)
  (let loop ((cards (vector-ref pos id)) (depth 0))
    (cond ((null? cards) #f)
          ((any (lambda (f) (packer-accepts? pos id (list (car cards)) f)) PACKER-FOUNDATIONS) depth)
          (else (loop (cdr cards) (+ depth 1))))))

(define (tidying-move? pos move)
  (and (memv (car move) PACKER-TABLEAU)
       (not (= (car move) (caddr move)))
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

;; The game goes on while a hint would name a move.  The cheap answers come first: the analysis made
;; for this position, a move that is progress by itself or tidies, a plan digging out a card bound
;; home; then a short look ahead, which goes on where it finds a way or runs out of positions (a
;; search cut short proves nothing) and leaves the rest to the hint's deeper analysis; only where it
;; sees every position reachable does the analysis decide.
(define (packer-game-over)
  (and (not (packer-won?))
       (let ((pos (board-position)))
         (if (and hint-at (equal? pos hint-at))
             hint-answer
             (or (packer-goes-on? pos) (packer-over-move packer-hint-move pos))))))
;; The move (move-at pos) names, asked by game-over.
(define (packer-over-move move-at pos)
  (set! packer-over #t)
  (let ((move (move-at pos)))
    (set! packer-over #f)
    move))

;; Whether game-over may let the game go on at pos without the analysis; the position is remembered,
;; so that a hint there names a move even where its deeper search proves pos lost.
(define packer-went-on #f)
;; Where every move fills a space and no card can go home, the positions left are often a few dozen:
;; game-over proves such a position lost itself, so the game ends there, with the most room it had,
;; and not after the hints have filled a space that only the way back would empty.  Elsewhere the
;; proof gives up after a few positions (search-proving).
(define packer-over-budget 48)
(define (packer-proof pos moves)
  (set! search-proving #t)
  (let ((found (packer-search pos moves packer-over-budget 0 #f)))
    (set! search-proving #f)
    found))
(define (packer-goes-on? pos)
  (let* ((moves (packer-moves pos))
         (on (and (not (packer-known-lost? pos))
                  (not (packer-cornered? pos moves))
                  (or (packer-way-move pos)
                      (any (lambda (move) (progress-move? pos move)) moves)
                      (find-digging-move pos moves)
                      (not (eq? 'lost (packer-proof pos moves)))))))
    (if on (set! packer-went-on pos))
    (or on (any (lambda (move) (tidying-move? pos move)) moves))))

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

;; The hint order of games with free cells: moves home, moves that empty a pile, cells' cards, builds;
;; a move into a cell last.
(define (cells-last-order pos moves tableau cells)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (and (memv (car move) tableau) (empties-pile? pos move)))
                     (lambda (move) (memv (car move) cells))
                     (lambda (move) (not (memv (caddr move) cells))))))

;; The moves that pass the first test, then those that pass the second, and so on; the rest last.
(define (order-moves moves tests)
  (if (null? tests)
      moves
      (append (filter (car tests) moves)
              (order-moves (remove-if (car tests) moves) (cdr tests)))))

;; The first card of lowest rank among the cards, or #f.
(define (lowest-card cards)
  (fold (lambda (card best) (if (or (not best) (< (get-value card) (get-value best))) card best)) #f cards))

;;; ------------------------------------------------------------------------------------------------
;;; Piles dealt with their kings at the bottom, foundations built up regardless of suit, and the
;;; redeal that gathers the piles up in order and deals them out again (Baker's Dozen, Bristol, Cruel).

;; Moves every king of the pile to its bottom, the other cards keeping their order, and so do the
;; kings among themselves.
(define (kings-to-bottom! id)
  (let ((cards (get-cards id)))
    (set-cards! id (append (remove-if king? cards) (filter king? cards)))))

;; The redeal that gathers the piles up in order, each from its bottom card to its top, and deals that
;; sequence out again without shuffling: size cards to each pile from the first, the last one dealt to
;; perhaps short and the piles after it empty.
(define (redeal-piles! piles size)
  (deal-sequence! (gathered-cards piles) piles size))
;; The cards of the piles in the order the redeal picks them up: each pile from its bottom card.
(define (gathered-cards piles) (append-map (lambda (id) (reverse (get-cards id))) piles))
(define (deal-sequence! cards piles size)
  (if (pair? piles)
      (let ((n (min size (length cards))))
        (set-cards! (car piles) (reverse (list-head cards n)))
        (deal-sequence! (list-tail cards n) (cdr piles) size))))

;; Whether redeal-piles! would change the piles: unless they are already full piles of size, then at
;; most one shorter pile, then empty ones.
(define (redeal-changes? piles size)
  (and (pair? piles)
       (let ((n (slot-length (car piles))))
         (cond ((= n size) (redeal-changes? (cdr piles) size))
               ((< n size) (not (all-empty? (cdr piles))))
               (else #t)))))

;;; ------------------------------------------------------------------------------------------------
;;; Piles resting on a king (Seahaven Towers, Eight Off, Ten Across): where only a king fills an empty
;;; pile, a king moved there from the middle of a pile uses up an empty pile but never has to move
;;; again.  The look ahead counts such a pile as a space, so a king into an empty pile keeps the room
;;; the game has, and a way through it to more room counts as progress.

;; (rank . piles) while a game counts the piles among piles whose bottom card has rank, or #f.
(define ROOTED #f)
(define (rooted-piles! rank piles) (set! ROOTED (cons rank piles)))

(define (rooted-pile? cards)
  (and (pair? cards) (= (get-value (last cards)) (car ROOTED))))

;; The rooted piles at pos.
(define (rooted-piles pos)
  (if ROOTED (count-if (lambda (id) (rooted-pile? (vector-ref pos id))) (cdr ROOTED)) 0))

;; How a move changes the rooted piles: a whole rooted pile leaving, a run headed by the rank filling
;; an empty pile.
(define (rooted-change pos move)
  (if ROOTED
      (let ((cards (vector-ref pos (car move))))
        (+ (if (and (memv (car move) (cdr ROOTED)) (= (cadr move) (length cards)) (rooted-pile? cards)) -1 0)
           (if (and (memv (caddr move) (cdr ROOTED)) (null? (vector-ref pos (caddr move)))
                    (= (get-value (list-ref cards (- (cadr move) 1))) (car ROOTED)))
               1 0)))
      0))
;;; ------------------------------------------------------------------------------------------------
;;; Two-deck builders: games with two cards of every rank and suit.  foundation-accepts? and
;;; find-foundation-for serve their eight foundations as they are (two per suit, any ace starting
;;; one), and run-fits? the runs that move at once where they could go card by card through empty
;;; piles.  What two decks add is telling the two cards of one name apart: a hint names a card by where
;;; it lies when its twin shows too.

;;; ------------------------------------------------------------------------------------------------
;;; Two-deck builders (2): foundations of two decks that start at a base rank, wrap or build in
;;; alternating colours (two of every card, so each is closed at 13 cards), whether sending a card home
;;; strands a card when either copy of that card is still out, and hints that say where a card lies
;;; when its twin shows too.

;; Building up by one in alternating colours, without and with the wrap from king to ace.
(define (up-alt-color? below above) (and (one-higher? below above) (not (same-color? below above))))
(define (up-alt-color-wrap? below above) (and (one-higher-wrap? below above) (not (same-color? below above))))

;; Whether a foundation takes a card: the base rank on an empty one, otherwise a card lying on its top
;; card by link? while it holds fewer than 13 (with two decks a wrapping foundation could go round).
(define (two-deck-foundation-accepts? id card base link?)
  (let ((cards (get-cards id)))
    (if (null? cards)
        (= (get-value card) base)
        (and (< (length cards) 13) (link? (car cards) card)))))
(define (find-two-deck-foundation ids card base link?)
  (find (lambda (id) (two-deck-foundation-accepts? id card base link?)) ids))

;; How many copies of the card (rank and suit) lie on the foundations.
(define (copies-home foundations card)
  (fold (lambda (id n) (+ n (count-if (lambda (c) (same-card? c card)) (get-cards id)))) 0 foundations))

;; Whether sending a card home costs nothing: both copies of every card that could lie on it by link?
;; (one rank below, wrapping) are home already.  The base rank is always safe.
(define (two-deck-safe-home? card foundations base link?)
  (or (= (get-value card) base)
      (every (lambda (suit)
               (let ((other (make-visible-card (rank-below (get-value card)) suit)))
                 (or (not (link? card other)) (= (copies-home foundations other) 2))))
             (list club diamond heart spade))))

;; Copied unchanged from the section "Two-deck builders": hints that name a card by its place.
;; "tableau pile 3", "foundation 5", "the waste pile": a slot by its type and its place, from 1, among
;; the slots of that type in the order they were made.
(define (slot-place id)
  (let ((type (get-slot-type id)))
    (cond ((eq? type 'waste) (G_ "the waste pile"))
          ((eq? type 'stock) (G_ "the stock"))
          (else (string-append (cond ((eq? type 'tableau) (G_ "tableau pile"))
                                     ((eq? type 'foundation) (G_ "foundation"))
                                     ((eq? type 'reserve) (G_ "reserve"))
                                     (else (G_ "space")))
                               " "
                               (number->string (+ 1 (list-index (lambda (s) (= s id)) (slots-of-type type)))))))))

;; How many cards of the card's rank and suit show on the table: the face-up cards of fanned slots,
;; only the top card of a foundation, waste or stock.
(define (copies-showing card)
  (sum (map (lambda (id)
              (let ((cards (get-cards id)))
                (count-if (lambda (c) (and (is-visible? c) (same-card? c card)))
                          (if (and (pair? cards) (memq (get-slot-type id) '(foundation waste stock)))
                              (list (car cards))
                              cards))))
            (iota SLOT-COUNT))))

;; The name of the card at place n (0 = the top) of slot id, with the slot when its twin shows too:
;; "the four of spades in tableau pile 3".
(define (placed-card-name id n)
  (let ((card (get-nth-card id n)))
    (if (> (copies-showing card) 1)
        (string-append (get-name card) " " (G_ "in") " " (slot-place id))
        (get-name card))))

;; hint-move and hint-for-move for games with two cards of one name.
(define (hint-placed-move from count to)
  (set! HINT-MOVE (list 'move from count to))
  (if (empty-slot? to)
      (list 1 (placed-card-name from (- count 1)) (slot-description to))
      (list 2 (placed-card-name from (- count 1)) (placed-card-name to 0))))
(define (hint-for-placed-move move) (hint-placed-move (car move) (cadr move) (caddr move)))

;; Cards laid face up on a slot: the next stock card, which an empty pile takes as it is turned.
(define (add-cards-face-up! id cards) (add-cards! id (map make-visible cards)))

;; The first move (from 1 to) of a top card among sources onto one of foundations that accept? takes:
;; find-move for foundations, which take one card at a time, without trying the longer runs.
(define (first-home-move sources foundations accept?)
  (and (pair? sources)
       (let ((top (get-top-card (car sources))))
         (or (and top (is-visible? top)
                  (let ((to (find (lambda (f) (accept? (car sources) (list top) f)) foundations)))
                    (and to (list (car sources) 1 to))))
             (first-home-move (cdr sources) foundations accept?)))))
;;; ------------------------------------------------------------------------------------------------
;;; Any face-up card moves with what lies on it (Yukon, Scorpion, Australian Patience).  A face-up
;;; tableau card is picked up with every card on it, in sequence or not, and goes onto the top card
;;; of another pile that it follows by the game's link, one rank lower, or into an empty pile when it
;;; is a king.  A waste's top card plays alone.  Foundations are built up in suit from the ace a card at
;;; a time, or take a whole suit from king to ace by themselves (whole suits).  The rules are written
;;; over positions, pos #f being the board, so the look ahead plays them on copies.

(define GROUP-FOUNDATIONS '())
(define GROUP-TABLEAU '())
(define GROUP-WASTE #f)        ; the waste pile whose top card plays, or #f
(define GROUP-WHOLE-SUITS #f)  ; #t: a whole suit, king to ace, goes home by itself
(define (group-link? below above) #f)
(define group-search-budget 80)

;; Called in new-game with the slots and the rules of the game.
(define (group-layout! foundations tableau waste link? whole-suits?)
  (set! GROUP-FOUNDATIONS foundations)
  (set! GROUP-TABLEAU tableau)
  (set! GROUP-WASTE waste)
  (set! group-link? link?)
  (set! GROUP-WHOLE-SUITS whole-suits?))

(define (group-tableau? slot) (memv slot GROUP-TABLEAU))

(define (group-pickable? pos slot cards)
  (cond ((group-tableau? slot) (every is-visible? cards))
        ((eqv? slot GROUP-WASTE) (null? (cdr cards)))
        (else #f)))

(define (group-accepts? pos start cards end)
  (cond ((group-tableau? end) (pile-takes? pos end (last cards) king group-link?))
        ((memv end GROUP-FOUNDATIONS)
         (and (not GROUP-WHOLE-SUITS) (null? (cdr cards)) (group-home-takes? pos end (car cards))))
        (else #f)))
(define (group-home-takes? pos foundation card)
  (let ((top (pile-top pos foundation)))
    (if top (up-same-suit? top card) (= (get-value card) ace))))

;; The lambdas on the board.
(define (group-button-pressed slot cards) (group-pickable? #f slot cards))
(define (group-droppable start cards end) (and (not (= start end)) (group-accepts? #f start cards end)))
(define (group-button-released start cards end)
  (and (group-droppable start cards end)
       (begin (group-place! start cards end) #t)))
(define (group-place! start cards end)
  (add-cards! end cards)
  (flip-top-card! start)
  (if GROUP-WHOLE-SUITS (begin (whole-suit-off! end) (whole-suit-off! start)))
  (set-score! (cards-in GROUP-FOUNDATIONS)))

;; A double click sends a top card home.
(define (group-double-clicked slot)
  (let ((card (get-top-card slot)))
    (and card (group-pickable? #f slot (list card))
         (let ((home (find (lambda (f) (group-accepts? #f slot (list card) f)) GROUP-FOUNDATIONS)))
           (and home (begin (group-place! slot (list (remove-card! slot)) home) #t))))))

(define (group-won?) (= (cards-in GROUP-FOUNDATIONS) 52))

;; Whether the cards begin with a whole suit, ace on top down to the king beneath.
(define (whole-suit-on-top? cards)
  (and (>= (length cards) 13) (= (get-value (car cards)) ace) (>= (run-length cards down-same-suit?) 13)))
;; Sends a whole suit lying on top of the pile to the first empty foundation.
(define (whole-suit-off! pile)
  (if (whole-suit-on-top? (get-cards pile))
      (begin (move-cards! pile (find empty-slot? GROUP-FOUNDATIONS) 13)
             (flip-top-card! pile))))

;;; The moves at a position, found from where each face-up card lies rather than by trying every card
;;; on every pile: a card goes onto a top card only one rank higher.

;; Where each card that can be picked up lies at pos: a vector by card (suit * 13 + rank - 1) of
;; (pile . n), n being the cards that move with it counted from the top, #f for the others.  Over the
;; piles, a card can be picked up when it and every card on it are face up and, with a link? (#f for
;; none), each card on it lies on the one below by link?.
(define (group-card-key card) (+ (* 13 (get-suit card)) (get-value card) -1))
(define (card-places pos piles link?)
  (let ((places (make-vector 52 #f)))
    (for-each (lambda (pile) (note-places! places pile (pile-cards pos pile) 1 link?)) piles)
    places))
(define (note-places! places pile cards n link?)
  (if (and (pair? cards) (is-visible? (car cards)))
      (begin (vector-set! places (group-card-key (car cards)) (cons pile n))
             (if (or (not link?) (and (pair? (cdr cards)) (link? (cadr cards) (car cards))))
                 (note-places! places pile (cdr cards) (+ n 1) link?)))))

;; Every move (from count to) at pos: top cards home, the waste's card into play, each group onto a
;; pile whose top card it follows, and a king with what lies on it into the first empty pile (never a
;; whole pile, which would change nothing).
(define (group-moves-at pos)
  (let ((places (card-places pos GROUP-TABLEAU #f))
        (empty (find (lambda (pile) (pile-empty? pos pile)) GROUP-TABLEAU)))
    (append (group-home-moves pos (if GROUP-WASTE (cons GROUP-WASTE GROUP-TABLEAU) GROUP-TABLEAU))
            (group-waste-moves pos empty)
            (append-map (lambda (pile) (moves-onto-pile pos places pile group-link?)) GROUP-TABLEAU)
            (if empty (king-moves pos places empty) '()))))

(define (group-home-moves pos sources)
  (if (or GROUP-WHOLE-SUITS (null? sources))
      '()
      (let* ((card (pile-top pos (car sources)))
             (home (and card (find (lambda (f) (group-home-takes? pos f card)) GROUP-FOUNDATIONS)))
             (rest (group-home-moves pos (cdr sources))))
        (if home (cons (list (car sources) 1 home) rest) rest))))

(define (group-waste-moves pos empty)
  (let ((card (and GROUP-WASTE (pile-top pos GROUP-WASTE))))
    (if card
        (map (lambda (pile) (list GROUP-WASTE 1 pile))
             (filter (lambda (pile) (and (or (not (pile-empty? pos pile)) (eqv? pile empty))
                                         (group-accepts? pos GROUP-WASTE (list card) pile)))
                     GROUP-TABLEAU))
        '())))

;; The moves of a card that places says can be picked up, with what lies on it, onto the top card of
;; pile, which it follows by link? (always one rank lower).
(define (moves-onto-pile pos places pile link?)
  (let ((top (pile-top pos pile)))
    (if (and top (> (get-value top) ace))
        (moves-onto-top places pile top (- (get-value top) 1) '(0 1 2 3) link?)
        '())))
(define (moves-onto-top places pile top rank suits link?)
  (if (null? suits)
      '()
      (let ((place (vector-ref places (+ (* 13 (car suits)) rank -1)))
            (rest (moves-onto-top places pile top rank (cdr suits) link?)))
        (if (and place (not (= (car place) pile)) (link? top (make-visible-card rank (car suits))))
            (cons (list (car place) (cdr place) pile) rest)
            rest))))

(define (king-moves pos places empty)
  (append-map (lambda (suit)
                (let ((place (vector-ref places (+ (* 13 suit) king -1))))
                  (if (and place (< (cdr place) (length (pile-cards pos (car place)))))
                      (list (list (car place) (cdr place) empty))
                      '())))
              '(0 1 2 3)))

;;; Move classes, each (pos move) -> true or false, for the games' hint orders.

;; The cards a move leaves on its pile.
(define (group-left pos move) (list-tail (pile-cards pos (car move)) (cadr move)))
(define (group-home-move? pos move) (memv (caddr move) GROUP-FOUNDATIONS))
(define (group-safe-home-move? pos move)
  (and (group-home-move? pos move)
       (safe-home? (car (pile-cards pos (car move))) GROUP-FOUNDATIONS ace group-link?)))
(define (group-turns-move? pos move)
  (let ((left (group-left pos move))) (and (pair? left) (not (is-visible? (car left))))))
(define (group-empties-move? pos move)
  (and (group-tableau? (car move)) (null? (group-left pos move))))
(define (group-waste-move? pos move) (eqv? (car move) GROUP-WASTE))
(define (group-king-move? pos move) (pile-empty? pos (caddr move)))
;; A group taken off a face-up card it does not follow onto one it does: one more card lies in
;; sequence, so such moves can never lead back.
(define (group-loose-move? pos move)
  (and (group-tableau? (car move))
       (not (pile-empty? pos (caddr move)))
       (not (group-home-move? pos move))
       (let ((left (group-left pos move)))
         (and (pair? left) (is-visible? (car left))
              (not (group-link? (car left) (list-ref (pile-cards pos (car move)) (- (cadr move) 1))))))))
;; A whole suit comes together on the pile the move goes to, or lies bared on the pile it leaves.
(define (group-completes-suit? pos move)
  (and GROUP-WHOLE-SUITS
       (or (whole-suit-on-top? (append (list-head (pile-cards pos (car move)) (cadr move)) (pile-cards pos (caddr move))))
           (whole-suit-on-top? (group-left pos move)))))

;; Progress, as the end of the game counts it: a card home or a whole suit made, a face-down card
;; turned, a pile emptied, the waste's card put into play.
(define (group-progress? pos move)
  (or (group-home-move? pos move) (group-waste-move? pos move) (group-turns-move? pos move)
      (group-empties-move? pos move) (group-completes-suit? pos move)))

;;; The hints and the end of the game.  A hint names the first move that passes one of the game's
;;; tests, in its hint order; failing that, the first move of a shortest way to progress.  Progress
;;; never comes undone (cards stay home, turned cards stay up, only a king fills an empty pile and a
;;; king at the bottom of a pile stays there), loose moves add a card in sequence, and a shortest way
;;; gets one move shorter with each move, so following the hints never comes back to a position.

;; -> the move, 'unsure when the look ahead ran out of budget before it could tell, or #f when no
;; progress is left.
(define (group-next-move pos tests)
  (let* ((moves (group-moves-at pos))
         (move (first-passing pos moves tests)))
    (or move
        (let ((found (progress-look-ahead pos moves group-moves-at group-progress? '() group-search-budget 0)))
          (and (not (eq? found 'lost)) found)))))
(define (first-passing pos moves tests)
  (and (pair? tests)
       (or (find (lambda (move) ((car tests) pos move)) moves)
           (first-passing pos moves (cdr tests)))))

;; While the look ahead is unsure: a move to a later position in a fixed order, which cannot go round.
(define (group-climb pos) (find-climbing-move pos (group-moves-at pos)))

;;; ------------------------------------------------------------------------------------------------
;;; Open packers whose endgames the look ahead cannot see through: cards moved one at a time through
;;; several empty piles can make long ways home.  For a packer that moves one card at a time (longer
;;; runs only as the empty piles allow) and whose tableau piles all follow the same rules, hints and
;;; game-over by a search for the nearest card home, over positions that count as one whatever the
;;; order of the piles.  A way found is kept with every position along it, and the hints follow it to
;;; its end: cards never leave the foundations, and no hint leads back to a position passed through.
;;; Each call searches a bounded number of positions; where a search stops unsure it has proved
;;; nothing, so the game goes on and the next calls carry it further.

;; A game that plays its own lambdas searches by its rules over positions all the same: its slots as
;; packer-layout! takes them, and pickable?, accepts?, link?, build-ranks and hint-order as
;; register-packer does.  Called in new-game.
(define (home-search-rules! foundations tableau cells pickable? accepts? link? build-ranks hint-order)
  (home-packer-layout! foundations tableau cells)
  (set! packer-pickable? pickable?)
  (set! packer-accepts? accepts?)
  (set! packer-link? link?)
  (set! packer-build-ranks build-ranks)
  (set! packer-hint-order hint-order))

;; How many positions game-over's search expands, and how many more a hint adds to the same search (on
;; the walk while unsure, home-walk-budget); a search for a detour expands twice the call's budget, at
;; most home-detour-budget.  However many searches one call runs (the open search carried on, a
;; detour, a proof), together they expand at most home-move-cap positions in game-over and
;; home-hint-cap in a hint, so that a move's calls stay within a frame and a hint's within a blink;
;; what a call leaves unsure, the next carries on.
(define home-search-budget 30)
(define home-hint-budget 300)
(define home-walk-budget 40)
(define home-detour-budget 300)
(define home-move-cap 90)
(define home-hint-cap 360)
(define home-left 0)   ; the positions the running call may still expand

;; The key of the positions the search sees: its tableau piles by their bottom cards, in a vector of
;; lists (a list holds two piles or more only where their bottom cards are of one class, below), its
;; other sources as they lie, and the foundations' top cards.  Cards count by their codes: the cards
;; the foundations take (wanted, a vector of flags by card-order) by their own names, the others by
;; their class where the game names one (home-card-classes!).  Where no game names classes, a card is
;; its own code: a pile goes into the key as it lies, with no list made of it for each child.
(define (home-search-key pos wanted) (home-search-key-of pos (home-slot-codes pos wanted) wanted))
(define (home-search-key-of pos codes wanted)
  (let ((piles (make-vector home-key-size '())))
    (for-each (lambda (id) (home-piles-add! piles (vector-ref codes id))) PACKER-TABLEAU)
    (cons piles (append (map (lambda (id) (home-card-codes (vector-ref pos id) wanted))
                             (list-tail PACKER-SOURCES (length PACKER-TABLEAU)))
                        (map (lambda (id) (let ((cards (vector-ref pos id))) (and (pair? cards) (card-order (car cards)))))
                             PACKER-FOUNDATIONS)))))
;; As (+ (* 4 (get-value card)) (get-suit card)), read straight off the card: the key asks it for
;; every card of the piles a move changes, for each child the search makes.
(define (card-order card) (+ (* 4 (car card)) (cadr card)))
;; The codes of the tableau piles at pos, a vector by slot.  A node keeps them, so that its children's
;; keys take the cards a move carries with their codes as they were, and code no card again.
(define (home-slot-codes pos wanted)
  (let ((codes (make-vector (vector-length pos) '())))
    (for-each (lambda (id) (vector-set! codes id (home-card-codes (vector-ref pos id) wanted))) PACKER-TABLEAU)
    codes))
(define (home-slot-codes-after codes pos move child wanted)
  (let ((from (car move)) (to (caddr move)) (next (list->vector (vector->list codes))))
    (cond ((or (= from to) (not (memv to PACKER-TABLEAU)))
           (for-each (lambda (id) (if (memv id PACKER-TABLEAU) (vector-set! next id (home-card-codes (vector-ref child id) wanted))))
                     (list from to)))
          ((memv from PACKER-TABLEAU)
           (vector-set! next from (list-tail (vector-ref codes from) (cadr move)))
           (vector-set! next to (append (list-head (vector-ref codes from) (cadr move)) (vector-ref codes to))))
          (else (vector-set! next to (append (home-card-codes (list-head (vector-ref pos from) (cadr move)) wanted)
                                             (vector-ref codes to)))))
    next))
;; The key of child, the position after move from pos whose key and codes are key and codes (child's
;; codes next): a move between two tableau piles changes only their entries.
(define (home-search-key-after key codes pos move next child wanted)
  (let ((from (car move)) (to (caddr move)))
    (if (and (not (= from to)) (memv from PACKER-TABLEAU) (memv to PACKER-TABLEAU))
        (let ((piles (list->vector (vector->list (car key)))))
          (home-piles-remove! piles (vector-ref codes from))
          (home-piles-remove! piles (vector-ref codes to))
          (home-piles-add! piles (vector-ref next from))
          (home-piles-add! piles (vector-ref next to))
          (cons piles (cdr key)))
        (home-search-key-of child next wanted))))

;; A game whose tableau and cells tell cards apart only by a class, a number below 60 (the rank where
;; piles build regardless of suit, rank and colour where they alternate), names it in new-game.  Two
;; positions alike but for cards of one class changing places have the same futures while the
;; foundations take none of those cards: the search counts them as one, and so proves a deal lost
;; after far fewer positions.
(define home-card-class #f)
(define home-key-size 60)
(define (home-card-classes! class)
  (set! home-card-class class)
  (set! home-key-size (+ 61 (apply max (map class (make-deck))))))
(define (home-card-code card wanted)
  (let ((order (card-order card)))
    (if (and home-card-class (not (vector-ref wanted order))) (+ 60 (home-card-class card)) order)))
(define (home-card-codes cards wanted)
  (if home-card-class (map (lambda (card) (home-card-code card wanted)) cards) cards))
;; A pile's codes filed in piles under its bottom card's code, or taken out from there.
(define (home-piles-add! piles codes)
  (if (pair? codes)
      (let ((at (code-order (last codes))))
        (vector-set! piles at (insert-codes codes (vector-ref piles at))))))
(define (home-piles-remove! piles codes)
  (if (pair? codes)
      (let ((at (code-order (last codes))))
        (vector-set! piles at (remove-codes codes (vector-ref piles at))))))
(define (insert-codes codes entry)
  (if (or (null? entry) (codes<? codes (car entry))) (cons codes entry) (cons (car entry) (insert-codes codes (cdr entry)))))
(define (remove-codes codes entry)
  (if (equal? codes (car entry)) (cdr entry) (cons (car entry) (remove-codes codes (cdr entry)))))
;; Codes are numbers, or cards where no classes are named (two piles share an entry then only with
;; two decks).
(define (codes<? a b)
  (cond ((null? a) (pair? b))
        ((null? b) #f)
        (else (let ((x (code-order (car a))) (y (code-order (car b))))
                (or (< x y) (and (= x y) (codes<? (cdr a) (cdr b))))))))
(define (code-order code) (if (pair? code) (card-order code) code))
;; The flags by card-order of the cards the foundations take at pos.
(define (home-wanted-flags wanted)
  (let ((flags (make-vector 60 #f)))
    (for-each (lambda (card) (vector-set! flags (card-order card) #t)) wanted)
    flags))

;; A way from pos, as its moves, to a position where a card can go home (a move home itself where one
;; can go now); when no card can reach home and the search saw every position, a way to the most empty
;; piles reached, if more than now; else 'lost ('passed with avoid: it proves nothing then); or, when
;; budget positions were expanded first, the
;; search itself, which home-search-go-on carries further.  Best first by the moves made plus the
;; fewest cards lying on a card a foundation takes now (never more than the moves still needed while
;; one card moves at a time; a run moved at once can bring a position more promising than the one
;; looked at, which is then looked at next); positions of equal promise go deepest first, the moves at
;; pos in the order given; with avoid, never through a position passed through (home-visited).  The
;; search is a vector (queue seen wanted f best empty nodes start spent avoid flags):
;; the queue of nodes by promise, the fewest moves each key was reached in, the cards the foundations
;; take, the promise looked at now, the node with the most empty piles so far (or #f), the empty piles
;; at pos, the keys of the positions queued with as many empty piles as pos, pos, the positions expanded so far, whether it avoids the positions
;; passed through, and the wanted cards' flags for the key.  A node is a vector (position
;; moves-made way key depths least empty codes): the way its moves last first, depths a vector by slot
;; of the cards lying on the source's top-most wanted card (#f where it holds none), least the fewest
;; of them, codes its tableau piles' codes (home-slot-codes).
(define (home-search pos first-moves budget . avoid)
  (let* ((wanted (home-search-wanted pos))
         (depths (list->vector (map (lambda (id) (and (memv id PACKER-SOURCES) (wanted-depth pos id wanted)))
                                    (iota (vector-length pos)))))
         (h (least-depth depths)))
    (cond ((not h) 'lost)
          ((= h 0) (list (find (lambda (move) (to-foundation? pos move)) first-moves)))
          (else
           (let* ((flags (home-wanted-flags wanted))
                  (codes (home-slot-codes pos flags))
                  (key (home-search-key-of pos codes flags))
                  (empty (count-empty pos PACKER-SOURCES -1 -1))
                  (root (vector pos 0 '() key depths h empty codes))
                  (search (vector (make-vector 160 '()) (make-hash-table) wanted 0 #f empty (list key) pos 0
                                  (pair? avoid) flags 0)))
             (hash-set! (vector-ref search 1) key 0)
             (for-each (lambda (move) (home-search-push! search root move)) (reverse first-moves))
             (home-search-go-on search budget))))))
;; The cards the foundations take next.
(define (home-search-wanted pos)
  (append-map (lambda (id)
                (filter (lambda (card) (any (lambda (f) (packer-accepts? pos id (list card) f)) PACKER-FOUNDATIONS))
                        (vector-ref pos id)))
              PACKER-SOURCES))
;; How many cards lie on the source's top-most wanted card, #f when it holds none.
(define (wanted-depth pos id wanted)
  (let ((cards (vector-ref pos id)))
    (fold (lambda (card best)
            (let ((tail (member card cards)))
              (if tail
                  (let ((d (- (length cards) (length tail)))) (if (and best (< best d)) best d))
                  best)))
          #f wanted)))
(define (least-depth depths)
  (let ((known (filter number? (vector->list depths))))
    (and (pair? known) (apply min known))))
;; Queues the position after move from the node's position unless it was reached as soon before.
(define (home-search-push! search node move)
  (let* ((pos (vector-ref node 0))
         (child (position-after pos move))
         (flags (vector-ref search 10))
         (codes (home-slot-codes-after (vector-ref node 7) pos move child flags))
         (key (home-search-key-after (vector-ref node 3) (vector-ref node 7) pos move codes child flags))
         (g (+ (vector-ref node 1) 1))
         (old (hash-ref (vector-ref search 1) key #f)))
    (if (not (or (and old (<= old g)) (and (vector-ref search 9) (hash-ref home-visited child #f))))
        (let ((depths (list->vector (vector->list (vector-ref node 4))))
              (empty (+ (vector-ref node 6)
                        (if (null? (vector-ref child (car move))) 1 0)
                        (if (null? (vector-ref pos (caddr move))) -1 0)))
              (queue (vector-ref search 0)))
          (hash-set! (vector-ref search 1) key g)
          (vector-set! depths (car move) (flagged-depth (vector-ref child (car move)) flags))
          (vector-set! depths (caddr move) (flagged-depth (vector-ref child (caddr move)) flags))
          (let ((h (least-depth depths)))
            (if h
                (let ((next (vector child g (cons move (vector-ref node 2)) key depths h empty codes))
                      (f (max (vector-ref search 3) (min (- (vector-length queue) 1) (+ g h))))
                      (best (vector-ref search 4)))
                  (if (> empty (if best (vector-ref best 6) (vector-ref search 5))) (vector-set! search 4 next))
                  (if (= empty (vector-ref search 5)) (vector-set! search 6 (cons key (vector-ref search 6))))
                  (vector-set! queue f (cons next (vector-ref queue f))))))))))
;; wanted-depth read off the flags of the cards the foundations take, by card-order.
(define (flagged-depth cards flags)
  (let loop ((cards cards) (depth 0))
    (cond ((null? cards) #f)
          ((vector-ref flags (card-order (car cards))) depth)
          (else (loop (cdr cards) (+ depth 1))))))
(define (home-search-go-on search budget)
  (let ((queue (vector-ref search 0)) (f (vector-ref search 3)))
    (cond ((= f (vector-length queue))
           (let ((best (vector-ref search 4)))
             (cond (best (home-way-of search best))
                   ((vector-ref search 9) 'passed)
                   (else (home-lost-set! search) 'lost))))
          ((null? (vector-ref queue f))
           (vector-set! search 3 (+ f 1))
           (home-search-go-on search budget))
          ((or (<= budget 0) (<= home-left 0)) search)
          (else
           (let* ((node (car (vector-ref queue f)))
                  (pos (vector-ref node 0)) (g (vector-ref node 1)))
             (vector-set! queue f (cdr (vector-ref queue f)))
             (cond ((< (hash-ref (vector-ref search 1) (vector-ref node 3) g) g)
                    (home-search-go-on search budget))
                   ((= (vector-ref node 5) 0) (home-way-of search node))
                   (else
                    (vector-set! search 8 (+ (vector-ref search 8) 1))
                    (set! home-left (- home-left 1))
                    (for-each (lambda (move) (if (not (to-foundation? pos move)) (home-search-push! search node move)))
                              (reverse (home-search-moves pos)))
                    (home-search-go-on search (- budget 1)))))))))

;;; What the searches found, by position: the rest of a way through it, 'lost, or a search left
;;; unsure.  It follows from the position alone, so it lives outside undo and serves game-over and the
;;; hint after it alike; each deal starts afresh (home-search-forget!).  A search that proves pos lost
;;; proves it for every position it saw with as many empty piles (the positions reachable from them
;;; are among those it saw): their keys go to home-lost.
(define home-answers (make-hash-table))
(define home-lost (make-hash-table))
(define (home-answer-set! pos answer) (hash-set! home-answers pos answer))
;; A way is kept at every position along it, a run that passes through an empty slot straight onto
;; another going there at once.
(define (home-way-set! pos moves)
  (if (pair? moves)
      (let ((moves (home-shortcut pos moves)))
        (home-answer-set! pos moves)
        (home-way-set! (position-after pos (car moves)) (cdr moves)))))
(define (home-shortcut pos moves)
  (let ((move (car moves)))
    (if (and (pair? (cdr moves)) (pile-empty? pos (caddr move))
             (let ((next (cadr moves)))
               (and (= (car next) (caddr move)) (= (cadr next) (cadr move)) (not (= (caddr next) (car move))))))
        (cons (list (car move) (cadr move) (caddr (cadr moves))) (cddr moves))
        moves)))
(define (home-lost-set! search)
  (for-each (lambda (key) (hash-set! home-lost key #t)) (vector-ref search 6)))
(define (home-lost? pos) (hash-ref home-lost (home-key pos) #f))
(define (home-key pos)
  (home-search-key pos (and home-card-class (home-wanted-flags (home-search-wanted pos)))))

;; The answer at pos.  Where the last search left unsure saw pos or the hints moved there from it,
;; it goes on budget positions more, until it has looked at home-open-limit positions, as many as it
;; may hold; else a search from pos.
(define home-open-search #f)
(define home-open-limit 20000)
(define (home-answer pos budget)
  (let ((known (if (home-lost? pos) 'lost (hash-ref home-answers pos #f)))
        (open home-open-search))
    (cond ((or (pair? known) (eq? known 'lost)) known)
          ((null? (home-search-moves pos)) 'lost)
          ((and open (not (eq? open home-proving)) (equal? pos home-walk-next) (equal? home-walk-at (vector-ref open 7))
                (not (equal? pos home-walk-at)))
           (home-reroot! open home-walk-named pos)
           (home-go-on! open pos budget))
          ((and open (or (equal? pos home-walk-next) (open-search-saw? pos)) (< (vector-ref open 8) home-open-limit))
           (home-go-on! open pos budget))
          (else (home-settle! pos (home-search pos (packer-hint-order pos (home-search-moves pos)) budget))))))
;; Keeps what a search from pos answered.  A search still unsure after home-far positions takes the
;; way to the most empty piles it saw, if more than at pos (progress too); else it stays open, for
;; running out of positions proves nothing.
(define home-far 4000)
(define (home-settle! pos answer)
  (let ((answer (if (and (vector? answer) (>= (vector-ref answer 8) home-far) (vector-ref answer 4))
                    (home-way-of answer (vector-ref answer 4))
                    answer)))
    (set! home-open-search (and (vector? answer) answer))
    (cond ((pair? answer) (home-way-set! pos answer))
          ((eq? answer 'lost) (home-answer-set! pos answer)))
    answer))
;; The open search carried further, for pos among the positions it saw: its answer where pos is its
;; start, or while it stays unsure; where it proved its start lost, pos is lost if it has as many empty
;; piles; the rest of its way where that passes through pos (the walk below follows its most promising
;; line); else a search from pos for a way that does not pass through where hint play has been, which
;; later calls carry on in turn, or where there is none, a search through them, which may prove pos lost.
(define (home-go-on! open pos budget)
  (let* ((start (vector-ref open 7))
         (answer (home-settle! start (home-search-go-on open budget))))
    (cond ((or (vector? answer) (and (equal? pos start) (not (eq? answer 'passed)))) answer)
          ((pair? (hash-ref home-answers pos #f)) (hash-ref home-answers pos #f))
          ((home-lost? pos) 'lost)
          (else (let* ((moves (packer-hint-order pos (home-search-moves pos)))
                       (passing (if (eq? answer 'passed) answer (home-settle! pos (home-search pos moves budget #t)))))
                  (if (eq? passing 'passed) (home-prove! pos moves budget) passing))))))
;; A search from pos that the walk does not move on, so that it may prove pos lost (or the one begun
;; there carried further): it follows one that found no way but through the positions passed through.
(define home-proving #f)
(define (home-prove! pos moves budget)
  (let* ((open home-open-search)
         (answer (home-settle! pos (if (and open (eq? open home-proving) (equal? pos (vector-ref open 7)))
                                       (home-search-go-on open budget)
                                       (home-search pos moves budget)))))
    (set! home-proving home-open-search)
    answer))

;;; The positions passed through, outside undo: every position a hint was asked at in this deal.  No
;;; hint names a move back to one, so following the hints never brings a position back.
(define home-visited (make-hash-table))
(define (home-visit! pos) (hash-set! home-visited pos #t))
(define (fresh-move? pos move) (not (hash-ref home-visited (position-after pos move) #f)))
(define (fresh-or-false pos move) (and move (fresh-move? pos move) move))

;; Forgets what the searches found and the positions passed through: a new deal.  Called in new-game.
(define (home-search-forget!)
  (set! home-answers (make-hash-table))
  (set! home-lost (make-hash-table))
  (set! home-open-search #f)
  (set! home-visited (make-hash-table))
  (set! home-at #f))
;; packer-layout! for a packer whose hints and game-over are the search's.
(define (home-packer-layout! foundations tableau cells)
  (packer-layout! foundations tableau cells)
  (set! home-search-moves packer-moves)
  (home-search-forget!))

;; The legal moves the search plays at a position, (from count to) in the order packer-moves gives
;; them.  A game that reads them off a position more cheaply than its rules can be asked of every run
;; and slot names its own reading after home-search-rules!; the search asks at every position.
(define home-search-moves packer-moves)
(define (home-search-moves! moves) (set! home-search-moves moves))

;; The move itself, or where it puts cards into an empty pile that a card of another pile would take
;; at once, the move onto that card instead (unless it leads back): hints never detour through an
;; empty pile.
(define (direct-move pos move)
  (let ((to (and (memv (caddr move) PACKER-TABLEAU) (pile-empty? pos (caddr move))
                 (find (lambda (id)
                         (let ((direct (list (car move) (cadr move) id)))
                           (and (not (= id (car move))) (not (pile-empty? pos id))
                                (legal-move? pos direct) (fresh-move? pos direct))))
                       PACKER-TABLEAU))))
    (if to (list (car move) (cadr move) to) move)))

;; The next move of a way kept through pos, unless it leads back; #f for none.
(define (kept-way-move pos)
  (let ((known (hash-ref home-answers pos #f)))
    (and (pair? known) (fresh-or-false pos (car known)))))

;; The next move at pos by the search, never one back to a position passed through: of the way found;
;; where that way leads back, or every move that fills no empty pile does, the first of a way a search
;; from pos finds through none of them; while the search stays unsure, a move of the walk below (one
;; that fills an empty pile where every other leads back).  #f only where pos is proved lost; where
;; every move leads back and a search cannot prove that, the first move, for the game goes on.
(define home-unsure #f)   ; whether the last answer was the open search's guess
(define (home-search-move pos budget)
  (home-move-for pos (home-answer pos budget) (packer-hint-order pos (home-search-moves pos)) budget))
(define (home-move-for pos answer moves budget)
  (let ((fresh (filter (lambda (move) (and (fresh-move? pos move) (not (fills-empty? pos move)))) moves)))
    (set! home-unsure #f)
    (cond ((and (pair? answer) (fresh-move? pos (car answer))) (car answer))
          ((eq? answer 'lost) (find (lambda (move) (progress-move? pos move)) fresh))
          ((or (pair? answer) (null? fresh)) (home-detour-move pos moves fresh budget))
          (else (home-walk-move pos fresh (vector? answer))))))
(define (home-detour-move pos moves fresh budget)
  (let ((way (home-search pos moves (min home-detour-budget (* 2 (max budget home-search-budget))) #t))
        (unvisited (filter (lambda (move) (fresh-move? pos move)) moves)))
    (cond ((pair? way) (home-way-set! pos way) (car way))
          ((pair? fresh) (home-walk-move pos fresh #t))
          ((pair? unvisited) (home-walk-move pos unvisited #t))
          ((eq? (home-prove! pos moves (if (> budget home-search-budget) home-detour-budget (* 3 home-search-budget))) 'lost)
           #f)
          (else (car moves)))))
;; The walk while the search is unsure: a move that empties a pile; else, where the open search began
;; at pos, the next move of its most promising line (the search then moves on with the walk,
;; home-reroot!), which fills an empty pile only where at most home-fill-near cards lie on a card the
;; foundations take at that line's end; else among the moves to positions the open search saw (so
;; that it goes on there) one that adds a card in sequence, else one onto a card; else the first.  The
;; other moves offered fill no empty pile, lest hint play lose the room it has, unless every move does.
;; Where any can, the walk takes a move after which some move leads to a position not passed through:
;; stepping where every move leads back would leave the hints nothing but a way back.
(define home-fill-near 2)
(define home-walk-next #f)    ; where the move named while unsure leads
(define home-walk-at #f)      ; where the walk named a move last, and the move
(define home-walk-named #f)
(define (home-walk-move pos fresh unsure)
  (let* ((open home-open-search)
         (seen (filter (lambda (move) (open-search-saw? (position-after pos move))) fresh))
         (next (let ((line (and open (equal? pos (vector-ref open 7)) (frontier-move open))))
                 (and line (or (<= (cdr line) home-fill-near) (not (fills-empty? pos (car line))))
                      (fresh-or-false pos (direct-move pos (car line))))))
         (progress? (lambda (move) (progress-move? pos move)))
         (tidying? (lambda (move) (tidying-move? pos move)))
         (onto? (lambda (move) (onto-card? pos move)))
         (move (or (live-find pos progress? fresh)
                   (and next (live-move? pos next) next)
                   (live-find pos tidying? seen)
                   (live-find pos onto? seen)
                   (live-find pos (lambda (move) #t) fresh)
                   (find progress? fresh)
                   next
                   (find tidying? seen)
                   (find onto? seen)
                   (car fresh))))
    (set! home-unsure unsure)
    (set! home-walk-at pos)
    (set! home-walk-named move)
    (set! home-walk-next (position-after pos move))
    move))
;; The first of moves that passes test and after which some move leads to a position not passed
;; through, or #f.
(define (live-find pos test moves) (find (lambda (move) (and (test move) (live-move? pos move))) moves))
(define (live-move? pos move)
  (let ((child (position-after pos move)))
    (any (lambda (next) (fresh-move? child next)) (home-search-moves child))))
;; The next move on the way to the most promising node the search holds, with the fewest cards lying
;; on a card the foundations take there, looking at home-frontier-scan nodes at most; #f for none.
(define home-frontier-scan 200)
(define (frontier-move search)
  (let ((queue (vector-ref search 0)) (made (vector-ref search 11)))
    (let scan ((f (vector-ref search 3))
               (nodes (if (< (vector-ref search 3) (vector-length queue)) (vector-ref queue (vector-ref search 3)) '()))
               (left home-frontier-scan))
      (cond ((or (<= left 0) (>= f (vector-length queue))) #f)
            ((null? nodes) (scan (+ f 1) (if (< (+ f 1) (vector-length queue)) (vector-ref queue (+ f 1)) '()) left))
            ((> (length (vector-ref (car nodes) 2)) made) (cons (home-way-step (vector-ref (car nodes) 2) made) (vector-ref (car nodes) 5)))
            (else (scan f (cdr nodes) (- left 1)))))))
;; The move of a node's way (last first) after the first made.
(define (home-way-step way made) (list-ref way (- (length way) made 1)))

;; The open search moved on with the walk: from child, the position after move from its start, it
;; keeps what it queued beyond that move and forgets the rest, so it finds a way from where the walk
;; is without starting over.  Having forgotten positions, it can no longer prove anything lost.
(define (home-reroot! search move child)
  (let ((queue (vector-ref search 0)) (seen (make-hash-table)) (made (vector-ref search 11)))
    (define (beyond? node)
      (let ((way (vector-ref node 2))) (and (> (length way) made) (equal? (home-way-step way made) move))))
    (do ((f (vector-ref search 3) (+ f 1))) ((= f (vector-length queue)))
      (vector-set! queue f (filter beyond? (vector-ref queue f)))
      (for-each (lambda (node) (hash-set! seen (vector-ref node 3) (vector-ref node 1))) (vector-ref queue f)))
    (hash-set! seen (home-search-key child (vector-ref search 10)) (+ made 1))
    (vector-set! search 1 seen)
    (if (and (vector-ref search 4) (not (beyond? (vector-ref search 4)))) (vector-set! search 4 #f))
    (vector-set! search 5 (count-empty child PACKER-SOURCES -1 -1))
    (vector-set! search 6 '())
    (vector-set! search 7 child)
    (vector-set! search 9 #t)
    (vector-set! search 11 (+ made 1))))
;; A way the search found, from its start.
(define (home-way-of search node) (list-tail (reverse (vector-ref node 2)) (vector-ref search 11)))
(define (fills-empty? pos move)
  (and (pile-empty? pos (caddr move)) (< (cadr move) (length (vector-ref pos (car move))))))
(define (open-search-saw? pos)
  (and home-open-search (hash-ref (vector-ref home-open-search 1) (home-search-key pos (vector-ref home-open-search 10)) #f)))

;; Game-over and the hint after it share one analysis of a position: game-over's looks game-over's
;; budget far (on the walk not at all: the walk goes on anyway), and the hint looks further where that
;; left the search unsure.
(define home-at #f)      ; the position analysed last
(define home-named #f)   ; the move the search named there, or #f
(define (home-move-at pos)
  (set! home-left home-move-cap)
  (home-named-at pos))
(define (home-named-at pos)
  (if (not (and home-at (equal? pos home-at)))
      (begin (set! home-named (home-search-move pos (if (equal? pos home-walk-next) 0 home-search-budget)))
             (set! home-at pos)))
  home-named)
(define (home-hint-move-at pos)
  (home-visit! pos)
  (set! home-left home-hint-cap)
  (let ((move (home-named-at pos)))
    (if home-unsure
        (let ((further (home-search-move pos (if (equal? pos home-walk-next) home-walk-budget home-hint-budget))))
          (if further (set! home-named further))))
    home-named))

;; Goes on while a card can go home, a move lays one bare or a pile can be dug down to one (without
;; coming back to a position passed through); else while the search names a move.
(define (home-search-game-over)
  (and (not (packer-won?))
       (let* ((pos (board-position))
              (moves (home-search-moves pos)))
         (or (any (lambda (move) (to-foundation? pos move)) moves)
             (any (lambda (move) (and (uncovers-next-home? pos move) (fresh-move? pos move))) moves)
             (fresh-or-false pos (find-digging-move pos moves))
             (home-move-at pos)))))

;; The hint of a packer that keeps the packers' own hint where it sees progress: a move digging out a
;; card the foundations take, the first of a short way to progress, or a tidying move, unless it leads
;; back; else the rest of a way kept, else the search's move.  On the search's walk the packers' hint
;; is not asked again: it saw nothing where the walk began.
(define (home-packer-hint)
  (let* ((pos (board-position))
         (move (or (begin (home-visit! pos)
                          (and (not (home-lost? pos)) (not (equal? pos home-walk-next))
                               (fresh-or-false pos (packer-progress-move pos))))
                   (kept-way-move pos)
                   (home-hint-move-at pos))))
    (if move (hint-for-move move) (hint-no-moves))))
(define (packer-progress-move pos)
  (let* ((ordered (packer-hint-order pos (home-search-moves pos)))
         (found (or (find-digging-move pos ordered) (packer-look-ahead pos ordered))))
    (if (pair? found) found (find (lambda (move) (tidying-move? pos move)) ordered))))

(define (home-search-hint)
  (let ((move (home-hint-move-at (board-position))))
    (if move (hint-for-move move) (hint-no-moves))))

;;; ------------------------------------------------------------------------------------------------
;;; Two-deck builders that play the waste card before tidying the tableau.

;; Their hint order: a top card of the waste or of piles home; (between), when given, a move the game
;; puts next; the waste card onto piles; then builder-move's tidying moves of piles.
(define (waste-first-move waste foundations piles pickable? accept? link? safe? . between)
  (or (first-home-move (cons waste piles) foundations accept?)
      (and (pair? between) ((car between)))
      (find-move (list waste) piles pickable? accept?)
      (builder-move (list waste) foundations piles pickable? accept? link? safe?)))

;;; ------------------------------------------------------------------------------------------------
;;; Builders whose ways to progress run long (runs moving freely between many piles, cells to park
;;; cards in): searched a little at a time.  A search from a position afresh at every move costs more
;;; than a move may take, so game-over and the hint share one breadth-first search, kept open by its
;;; start and carried further by each call within a budget of positions.  Progress is a move that
;;; (progress? pos move) says makes it, or more empty spaces than at the start, by any way.  A way found
;;; is kept at every position along it, so the hints follow it without searching again; a search that
;;; saw every position it can reach without progress proves lost each of them with as many empty spaces
;;; as its start (what they reach, it saw).  All of it follows from the position, so it lives outside
;;; undo; the key of a position is its cards with the game's saved globals.

;; The moves at a position (builder-moves over sources and targets), for open-way.
(define (builder-moves-at sources targets pickable? accept?)
  (lambda (at) (with-position at (lambda () (builder-moves sources targets pickable? accept?)))))

;; progress? for open-way: a card home, or a face-down card left on top.
(define (home-or-turn-move? foundations)
  (lambda (pos move)
    (or (memv (caddr move) foundations)
        (let ((below (list-tail-ref (vector-ref pos (car move)) (cadr move))))
          (and below (not (is-visible? below)))))))

;; -> #t while the game goes on from the board: a way or a search still unsure within budget; #f when
;; no progress is left.
(define (open-way-goes-on? moves-at progress? spaces budget)
  (not (eq? (open-way-answer moves-at progress? spaces budget #f) 'lost)))

;; -> the first move of a way to progress from the board; while the search is unsure after budget
;; more positions, a move onto a card to a position the hints were not asked at, one later in a fixed
;; order first (the search goes on from there); where there is none, the search goes on twice as far
;; before the hint names a move onto a card.  #f when no progress is left.  Where this search proves
;; that only now, after game-over let the game go on, a move onto a card: it leaves as many empty
;; spaces, so game-over then ends the game.
(define (open-way-move moves-at progress? spaces budget . settling)
  (let* ((pos (board-position))
         (key (open-way-key pos))
         (lost-before (eq? (hash-ref OPEN-WAYS key #f) 'lost))
         (answer (open-way-answer moves-at progress? spaces budget #t))
         (moves (filter (lambda (move) (onto-card? pos move)) (moves-at pos))))
    (open-way-visit! key)
    (cond ((pair? answer) (car answer))
          ((eq? answer 'lost) (and (not lost-before) (pair? moves) (car moves)))
          (else (let ((fresh (filter (lambda (move) (open-way-fresh? pos move)) moves)))
                  (cond ((find-climbing-move pos fresh))
                        ((pair? fresh) (car fresh))
                        ((and (null? settling) (pair? moves)) (open-way-move moves-at progress? spaces (* 2 budget) #t))
                        (else (and (pair? moves) (car moves)))))))))

;; The positions the hints were asked at, outside undo.
(define OPEN-WAY-VISITED (make-hash-table))
(define OPEN-WAY-VISITS 0)
(define (open-way-visit! key)
  (if (> OPEN-WAY-VISITS 4000)
      (begin (set! OPEN-WAY-VISITED (make-hash-table)) (set! OPEN-WAY-VISITS 0)))
  (set! OPEN-WAY-VISITS (+ OPEN-WAY-VISITS 1))
  (hash-set! OPEN-WAY-VISITED key #t))
(define (open-way-fresh? pos move)
  (not (hash-ref OPEN-WAY-VISITED (open-way-key (position-after pos move)) #f)))

;; A search still unsure after this many positions gives up: where so many lead nowhere, the game ends
;; as lost, lest play wander on through them.
(define open-way-give-up 2500)

(define OPEN-WAYS (make-hash-table))   ; key -> the rest of a way, or 'lost
(define OPEN-WAYS-COUNT 0)
(define OPEN-WAY-SEARCH #f)            ; the search left unsure, or #f
(define (open-way-key pos) (cons pos (save-variables variable-list)))
(define (open-way-keep! key answer)
  (if (> OPEN-WAYS-COUNT 4000)
      (begin (set! OPEN-WAYS (make-hash-table)) (set! OPEN-WAYS-COUNT 0)))
  (set! OPEN-WAYS-COUNT (+ OPEN-WAYS-COUNT 1))
  (hash-set! OPEN-WAYS key answer))

;; The answer at the board: a way (its moves), 'lost or 'unsure.  Where the open search saw the board's
;; position it goes on, else a search starts there.  A way to more empty spaces found while a move
;; that is progress may lie further is taken only where settle? (the hint) asks for a way now.
(define (open-way-answer moves-at progress? spaces budget settle?)
  (let* ((pos (board-position))
         (key (open-way-key pos))
         (known (hash-ref OPEN-WAYS key #f)))
    (cond (known known)
          ((and OPEN-WAY-SEARCH (hash-ref (vector-ref OPEN-WAY-SEARCH 3) key #f))
           (let* ((start (vector-ref OPEN-WAY-SEARCH 0))
                  (answer (open-way-go-on! OPEN-WAY-SEARCH budget settle?)))
             (cond ((equal? key start) answer)
                   ((eq? answer 'unsure) 'unsure)
                   ((hash-ref OPEN-WAYS key #f))
                   (else (open-way-go-on! (open-way-start pos key moves-at progress? spaces) budget settle?)))))
          (else (open-way-go-on! (open-way-start pos key moves-at progress? spaces) budget settle?)))))

;; A search is a vector: 0 the start's key, 1 the nodes of this level still to expand, 2 those of the
;; next (last first), 3 the keys seen, 4 the nodes seen with as many empty spaces as the start,
;; 5 moves-at, 6 progress?, 7 spaces, 8 the empty spaces at the start, 9 the first node reached with
;; more, or #f, 10 the positions granted so far.  A node is (position way key), its way the moves from
;; the start, last first.
(define (open-way-start pos key moves-at progress? spaces)
  (let ((seen (make-hash-table)) (root (list pos '() key)))
    (hash-set! seen key #t)
    (set! OPEN-WAY-SEARCH
          (vector key (list root) '() seen (list root) moves-at progress? spaces (count-empty pos spaces -1 -1) #f 0))
    OPEN-WAY-SEARCH))

(define (open-way-go-on! search budget settle?)
  (let ((answer (open-way-expand! search (min budget (- open-way-give-up (vector-ref search 10))))))
    (vector-set! search 10 (+ (vector-ref search 10) budget))
    (if (and (eq? answer 'unsure) (>= (vector-ref search 10) open-way-give-up)) (set! answer 'lost))
    (cond ((pair? answer) (open-way-found! search answer))
          ((eq? answer 'lost)
           (if (vector-ref search 9)
               (open-way-found! search (vector-ref search 9))
               (begin (for-each (lambda (node) (open-way-keep! (caddr node) 'lost)) (vector-ref search 4))
                      (set! OPEN-WAY-SEARCH #f)
                      'lost)))
          ((and settle? (vector-ref search 9)) (open-way-found! search (vector-ref search 9)))
          (else 'unsure))))
;; The way of a node, kept at every position along it from the start -> the way.
(define (open-way-found! search node)
  (set! OPEN-WAY-SEARCH #f)
  (let ((way (reverse (cadr node))) (saved (cdr (vector-ref search 0))))
    (let keep ((pos (car (vector-ref search 0))) (moves way))
      (if (pair? moves)
          (begin (open-way-keep! (cons pos saved) moves)
                 (keep (position-after pos (car moves)) (cdr moves)))))
    way))

;; Expands up to budget nodes -> a node whose last move is progress, 'lost when none is left, or
;; 'unsure.
(define (open-way-expand! search budget)
  (cond ((pair? (vector-ref search 1))
         (if (<= budget 0)
             'unsure
             (let ((node (car (vector-ref search 1))))
               (vector-set! search 1 (cdr (vector-ref search 1)))
               (or (open-way-children! search node ((vector-ref search 5) (car node)))
                   (open-way-expand! search (- budget 1))))))
        ((pair? (vector-ref search 2))
         (vector-set! search 1 (reverse (vector-ref search 2)))
         (vector-set! search 2 '())
         (open-way-expand! search budget))
        (else 'lost)))
(define (open-way-children! search node moves)
  (and (pair? moves)
       (let* ((pos (car node)) (move (car moves)) (way (cons move (cadr node))))
         (if ((vector-ref search 6) pos move)
             (list #f way)
             (let* ((child (position-after pos move))
                    (key (cons child (cdr (vector-ref search 0)))))
               (if (not (hash-ref (vector-ref search 3) key #f))
                   (let ((next (list child way key))
                         (empty (count-empty child (vector-ref search 7) -1 -1)))
                     (hash-set! (vector-ref search 3) key #t)
                     (vector-set! search 2 (cons next (vector-ref search 2)))
                     (cond ((= empty (vector-ref search 8))
                            (vector-set! search 4 (cons next (vector-ref search 4))))
                           ((and (> empty (vector-ref search 8)) (not (vector-ref search 9)))
                            (vector-set! search 9 next)))))
               (open-way-children! search node (cdr moves)))))))

;;; ------------------------------------------------------------------------------------------------
;;; A builder's hint never parks cards in an empty pile on their way to a card: the move classes find
;;; a run worth moving (it turns a card, empties a pile, ...) but may pass over a target card that is
;;; ready to leave; moved into an empty pile, the run would go on to that card with the next hint.

;; The move, or where it puts a run into an empty pile that a foundation or another pile's top card
;; takes at once (accept?), the move there instead.
(define (builder-direct-move move foundations piles accept?)
  (if (and move (memv (caddr move) piles) (empty-slot? (caddr move)))
      (let* ((from (car move))
             (cards (list-head (get-cards from) (cadr move)))
             (to (find (lambda (id) (and (not (= id from)) (not (empty-slot? id)) (accept? from cards id)))
                       (append foundations piles))))
        (if to (list from (cadr move) to) move))
      move))

;;; ------------------------------------------------------------------------------------------------
;;; builder-way for a game whose cards come into play from extras (a reserve, a trunk, the waste), none
;;; of which takes a card back, and from its piles: any card home or a run onto a pile; a stock card
;;; that fits, as (stock-useful? slots) says, counts as progress.
(define (extras-builder-way extras piles foundations pickable? accept? stock-useful?)
  (builder-way (append extras piles) (append foundations piles) foundations piles extras
               pickable? accept? stock-useful?))
