;;; Elevator: a pyramid of 28 cards, face down but for its bottom row, cleared onto a discard pile one
;;; rank up or down (a king and an ace are neighbours); a card turns face up once nothing lies on it.

(define (new-game) (new-pyramid-discard-game #f))

(define (do-deal-next-cards) (discard-deal!))

(register-discard-game new-game)
