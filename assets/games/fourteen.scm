;;; Fourteen Out: twelve face-up piles.  Two top cards whose ranks total fourteen go to the discard pile
;;; together; nothing is built and emptied piles stay empty.

(define piles '())
(define discard 0)

(define (new-game)
  (initialize-playing-area)
  (set! piles (append (add-piles! 6 'tableau 0 0 'down) (add-piles! 6 'tableau 0 2.5 'down)))
  (set! discard (add-pile! 'foundation 6.5 0 'stacked))
  (deal-piles (shuffle (make-deck)) piles '(5 5 5 5 4 4 4 4 4 4 4 4))
  (setup-pair-game! piles discard pairs? uncovering-pair no-after! 52)
  (list 7.5 4.3))

(define (deal-piles deck ids sizes)
  (if (pair? ids)
      (deal-piles (deal-from-deck! (car ids) deck (car sizes) #t) (cdr ids) (cdr sizes))))

(define (pairs? a b) (ranks-total? 14 a b))

(register-pair-game new-game)
