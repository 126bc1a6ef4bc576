;;; Jamestown: nine cells dealt from the stock; two cards of the same rank go to the discard pile
;;; together, and the stock refills their cells at once.

(define stock 0)
(define cells '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! cells (add-grid! 'tableau 1 0 3 3 1))
  (set! discard (add-pile! 'foundation 4.5 0 'stacked))
  (deal-cells-from-stock! stock cells)
  ;; The hint takes any pair: with three of a rank showing it does not matter which two go.
  (setup-pair-game! cells discard same-rank? first-pair refill! 52)
  (list 5.5 3))

;; The stock refills the cells a pair leaves empty.
(define (refill! start end) (deal-cards-face-up! stock (empty-slots cells)))

(register-pair-game new-game)
