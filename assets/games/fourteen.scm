;;; Fourteen Out: twelve face-up piles.  Two top cards whose ranks total fourteen go to the discard pile
;;; together; nothing is built and emptied piles stay empty.

(define piles '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! piles (append (add-piles! 6 'tableau 0 0 'down) (add-piles! 6 'tableau 0 2.5 'down)))
  (set! discard (add-pile! 'foundation 6.5 0 'stacked))
  (deal-piles (shuffle (make-deck)) piles '(5 5 5 5 4 4 4 4 4 4 4 4))
  (list 7.5 4.3))

(define (deal-piles deck ids sizes)
  (if (pair? ids)
      (deal-piles (deal-from-deck! (car ids) deck (car sizes) #t) (cdr ids) (cdr sizes))))

(define (pairs? a b) (ranks-total? 14 a b))

(define (button-pressed slot cards)
  (pair-source-pressed? slot cards piles))

(define (droppable start cards end)
  (pair-source-drop? start cards end piles pairs?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (discard-pair! discard (car cards) end) #t)))

(define (won?) (= (slot-length discard) 52))

(define (game-over)
  (and (not (won?)) (card-pair? (top-cards piles) pairs? #f)))

(define (winning-game) (won?))

(define (hint) (pair-hint piles pairs? uncovering-pair))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
