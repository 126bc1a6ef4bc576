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
;;; foundation card back onto a pile where it is wanted; the deal.  A card brought back is wanted, so
;;; it stays until the run covers it.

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

(define (game-over)
  (and (not (won?)) (or (not (empty-slot? stock)) (next-move))))

(define (hint)
  (placed-deal-hint (next-move) (lambda () (not (empty-slot? stock))) (G_ "Deal a card onto every pile.")))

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
