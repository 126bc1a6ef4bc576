;;; Auld Lang Syne: the aces start four foundations built up to the king regardless of suit.  Each deal
;;; puts one card face up on each of four piles; only their top cards play, and only to a foundation.

(define stock 0)
(define foundations '())
(define tableau '())

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 2 0 'stacked))
  (set! tableau (add-piles! 4 'tableau 2 1 'down))
  (set-cards! stock (aces-home! foundations (shuffle (make-deck))))
  (deal-cards-face-up! stock tableau)
  (update-score!)
  (list 6 4.4))

(define (update-score!) (set-score! (cards-in foundations)))

(define (button-pressed slot cards) (and (memv slot tableau) (null? (cdr cards))))

;; A foundation takes the next rank up, of any suit, until its king.
(define (takes? foundation card)
  (one-higher? (get-top-card foundation) card))

(define (droppable start cards end)
  (and (memv start tableau)
       (memv end foundations)
       (takes? end (car cards))))

(define (button-released start cards end)
  (and (droppable start cards end) (place-and-score! cards end foundations)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

;;; The deal: one card on each pile.

(define (dealable) (not (empty-slot? stock)))

(define (do-deal-next-cards) (deal-cards-face-up! stock tableau))

(define (button-clicked slot) (click-deal! slot stock dealable do-deal-next-cards))

;;; The end of the game.

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?))
       (or (dealable) (find-move tableau foundations button-pressed droppable))))

;;; Hints: a top card home, first one whose move leaves a card that can follow it home; else the deal.

(define (hint)
  (let ((move (or (find-move tableau foundations uncovers-next? droppable)
                  (find-move tableau foundations button-pressed droppable))))
    (deal-hint move dealable (G_ "Deal the next four cards."))))

;; The card below goes home once this one has: onto the same foundation, or onto another.
(define (uncovers-next? slot cards)
  (and (button-pressed slot cards)
       (let ((below (get-nth-card slot 1))
             (target (find (lambda (f) (takes? f (car cards))) foundations)))
         (and below target
              (or (one-higher? (car cards) below)
                  (any (lambda (f) (and (not (= f target)) (takes? f below))) foundations))))))

(register-game (list droppable-feature dealable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable
  'dealable dealable)
