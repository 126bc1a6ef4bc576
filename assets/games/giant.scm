;;; Giant: two decks, eight piles of one card built down in alternating colours, a stock that deals a
;;; card face up onto every pile whenever you like, and foundations whose top card may come back.

(define stock 0)
(define foundations '(1 2 3 4 5 6 7 8))
(define tableau '(9 10 11 12 13 14 15 16))

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 8 'foundation 1 0 'stacked))
  (set! tableau (add-piles! 8 'tableau 1 1.25 'down))
  (endgame-forget!)
  (let ((rest (deal-row! (shuffle (make-decks 2)) tableau 8)))
    (deal-from-deck! stock rest (length rest) #f))
  (list 9 4.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (cond ((foundation? slot) (null? (cdr cards)))
        ((tableau? slot) (run-ok? cards down-alt-color?))
        (else #f)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end)
              (and (not (foundation? start)) (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (or (not top) (down-alt-color? top (last cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (deal-from-stock! stock tableau)))
(define (do-deal-next-cards) (deal-from-stock! stock tableau))
(define (dealable) (not (empty-slot? stock)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 104))
(define (winning-game) (won?))

;;; Hints.  Every card is face up, so progress is a card home or a pile emptied, and on the way runs
;;; joined into longer ones.  A pile's longest run never follows the card under it, so moving it onto
;;; a card it follows joins two runs; a card is wanted when such a run, lying on a card, from another
;;; pile fits on it, or on a foundation card that could come back onto it.  (A whole pile does not
;;; count: it may be a run just moved off that card into an empty pile.)
;;; The order: a card home that no run wants; a whole pile onto a card; a run joined onto a card; a
;;; run into an empty pile that bares a card to go home or a wanted one, or part of a run onto a card
;;; or into an empty pile that bares a card to go home, at once or after that card moves on too; a
;;; foundation card back onto a pile where it is wanted; the deal; with the stock out, a way through
;;; cards taken back (the endgame, below).  A card brought back is wanted, so it stays until the run
;;; covers it.

(define (top-run cards) (list-head cards (run-length cards down-alt-color?)))

;; The bottom card of each pile's longest run that lies on a card, as (pile . card): read once per
;; hint, asked for every card the hint weighs.
(define (loose-bottoms)
  (fold (lambda (pile found)
          (let* ((cards (get-cards pile)) (run (top-run cards)))
            (if (and (pair? run) (< (length run) (length cards))) (cons (cons pile (last run)) found) found)))
        '() tableau))

(define (wanted? card pile bottoms)
  (or (run-wanted? card pile bottoms)
      (find (lambda (f)
              (let ((top (get-top-card f))) (and top (down-alt-color? card top) (run-wanted? top pile bottoms))))
            foundations)))
(define (run-wanted? card pile bottoms)
  (find (lambda (bottom) (and (not (= (car bottom) pile)) (down-alt-color? card (cdr bottom)))) bottoms))

(define (home-move bottoms)
  (find-move tableau foundations
             (lambda (slot cards) (and (null? (cdr cards)) (not (wanted? (car cards) slot bottoms))))
             droppable))

;; A pile's longest run onto another pile's top card, the run being the whole pile or not.
(define (run-onto-card whole?)
  (find-move tableau (occupied-slots tableau)
             (lambda (slot cards)
               (let ((all (get-cards slot)))
                 (and (= (length cards) (run-length all down-alt-color?))
                      (eq? whole? (= (length cards) (length all))))))
             droppable))

;; The piles with cards, then the first empty pile: one stands for all.
(define (pile-targets)
  (let ((gaps (empty-slots tableau)))
    (append (occupied-slots tableau) (if (pair? gaps) (list (car gaps)) '()))))

(define (gap-move bottoms)
  (let ((gaps (empty-slots tableau)))
    (and (pair? gaps)
         (find-move tableau (list (car gaps))
                    (lambda (slot cards)
                      (let ((all (get-cards slot)))
                        (and (= (length cards) (run-length all down-alt-color?))
                             (bares-progress? slot all (length cards) 1 #t bottoms))))
                    droppable))))

(define (split-move bottoms)
  (find-move tableau (pile-targets)
             (lambda (slot cards)
               (let ((all (get-cards slot)) (n (length cards)))
                 (and (run-ok? cards down-alt-color?)
                      (> (length all) n)
                      (down-alt-color? (list-ref all n) (last cards))
                      (bares-progress? slot all n 1 #f bottoms))))
             droppable))

;; Whether taking the top n cards off a pile bares a card that goes home next (one no run wants), or
;; a wanted one when that counts, or one that could go onto another pile's top card and bare such a
;; card in turn (depth times over).  A split never counts a wanted card: the twin of its run's card
;; could come back onto it.
(define (bares-progress? slot all n depth wanted-counts? bottoms)
  (and (> (length all) n)
       (let* ((under (list-ref all n))
              (home (find-foundation-for foundations under)))
         (or (if wanted-counts?
                 (or home (wanted? under slot bottoms))
                 (and home (not (wanted? under slot bottoms))))
             (and (> depth 0)
                  (find (lambda (other)
                          (and (not (= other slot))
                               (let ((top (get-top-card other))) (and top (down-alt-color? top under)))))
                        tableau)
                  (bares-progress? slot all (+ n 1) (- depth 1) wanted-counts? bottoms))))))

(define (return-move bottoms)
  (find-move foundations (occupied-slots tableau)
             (lambda (slot cards) (null? (cdr cards)))
             (lambda (from cards to)
               (and (droppable from cards to) (wanted? (car cards) to bottoms)))))

(define (next-move)
  (let ((bottoms (loose-bottoms)))
    (first-move (list (lambda () (home-move bottoms))
                      (lambda () (run-onto-card #t))
                      (lambda () (run-onto-card #f))
                      (lambda () (gap-move bottoms))
                      (lambda () (split-move bottoms))
                      (lambda () (return-move bottoms))))))

;;; The endgame.  Once the stock is out, cards taken back from the foundations can give a run a card
;;; to join, and the card it lay on may go home then, with more after it: the finders above see one
;;; card back where a run wants it, not a card that must come back first to make room for it, nor the
;;; cards that go home after.  Where they find nothing, a way is sought of at most two cards back (each
;;; onto a pile's top card), a run joined onto the last of them, every card that can go home, and if
;;; that is not enough one run moved on (the joined run into the pile it emptied, say) and the cards
;;; home again; else a way that digs into one pile with the empty ones; else a longer way of cards
;;; taken back, each making room or a place for the next, and more moves after (below).  A way is kept
;;; where it ends with more cards home than now, or as many and more empty piles; failing that, a pile
;;; emptied by cards taken back is progress too, and the game goes on to dig with it.  No way passes
;;; through a position a hint was asked at, so following them never goes round.  Where none is found
;;; the game ends; the longer way's search stopped by its bound has proved nothing, so the game goes on
;;; and the search with it.  A breadth-first search over every move, bounded as a move's cost must be,
;;; sees far fewer positions than a lost endgame reaches.

(define endgame-ways #f)    ; position -> the next move of a way found, a table made at the first
(define endgame-visited #f) ; positions a hint was asked at, likewise: most moves need neither

(define (endgame-forget!)
  (set! endgame-ways #f)
  (set! endgame-visited #f)
  (chain-close!))
(define (visited? pos) (and endgame-visited (hash-ref endgame-visited pos #f)))
(define (visit! pos)
  (if (not endgame-visited) (set! endgame-visited (make-hash-table)))
  (hash-set! endgame-visited pos #t))
(define (way-at pos) (and endgame-ways (hash-ref endgame-ways pos #f)))

(define (pos-measure pos)
  (cons (fold (lambda (f n) (+ n (length (vector-ref pos f)))) 0 foundations)
        (fold (lambda (t n) (if (null? (vector-ref pos t)) (+ n 1) n)) 0 tableau)))
(define (measure-above? m base)
  (or (> (car m) (car base)) (and (= (car m) (car base)) (> (cdr m) (cdr base)))))

;; The piles of ids whose top card takes card.
(define (piles-taking pos card ids)
  (filter (lambda (t) (let ((top (pile-top pos t))) (and top (down-alt-color? top card)))) ids))

;; The way from pos as its moves, or #f.  Looked for only where a card two deep at most on a foundation
;; would take a run that can join: the question a move asks.
(define (pullback-way pos)
  (and (any (lambda (f)
              (let ((cards (vector-ref pos f)))
                (and (pair? cards)
                     (or (joinable? pos (car cards)) (and (pair? (cdr cards)) (joinable? pos (cadr cards)))))))
            foundations)
       (pullback-search pos)))
(define (joinable? pos card)
  (any (lambda (t)
         (let* ((cards (vector-ref pos t)) (n (run-length cards down-alt-color?)))
           (and (> n 0) (down-alt-color? card (list-ref cards (- n 1))))))
       tableau))
(define (pullback-search pos)
  (let ((base (pos-measure pos)))
    (let try ((at pos) (way '()) (left 2))
      (or (and (pair? way) (any (lambda (move) (way-onward (position-after at move) (cons move way) base 1))
                                (joins-onto at (caddr (car way)))))
          (and (> left 0)
               (any (lambda (move)
                      (let ((next (position-after at move)))
                        (and (not (visited? next)) (try next (cons move way) (- left 1)))))
                    (append-map (lambda (f)
                                  (let ((top (pile-top at f)))
                                    (if top (map (lambda (t) (list f 1 t)) (piles-taking at top tableau)) '())))
                                foundations)))))))
;; Each pile's top run that lies on a card, or is the whole pile, moved onto pile to.
(define (joins-onto pos to)
  (append-map (lambda (t)
                (let* ((cards (vector-ref pos t)) (n (run-length cards down-alt-color?)))
                  (if (and (> n 0) (not (= t to)) (pair? (piles-taking pos (list-ref cards (- n 1)) (list to))))
                      (list (list t n to))
                      '())))
              tableau))
;; Every card that can go home sent there, one after another; then, short of base, one run moved
;; (onto a card, or part of a pile into an empty one) and the same again, extra times at most: the
;; way (in order) when it ends above base, else #f.  A joined run often covers the card the
;; foundations want next, or empties a pile the run on that card can move into.
(define (way-onward pos way base extra)
  (and (not (visited? pos))
       (let ((move (top-home-move pos)))
         (cond (move (way-onward (position-after pos move) (cons move way) base extra))
               ((measure-above? (pos-measure pos) base) (reverse way))
               ((> extra 0)
                (any (lambda (move) (way-onward (position-after pos move) (cons move way) base (- extra 1)))
                     (run-moves pos)))
               (else #f)))))
(define (top-home-move pos)
  (any (lambda (t)
         (let ((top (pile-top pos t)))
           (and top (let ((f (find (lambda (f) (pos-foundation-takes? pos f top)) foundations)))
                      (and f (list t 1 f))))))
       tableau))
;; The moves of pile-moves from every pile, whole piles included.
(define (run-moves pos) (append-map (lambda (t) (pile-moves pos t #t)) tableau))
;; Every part of the pile's top run, the whole pile only where whole? says so, onto another pile's top
;; card that takes it, or into the first empty pile when cards stay under it.
(define (pile-moves pos pile whole?)
  (let* ((cards (vector-ref pos pile))
         (n (run-length cards down-alt-color?))
         (gap (find (lambda (t) (pile-empty? pos t)) tableau)))
    (append-map (lambda (k)
                  (map (lambda (to) (list pile k to))
                       (append (filter (lambda (to) (not (= to pile)))
                                       (piles-taking pos (list-ref cards (- k 1)) tableau))
                               (if (and gap (< k (length cards))) (list gap) '()))))
                (iota (if (or whole? (< n (length cards))) n (max 0 (- n 1))) 1))))
(define (pos-foundation-takes? pos f card)
  (let ((top (pile-top pos f))) (if top (up-same-suit? top card) (= (get-value card) ace))))

;; The way from pos that digs into one pile, its top run or part of it moved off three times at most
;; (onto a card, or into the first empty pile), until what goes home then ends above base; or #f.  The
;; finders see one card moved to bare a card for home, not a pile dug through with the empty piles.
(define (dig-way pos)
  (let ((base (pos-measure pos)))
    (any (lambda (pile) (dig pos pile 3 '() base)) tableau)))
(define (dig at pile left way base)
  (or (and (pair? way) (way-onward at way base 0))
      (and (> left 0)
           (any (lambda (move)
                  (let ((next (position-after at move)))
                    (and (not (visited? next)) (dig next pile (- left 1) (cons move way) base))))
                (pile-moves at pile #f)))))

;; The search that takes cards back from the foundations to make a card a pile's top run can join: the
;; card and the cards covering it taken back, five moves at most, each onto a pile's top card (a card
;; taken back before included).  The run joined, every card that can go home is sent there and, short
;; of base, four moves at most are made that each empty a pile onto a card or bare a card that goes home
;; or that a whole pile joins.  Where the search ends with no such way above base, the first way seen
;; that empties the run's pile is taken: an empty pile is progress, though it costs the cards taken
;; back, and digging with it may bring more home than they were.
;; The search is depth first over an agenda of the work left, so that it can stop after the positions a
;; call may make and go on at a later call.  Stopped so, it has proved nothing and the game goes on: the
;; search stays open where the board stands, and the hint names the next move of the way it was on.  A
;; call where the board stands one such move on goes on with the work below that move only, the rest
;; dropped.  So each move made while the search is open goes one move down a way under search, and
;; within as many moves as a way is long a way is found or the ways below are done; the finders and
;; the shorter searches take over then, and the game ends where they find nothing either.
(define chain-budget 2000)   ; positions made per call; a test lowers it to stop the search early
(define chain-positions 0)   ; positions made in this call so far
(define chain-agenda '())    ; the work left, next first: (way . thunk), the moves made to it last first
(define chain-found #f)      ; the way found, in order
(define chain-emptying #f)   ; the first way seen that empties a pile, in order
(define chain-root #f)       ; the position the open search started from, or #f
(define chain-at #f)         ; the position the board stands at in it
(define chain-taken '())     ; the moves made from chain-root to chain-at, in order
(define chain-base #f)       ; the measure of chain-root

(define (chain-close!)
  (set! chain-root #f)
  (set! chain-agenda '()))

;; The next move from pos by a new search, or #f.
(define (chain-move pos)
  (set! chain-root pos)
  (set! chain-at pos)
  (set! chain-taken '())
  (set! chain-base (pos-measure pos))
  (set! chain-found #f)
  (set! chain-emptying #f)
  (set! chain-agenda '())
  (chain-try! '() (map (lambda (pile) (lambda () (pile-chain-way pos pile))) tableau))
  (chain-answer pos))

;; Where a search is open, its next move from pos: pos being where it stands or one move on along a way
;; under search, the search goes on there (search?) or not (a hint: game-over searched there already).
;; #f, the search closed, where the board stands elsewhere or the search ends with no way.
(define (chain-continue pos search?)
  (and chain-root
       (if (or (equal? pos chain-at) (chain-descend! pos))
           (if search? (chain-answer pos) (chain-next pos))
           (begin (chain-close!) #f))))

;; Goes on with the search to its end or the end of this call's positions: the next move of the way
;; found or the emptying way, kept; else, the search still open, the next move of the way it follows.
(define (chain-answer pos)
  (let ((end (chain-run!)))
    (cond ((eq? end 'found) (chain-take! chain-found pos))
          ((eq? end 'open) (chain-next pos))
          ((chain-emptying-here) (chain-take! chain-emptying pos))
          (else (chain-close!) #f))))
(define (chain-take! way pos)
  (let ((root chain-root))
    (chain-close!)
    (endgame-keep-way! root way)
    (let ((move (way-at pos))) (and move (endgame-fresh? pos move) move))))
;; The emptying way when it goes through where the board stands and on.
(define (chain-emptying-here)
  (let ((depth (length chain-taken)))
    (and chain-emptying (> (length chain-emptying) depth)
         (equal? (list-head chain-emptying depth) chain-taken))))

;; The move the way of an agenda item makes from chain-at, or #f where it has made none yet.
(define (item-move item)
  (let ((n (length (car item))) (depth (length chain-taken)))
    (and (> n depth) (list-ref (car item) (- n depth 1)))))
;; The first such move that brings no position back.
(define (chain-next pos)
  (any (lambda (item) (let ((move (item-move item))) (and move (endgame-fresh? pos move) move))) chain-agenda))
;; Whether pos lies one move on from chain-at along a way under search; if so the search moves there,
;; keeping the work below that move.
(define (chain-descend! pos)
  (let ((move (any (lambda (item)
                     (let ((move (item-move item))) (and move (equal? (position-after chain-at move) pos) move)))
                   chain-agenda)))
    (and move
         (begin (set! chain-agenda (filter (lambda (item) (equal? (item-move item) move)) chain-agenda))
                (set! chain-taken (append chain-taken (list move)))
                (set! chain-at pos)
                #t))))

(define (chain-try! way thunks)
  (set! chain-agenda (append (map (lambda (thunk) (cons way thunk)) thunks) chain-agenda)))
;; Runs the agenda until a way is found ('found), no work is left ('done) or this call's positions are
;; spent ('open), the next work then lying below chain-at so that a hint can name its move.
(define (chain-run!)
  (let ((depth (length chain-taken)))
    (let run ()
      (cond (chain-found 'found)
            ((null? chain-agenda) 'done)
            ((and (>= chain-positions chain-budget) (> (length (caar chain-agenda)) depth)) 'open)
            (else (let ((thunk (cdar chain-agenda)))
                    (set! chain-agenda (cdr chain-agenda))
                    (thunk)
                    (run)))))))

(define (pile-chain-way pos pile)
  (let* ((cards (vector-ref pos pile)) (n (run-length cards down-alt-color?)))
    (if (> n 0)
        (land pos (list-ref cards (- n 1)) pile 5 '() '()
              (lambda (at way left to)
                (let ((move (list pile n to)))
                  (if (and (pair? way) (opening? at move))
                      (let ((next (chain-step at move)) (way (cons move way)))
                        (if (and (not chain-emptying) (pile-empty? next pile) (not (visited? next)))
                            (set! chain-emptying (reverse way)))
                        (finish next way 4)))))))))
(define (chain-step pos move)
  (set! chain-positions (+ chain-positions 1))
  (position-after pos move))
;; A pile other than keep (the run's own) whose top card takes card, made where none does by taking
;; cards back from foundations not in avoid; k is called with the position, the way (last move first),
;; the moves left and the pile.  Positions passed through are left out.
(define (land pos card keep left way avoid k)
  (chain-try! way
              (append (map (lambda (t) (lambda () (k pos way left t)))
                           (filter (lambda (t) (not (= t keep))) (piles-taking pos card tableau)))
                      (map (lambda (f) (lambda () (lift pos f card keep left way avoid k)))
                           (filter (lambda (f) (not (memv f avoid))) foundations)))))
;; The card of foundation f that takes card moved onto a pile, the cards on it moved off first.
(define (lift pos f card keep left way avoid k)
  (let ((i (list-index (lambda (x) (down-alt-color? x card)) (vector-ref pos f))))
    (if (and i (<= (+ i 1) left))
        (let uncover ((at pos) (i i) (way way) (left left))
          (put at f keep left way (cons f avoid)
               (if (= i 0)
                   k
                   (lambda (at way left to) (uncover at (- i 1) way left))))))))
(define (put pos f keep left way avoid k)
  (if (> left 0)
      (land pos (pile-top pos f) keep (- left 1) way avoid
            (lambda (at way left to)
              (let* ((move (list f 1 to)) (next (chain-step at move)))
                (if (not (visited? next)) (k next (cons move way) left to)))))))
;; Every card that can go home sent there; then, short of the base, an opening move and the same again,
;; extra times at most: the way found (in order) when it ends above the base.
(define (finish pos way extra)
  (if (not (visited? pos))
      (let ((move (top-home-move pos)))
        (cond (move (finish (chain-step pos move) (cons move way) extra))
              ((measure-above? (pos-measure pos) chain-base) (set! chain-found (reverse way)))
              ((> extra 0)
               (chain-try! way (map (lambda (move) (lambda () (finish (chain-step pos move) (cons move way) (- extra 1))))
                                    (filter (lambda (move) (opening? pos move)) (run-moves pos)))))))))
;; Whether a move empties a pile onto a card, or bares a card that goes home or that a whole pile
;; joins.
(define (opening? pos move)
  (let ((rest (list-tail (vector-ref pos (car move)) (cadr move))))
    (if (null? rest)
        (pair? (vector-ref pos (caddr move)))
        (or (any (lambda (f) (pos-foundation-takes? pos f (car rest))) foundations)
            (any (lambda (t)
                   (let ((cards (vector-ref pos t)))
                     (and (not (= t (car move))) (pair? cards)
                          (= (run-length cards down-alt-color?) (length cards))
                          (down-alt-color? (car rest) (last cards)))))
                 tableau)))))

;; Keeps a way found, every position along it with its next move.
(define (endgame-keep-way! pos way)
  (if (pair? way)
      (begin (if (not endgame-ways) (set! endgame-ways (make-hash-table)))
             (hash-set! endgame-ways pos (car way))
             (endgame-keep-way! (position-after pos (car way)) (cdr way)))))
(define (endgame-fresh? pos move) (not (and endgame-visited (visited? (position-after pos move)))))

(define (game-over)
  (set! chain-positions 0)
  (and (not (won?))
       (or (not (empty-slot? stock))
           (if (or endgame-ways endgame-visited chain-root)
               (endgame-next (board-position) #t)
               (or (next-move) (way-move (board-position)))))))

(define (hint)
  (set! chain-positions 0)
  (placed-deal-hint (if (empty-slot? stock)
                        (let ((pos (board-position))) (visit! pos) (endgame-next pos #f))
                        (next-move))
                    (lambda () (not (empty-slot? stock)))
                    (G_ "Deal a card onto every pile.")))

;; Once the stock is out: the next move of a way kept, else of the search through cards taken back
;; where it is open, else the hints' next move, else the first move of a new way through cards taken
;; back; none of them back to a position passed through.  Game-over asks the hints' next move first
;; while no way is kept, no search is open and no hint was asked: the usual case, and cheap.
(define (endgame-next pos search?)
  (or (let ((way (way-at pos))) (and way (endgame-fresh? pos way) way))
      (chain-continue pos search?)
      (fresh-next-move pos)
      (way-move pos)))
(define (way-move pos)
  (let ((way (or (pullback-way pos) (dig-way pos))))
    (if way
        (begin (endgame-keep-way! pos way) (car way))
        (chain-move pos))))
(define (fresh-next-move pos)
  (let ((move (next-move))) (and move (endgame-fresh? pos move) move)))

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
