;;; Gold Mine: Klondike with the whole deck in the stock and the piles empty at the start, three cards a
;;; turn, a single pass and any card or run into an empty pile.

(primitive-load-path "klondike")

(set! empty-pile-accepts-king-only? #f)
(define (deal-tableau deck piles n) deck)
(define (cards-per-turn) 3)
(define (passes-allowed) 1)

;; The stock rules are fixed: klondike's options are not offered.
(define get-options no-options)
(define apply-options ignore-options)

(register-klondike)
