;;; Will o' the Wisp: Spider with one deck on seven piles of three cards, always four suits.

(primitive-load-path "spider")

(set-spider-shape! 1 7 3 0 7)
(define (pile-size i) 3)

(register-spider #f)
