;;; King Albert: nine piles of one to nine cards built down in alternating colours, the other seven
;;; cards face up in a reserve that is never refilled, and four foundations built up in suit from the
;;; ace.  A run moves at once only where it could go card by card through the empty piles.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played,
;;; keeping an empty pile where it can; before it fills one on a guess, a deeper search may prove the
;;; deal lost, and the game ends there.

(define foundations '(0 1 2 3))
(define reserve '(4 5 6 7 8 9 10))
(define tableau '(11 12 13 14 15 16 17 18 19))

(define (new-game)
  (initialize-playing-area)
  (set! foundations (add-piles! 4 'foundation 0 0 'stacked))
  (set! reserve (add-piles! 7 'reserve 4 0 'stacked))
  (set! tableau (add-piles! 9 'tableau 1 1.25 'down))
  (packer-layout! foundations tableau reserve)
  (deal-round-robin! (deal-staircase! (shuffle (make-deck)) tableau 1) reserve)
  (packer-update-score!)
  (list 11 4.65))

;; One card face up to the first pile, two to the next and so on -> the rest of the deck.
(define (deal-staircase! deck piles n)
  (if (null? piles)
      deck
      (deal-staircase! (deal-from-deck! (car piles) deck n #t) (cdr piles) (+ n 1))))

(define (pickable? pos slot cards)
  (cond ((memv slot reserve) #t)
        ((memv slot tableau)
         (and (run-ok? cards down-alt-color?) (run-fits? pos cards '() tableau slot -1)))
        (else #f)))

;; The reserve takes nothing back: its slots are never refilled.
(define (accepts? pos start cards end)
  (cond ((memv end foundations) (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((memv end tableau)
         (and (pile-takes? pos end (last cards) #f down-alt-color?)
              (run-fits? pos cards '() tableau start end)))
        (else #f)))

;; Hints: a move home, a reserve card into play, a move that empties a pile, other builds.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (memv (car move) reserve))
                     (lambda (move) (empties-pile? pos move)))))

;; An empty foundation takes any ace, an empty pile any run that fits with the other empty piles.
(packer-empties-alike!)
(packer-piles-alike!)
;; Its positions cost little to search, and a deal lost in a few hundred positions is proved so.
(set! packer-proof-budget 300)
(register-packer new-game pickable? accepts? down-alt-color? ranks-beside hint-order)
