;;; Gold Mine: Klondike with the whole deck in the stock and the piles empty at the start, three cards a
;;; turn, a single pass and any card or run into an empty pile.

(primitive-load-path "klondike")

(set! empty-pile-accepts-king-only? #f)
(define (deal-tableau deck piles n) deck)
(fix-stock-rules! 3)

;; Game-over and the hints search ways home through cards taken back from the foundations too.
(set! way-takes-back? #t)

;; Cards home first, then the waste card, then runs joined.
(set! hint-steps
      (list (lambda () (home-moves)) (lambda () (waste-plays)) (lambda () (emptying-moves))
            (lambda () (turning-moves))))

(register-klondike)
