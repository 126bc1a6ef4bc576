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
(define board-size '(10 9))
(define (pile-size i) (if (< i 4) 6 5))   ; cards dealt to pile i (from 0), only the top one face up

;; A variant's shape in one call: decks, piles, where the rows start and the board size.
(define (set-spider-shape! decks piles first-foundation-x first-pile-x size)
  (set! deck-count decks)
  (set! pile-count piles)
  (set! foundation-x first-foundation-x)
  (set! tableau-x first-pile-x)
  (set! board-size size))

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
  board-size)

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
    (if (and (>= (length cards) 13)
             (= (get-value (car cards)) ace)
             (>= (run-length cards down-same-suit?) 13))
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

;;; The end of the game.

(define (won?) (= (cards-in foundations) (* 52 deck-count)))
(define (winning-game) (won?))

;; #f when won, or when the stock cannot deal and no move does more than shift a run between two cards
;; it already follows equally well.  While the stock holds cards and the piles could all be filled
;; again, play goes on.
(define (game-over)
  (and (not (won?))
       (or (dealable)
           (and (not (empty-slot? stock)) (>= (cards-in tableau) pile-count))
           (find-move tableau tableau constructive? not-to-gap-when-whole?))))

(define (card-below slot cards) (get-nth-card slot (length cards)))

;; The whole movable run of a pile (or the part above a face-down card): taking it off shows a card
;; that was not reachable before.  A whole pile counts only when it does not go to an empty pile.
(define (constructive? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards)))
         (or (not below)
             (not (is-visible? below))
             (not (down-same-suit? below (last cards)))))))

(define (not-to-gap-when-whole? start cards end)
  (and (droppable start cards end)
       (or (card-below start cards) (not (empty-slot? end)))))

;;; Hints, in this order: a build in suit that turns a card up; a build in suit for a run that lies off
;;; suit; any build that turns a card up; with the stock used up, a pile emptied onto a card of its suit;
;;; the deal; a card into an empty pile so the stock can deal again.  Each of these adds a card turned
;;; up, a link in suit or an empty pile, so following the hints never goes round in a circle.

(define (hint)
  (let ((move (or (find-move tableau tableau turns-card? suited-drop?)
                  (find-move tableau tableau off-suit-run? suited-drop?)
                  (find-move tableau (occupied tableau) turns-card? droppable)
                  (and (empty-slot? stock) (find-move tableau tableau whole-pile? suited-drop?)))))
    (cond (move (hint-for-move move))
          ((dealable) (hint-deal (G_ "Deal a new row of cards.")))
          ((gap-filler) (hint-for-move (gap-filler)))
          (else (hint-no-moves)))))

(define (occupied ids) (remove-if empty-slot? ids))

(define (turns-card? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards))) (and below (not (is-visible? below))))))

(define (off-suit-run? slot cards)
  (and (button-pressed slot cards)
       (let ((below (card-below slot cards)))
         (and below (is-visible? below) (not (down-same-suit? below (last cards)))))))

(define (whole-pile? slot cards)
  (and (button-pressed slot cards) (not (card-below slot cards))))

(define (suited-drop? start cards end)
  (let ((top (get-top-card end)))
    (and top (droppable start cards end) (same-suit? top (last cards)))))

;; One card into a gap before the deal, taken from a pile of several.
(define (gap-filler)
  (and (not (empty-slot? stock))
       (find-move tableau (empty-slots tableau) splits-pile? droppable)))

(define (splits-pile? slot cards)
  (and (null? (cdr cards)) (button-pressed slot cards) (card-below slot cards)))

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

(define (timeout) #f)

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
    'timeout timeout
    'droppable droppable
    'dealable dealable
    'get-options (if with-options? get-options no-options)
    'apply-options (if with-options? apply-options ignore-options)))

(register-spider #t)
