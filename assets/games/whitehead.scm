;;; Whitehead: Klondike dealt face up, built down in the same colour with runs of one suit moving as
;;; one, any card or run into an empty pile, one card a turn and a single pass.

(primitive-load-path "klondike")

(set! tableau-face-up? #t)
(set! empty-pile-accepts-king-only? #f)
(define (tableau-link? below above) (and (one-lower? below above) (same-color? below above)))
(define (run-link? below above) (down-same-suit? below above))
(fix-stock-rules! 1)
(set! way-takes-back? #t)
(set! builder-next-move next-move)   ; a move the hints go on with while unsure is not one they undo next

;; Cards home first, then builds in suit, then the waste card, then piles emptied.
(set! hint-steps
      (list (lambda () (home-moves)) (lambda () (suited-builds)) (lambda () (waste-plays))
            (lambda () (emptying-moves)) (lambda () (turning-moves))))

(register-klondike)
