;;; Bear River: one card starts the first foundation and fixes the base rank; the rest lie face up in
;;; three rows of six short piles, the last pile of each row a hole.  Foundations build up in suit
;;; round the corner; piles build up or down in suit round the corner, one top card at a time, and
;;; never hold more than three cards.  An empty pile stays empty, but an empty hole takes any card.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played.

(define foundations '(0 1 2 3))
(define piles '())
(define holes '())

(define (new-game)
  (initialize-playing-area)
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! piles (add-fanned-rows! '(0 1.8 3.6 5.4 7.2 9.0) '(1.2 2.4 3.6)))
  (set! holes (map (lambda (i) (list-ref piles i)) '(5 11 17)))
  (packer-layout! foundations piles '())
  (let ((deck (shuffle (make-deck))))
    (add-card! (car foundations) (make-visible (car deck)))
    (deal-rows! (cdr deck) piles))
  (packer-update-score!)
  (list 11 4.6))

;; Each row in turn: three cards to each of its five piles, two to its hole.
(define (deal-rows! deck ids)
  (if (pair? ids)
      (deal-rows! (deal-from-deck! (list-ref ids 5) (deal-piles! (list-head ids 5) deck 3 #t) 2 #t)
                  (list-tail ids 6))))

(define (pickable? pos slot cards)
  (and (memv slot piles) (null? (cdr cards))))

(define (accepts? pos start cards end)
  (and (null? (cdr cards))
       (cond ((memv end foundations)
              (pile-takes? pos end (car cards) (foundation-base pos foundations) up-same-suit-wrap?))
             ((memv end piles)
              (and (< (length (pile-cards pos end)) 3)
                   (if (pile-empty? pos end)
                       (memv end holes)
                       (up-or-down-in-suit-wrap? (pile-top pos end) (car cards)))))
             (else #f))))

;; Hints: a move home (always safe: the only cards that build on a card are its neighbours in suit,
;; and the lower one goes home before it or is the last card of its suit), a move that empties a
;; pile or a hole, one that lays bare a card the foundations take next.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (empties-pile? pos move))
                     (lambda (move) (uncovers-next-home? pos move)))))

(register-packer new-game pickable? accepts? up-or-down-in-suit-wrap? ranks-beside-wrap hint-order)
;; Short piles keep the look ahead cheap: it searches on for a card home past a way to more room.
(set! packer-levels-after #f)
