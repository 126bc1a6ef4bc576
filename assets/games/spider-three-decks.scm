;;; Spider (Three Decks): Spider with three decks on twelve piles of six cards, always four suits.

(primitive-load-path "spider")

(set-spider-shape! 3 12 1 0.5 13)
(define (pile-size i) 6)

(register-spider #f)
