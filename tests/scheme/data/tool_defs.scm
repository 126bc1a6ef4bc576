; Definitions for the brask-scheme command test.
(define (square x) (* x x))
(define greeting "hi")
