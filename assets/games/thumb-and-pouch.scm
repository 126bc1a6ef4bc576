;;; Thumb and Pouch: Klondike built down in any other suit, any card or run into an empty pile, one card
;;; a turn and a single pass.

(primitive-load-path "klondike")

(set! empty-pile-accepts-king-only? #f)
(define (tableau-link? below above) (down-other-suit? below above))
(define (cards-per-turn) 1)
(define (passes-allowed) 1)

;; The stock rules are fixed: klondike's options are not offered.
(define get-options no-options)
(define apply-options ignore-options)

(register-klondike)
