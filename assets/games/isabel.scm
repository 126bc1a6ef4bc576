;;; Isabel: thirteen piles of four, only the top card face up.  Two top cards of the same rank go to
;;; the discard pile together, and the cards below them turn face up.

(define piles '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! piles (append (add-piles! 7 'tableau 0 0 'down) (add-piles! 6 'tableau 0 2.25 'down)))
  (set! discard (add-pile! 'foundation 6 2.25 'stacked))
  (deal-piles (shuffle (make-deck)) piles)
  ;; The hint takes the pair from the tallest piles: the game is usually lost when the last two cards
  ;; of a rank end up in one pile, which even pile heights make less likely.
  (setup-pair-game! piles discard same-rank? tallest-pair turn-both! 52)
  (list 7 3.85))

(define (deal-piles deck ids)
  (if (pair? ids)
      (let ((rest (deal-from-deck! (car ids) deck 4 #f)))
        (flip-top-card! (car ids))
        (deal-piles rest (cdr ids)))))

;; The cards a pair leaves on top turn face up.
(define (turn-both! start end)
  (flip-top-card! start)
  (flip-top-card! end))

(register-pair-game new-game)
