;;; Spiderette: Spider with one deck on seven piles dealt one to seven cards.

(primitive-load-path "spider")

(set-spider-shape! 1 7 3 0 7)
(define (pile-size i) (+ i 1))

(register-spider #t)
