(define x 1)
(car x)
