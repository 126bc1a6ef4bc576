;;; Straight Up: a reserve of thirteen cards, four piles built down in alternating colours and
;;; refilled from the reserve, foundations built straight up from the ace, and a stock turned onto a
;;; waste pile three times.

(define stock 0)
(define waste 1)
(define foundations '(2 3 4 5))
(define reserve 6)
(define tableau '(7 8 9 10))
(define redeals-allowed 2)

(def-save-var redeals 0)

(define (new-game)
  (initialize-playing-area)
  (set! redeals 0)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! foundations (add-piles! 4 'foundation 3 0 'stacked))
  (set! reserve (add-pile! 'reserve 0 1.4 'stacked))
  (set! tableau (add-piles! 4 'tableau 2 1.4 'down))
  (let ((rest (deal-from-deck! reserve (shuffle (make-deck)) 13 #f)))
    (flip-top-card! reserve)
    (deal-from-deck! stock rest (length rest) #f)
    (deal-cards-face-up! stock tableau))
  (show-redeals-left redeals redeals-allowed)
  (list 7 4.8))


(define (button-pressed slot cards)
  (single-or-run? slot cards (list waste reserve) tableau down-alt-color?))

;; Empty piles are refilled from the reserve at once; once it is empty, they take any card or run.
(define (droppable start cards end)
  (builder-drop? start cards end foundations foundation-accepts? tableau down-alt-color? any-card?))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (refill-from-reserve! reserve tableau)
              (flip-top-card! reserve)
              (set-score! (cards-in foundations))
              #t)))

(define (button-clicked slot)
  (and (= slot stock)
       (counted-stock-click! stock waste 1 redeals redeals-allowed
                            (lambda (n) (set! redeals n)))))

(define (button-double-clicked slot)
  (send-home! slot foundations button-pressed droppable button-released))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (single? slot cards) (and (null? (cdr cards)) (button-pressed slot cards)))
(define (safe? card) (safe-home? card foundations ace down-alt-color?))

;; The entry's order first: the reserve card home, then onto the tableau; any other card home; then
;; the moves within the tableau and from the waste.
(define (next-move)
  (or (find-move (list reserve) foundations single? droppable)
      (find-move (list reserve) tableau single? droppable)
      (find-move (cons waste tableau) foundations single? droppable)
      (builder-move (list waste) foundations tableau button-pressed droppable
                    down-alt-color? safe?)))

(define (stock-useful? . on)
  (stock-worth-turning? stock waste 1 (< redeals redeals-allowed) (if (pair? on) (car on) (append foundations tableau)) droppable))

;; Failing those and the stock, the first move of a way to progress over every move.
(define (way-move)
  (extras-builder-way (list reserve waste) tableau foundations button-pressed droppable stock-useful?))

;; Whether the stock is worth turning is the cheaper question and usually true: asked first.
(define (game-over)
  (and (not (won?)) (or (stock-useful?) (next-move) (way-move))))

;;; Hints: the reserve card to a foundation, then to the tableau; other cards home; moves within the
;;; tableau and from the waste; the stock.
(define (hint)
  (builder-hint (next-move) stock stock-useful? (G_ "Turn the next card of the stock.") way-move))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'button-double-clicked button-double-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
