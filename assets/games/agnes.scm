;;; Agnes: seven piles built down in alternating colours, wrapping from ace to king; the foundations
;;; start at the rank of a dealt card; the stock deals a card onto each of seven reserve piles.

(define stock 0)
(define foundations '(1 2 3 4))
(define reserves '(5 6 7 8 9 10 11))
(define tableau '(12 13 14 15 16 17 18))
(define base ace)   ; the rank every foundation starts with, dealt anew each game

(define (new-game)
  (initialize-playing-area)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! reserves (add-piles! 7 'reserve 0 1 'stacked))
  (set! tableau (add-piles! 7 'tableau 0 2.2 'down))
  (let* ((deck (deal-top-up-piles! (shuffle (make-deck)) tableau 1 1))
         (rest (deal-from-deck! (car foundations) deck 1 #t)))
    (set! base (get-value (get-top-card (car foundations))))
    (deal-from-deck! stock rest (length rest) #f)
    (deal-cards-face-up! stock reserves))
  (set-score! 1)
  (list 7 5.6))


(define (link? below above) (down-alt-color-wrap? below above))

(define (button-pressed slot cards)
  (single-or-run? slot cards reserves tableau link?))

;; An empty pile takes only the rank just below the base, alone or heading a run.
(define (droppable start cards end)
  (builder-drop? start cards end foundations home? tableau link? fills-space?))
(define (home? id card) (wrap-foundation-accepts? id card base))
(define (fills-space? card) (= (get-value card) (rank-below base)))

(define (button-released start cards end)
  (and (droppable start cards end) (place-run! start cards end foundations)))

(define (button-clicked slot)
  (and (= slot stock) (deal-from-stock! stock reserves)))
(define (do-deal-next-cards) (deal-from-stock! stock reserves))
(define (dealable) (not (empty-slot? stock)))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (safe? card) (safe-home? card foundations base link?))
(define (next-move)
  (builder-move reserves foundations (by-face-down-count tableau) button-pressed
                droppable link? safe?))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (builder-way (append reserves tableau) (append foundations tableau) foundations tableau reserves
               button-pressed droppable #f))

(define (game-over)
  (and (not (won?)) (or (not (empty-slot? stock)) (next-move) (way-move))))

;;; Hints: a safe card home; a move that turns a face-down card or empties a pile; any card home, then
;;; reserve cards onto the tableau before moves within it; the deal last.
(define (hint)
  (deal-hint (next-move) dealable (G_ "Deal a card onto every reserve pile.") way-move))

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
