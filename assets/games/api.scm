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
  (cond ((null? targets) #f)
        ((and (not (= (car targets) from)) (accept? from run (car targets))) (list from n (car targets)))
        (else (find-move-to from run n (cdr targets) accept?))))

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
