;;; Thumb and Pouch: Klondike built down in any other suit, any card or run into an empty pile, one card
;;; a turn and a single pass.

(primitive-load-path "klondike")

(set! empty-pile-accepts-king-only? #f)
(define (tableau-link? below above) (down-other-suit? below above))
(fix-stock-rules! 1)

;; Game-over and the hints search ways home through cards taken back from the foundations too.
(set! way-takes-back? #t)

;; Cards home first, then moves that turn a card, then the waste card.
(set! hint-steps
      (list (lambda () (home-moves)) (lambda () (turning-moves)) (lambda () (waste-plays))
            (lambda () (emptying-moves))))

(register-klondike)
