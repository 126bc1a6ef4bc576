;;; Isabel: thirteen piles of four, only the top card face up.  Two top cards of the same rank go to
;;; the discard pile together, and the cards below them turn face up.

(define piles '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! piles (append (add-piles! 7 'tableau 0 0 'down) (add-piles! 6 'tableau 0 2.25 'down)))
  (set! discard (add-pile! 'foundation 6 2.25 'stacked))
  (deal-piles (shuffle (make-deck)) piles)
  (list 7 3.85))

(define (deal-piles deck ids)
  (if (pair? ids)
      (let ((rest (deal-from-deck! (car ids) deck 4 #f)))
        (flip-top-card! (car ids))
        (deal-piles rest (cdr ids)))))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards piles))

(define (droppable start cards end)
  (pair-source-drop? start cards end piles same-rank?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-pair! discard (car cards) end)
              (flip-top-card! start)
              (flip-top-card! end)
              #t)))

(define (won?) (= (slot-length discard) 52))

(define (game-over)
  (and (not (won?)) (card-pair? (top-cards piles) same-rank? #f)))

(define (winning-game) (won?))

;; The pair from the tallest piles: the game is usually lost when the last two cards of a rank end up
;; in one pile, which even pile heights make less likely.
(define (hint) (pair-hint piles same-rank? tallest-pair))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
