;;; Escalator: elevator with the whole pyramid face up from the start, so every chain can be planned.

(define (new-game) (new-pyramid-discard-game #t))

(define (do-deal-next-cards) (discard-deal!))

(register-discard-game new-game)
