;;; Golf: seven piles of five face-up cards cleared onto a discard pile, a card one rank above or below
;;; the pile's top card at a time; a stock turns one card onto the pile.  Nothing goes on a king and an
;;; ace takes only a two, unless the corner may be turned.

;;; Option (kept across deals, not undone): a king and an ace are neighbours.
(define turn-the-corner? #f)

(define (golf-fits? top card)
  (if turn-the-corner?
      (up-or-down-wrap? top card)
      (and (not (= (get-value top) king)) (up-or-down? top card))))

(define (new-game)
  (initialize-playing-area)
  (let ((stock (add-pile! 'stock 0 0 'stacked))
        (pile (add-pile! 'foundation 1 0 'stacked))
        (piles (add-piles! 7 'tableau 0 1.25 'down)))
    (deal-stock-and-discard! stock pile (deal-piles! piles (shuffle (make-deck)) 5 #t))
    (setup-discard-game! stock pile piles pile-open? golf-fits? score-cards-cleared!
                         no-preference any-source))
  (list 7 3.05))

(define (do-deal-next-cards) (discard-deal!))

(define (get-options)
  (list (list (G_ "Turn the corner") turn-the-corner?)))

(define (apply-options options)
  (set! turn-the-corner? (car (option-values options))))

(register-discard-game new-game 'get-options get-options 'apply-options apply-options)
