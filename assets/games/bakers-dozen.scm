;;; Baker's Dozen: thirteen piles of four cards, all face up, every king moved to the bottom of its
;;; pile.  Piles build down regardless of suit, one card at a time, and a pile once empty stays empty;
;;; the four foundations build up in suit from the ace.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played.

(define foundations '(0 1 2 3))
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! foundations (add-piles! 4 'foundation 9 0 'stacked))
  (set! tableau (add-piles! 13 'tableau 0 1 'down))
  (packer-layout! foundations tableau '())
  (deal-piles! tableau (shuffle (make-deck)) 4 #t)
  (for-each kings-to-bottom! tableau)
  (packer-update-score!)
  (list 13 3.8))

(define (pickable? pos slot cards)
  (and (memv slot tableau) (null? (cdr cards))))

(define (accepts? pos start cards end)
  (and (null? (cdr cards))
       (cond ((memv end foundations) (pile-takes? pos end (car cards) ace up-same-suit?))
             ((memv end tableau) (and (not (pile-empty? pos end)) (pile-takes? pos end (car cards) #f down-any-suit?)))
             (else #f))))

;; The moves at pos, read straight off the piles in the order the packers' reading of the rules
;; gives them (the look ahead asks at every position it expands): each pile's top card home, onto
;; every pile whose top card is one rank higher, and an ace onto the first empty foundation.
(define (read-moves pos)
  (let ((tops (tops-by-rank pos (reverse tableau) (make-vector 15 '())))
        (homes (foundation-nexts pos foundations))
        (home-empty (find (lambda (f) (null? (vector-ref pos f))) foundations)))
    (append-map (lambda (from)
                  (let ((cards (vector-ref pos from)))
                    (if (pair? cards) (card-moves from (car cards) tops homes home-empty) '())))
                tableau)))
(define (card-moves from card tops homes home-empty)
  (append (card-home-moves from card homes)
          (map (lambda (to) (list from 1 to)) (delete from (vector-ref tops (+ (get-value card) 1))))
          (if (and home-empty (= (get-value card) ace)) (list (list from 1 home-empty)) '())))

;; How many cards of the suit are home.
(define (suit-home pos suit)
  (let ((f (find (lambda (f) (let ((top (pile-top pos f))) (and top (= (get-suit top) suit)))) foundations)))
    (if f (length (pile-cards pos f)) 0)))

;; A card the foundations will soon need: within two ranks of its suit's next card home.
(define (needed-soon? pos card)
  (<= (get-value card) (+ (suit-home pos (get-suit card)) 2)))

;; Hints: a safe move home, a move that empties a pile, any move home, a move that lays bare the next
;; card a foundation takes; moves that bury a card needed soon come last.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (safe-home-move? pos move down-any-suit?))
                     (lambda (move) (empties-pile? pos move))
                     (lambda (move) (to-foundation? pos move))
                     (lambda (move) (uncovers-next-home? pos move))
                     (lambda (move) (not (any (lambda (card) (needed-soon? pos card))
                                              (pile-cards pos (caddr move))))))))

;; Every pile follows the same rules: the searches take piles that trade places for one position.
(packer-piles-alike!)
(packer-moves! read-moves)
(register-packer new-game pickable? accepts? down-any-suit? ranks-beside hint-order)
