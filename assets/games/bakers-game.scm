;;; Baker's Game: FreeCell with the piles built down in suit.

(primitive-load-path "freecell")

(define (tableau-link? below above) (down-same-suit? below above))

;; Every foundation move is safe: the only card that could build on it is the next lower one of its suit,
;; which is home already.
(define (safe-to-send-home? card) #t)

(register-freecell)
;; Runs in suit leave fewer ways to search than FreeCell's: a shorter look ahead finds them.
(set! packer-budget 80)
;; Its walks need every position the analysis has: with fewer, hint play loses deals it wins.
(set! packer-walk-allowance #f)
;; Its walks keep out of pockets without the proofs.
(set! packer-pocket-budget #f)
