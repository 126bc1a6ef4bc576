;;; Thieves: golf with the two jokers in the deck and no turning the corner.  Seven piles of five are
;;; cleared onto a discard pile a card one rank above or below its top card at a time; a joker goes on
;;; any card and any card goes on a joker.

(define (thieves-fits? top card)
  (or (is-joker? top) (is-joker? card) (up-or-down? top card)))

(define (not-a-joker? sources i)
  (not (is-joker? (car (vector-ref sources i)))))

(define (new-game)
  (initialize-playing-area)
  (let ((piles (add-piles! 7 'tableau 0 0 'down))
        (stock (add-pile! 'stock 2 3.4 'stacked))
        (pile (add-pile! 'foundation 4 3.4 'stacked)))
    (deal-stock-and-discard! stock pile (deal-piles! piles (shuffle (add-jokers (make-deck))) 5 #t))
    (setup-discard-game! stock pile piles pile-open? thieves-fits? score-cards-cleared!
                         no-preference not-a-joker?))
  (list 7 4.4))

(define (do-deal-next-cards) (discard-deal!))

(register-discard-game new-game)
