;;; Treize: the stock is turned one card at a time while counting ace, two, ... king, ace, ...; a card
;;; whose rank is the count is a hit and goes to the foundation, any other goes onto the waste, which
;;; is turned over again when the stock runs out.  A pass without a hit loses the game when the cards
;;; left are a multiple of thirteen: each card then meets the same count on every pass.  With any other
;;; number left the count moves on from pass to pass and meets every card at its own rank within
;;; thirteen passes, so play goes on.

(define stock 0)
(define waste 1)
(define hits 2)

;;; The rank counted with the next card; whether the pass under way has hit; whether the game is lost.
(def-save-var next-count ace)
(def-save-var hit-this-pass #f)
(def-save-var lost #f)

(define (new-game)
  (initialize-playing-area)
  (set! next-count ace)
  (set! hit-this-pass #f)
  (set! lost #f)
  (set! stock (add-pile! 'stock 0 0 'stacked))
  (set! waste (add-pile! 'waste 1 0 'stacked))
  (set! hits (add-pile! 'foundation 3 0 'stacked))
  (deal-from-deck! stock (shuffle (make-deck)) 52 #f)
  (show-count)
  (list 4 1))

(define (show-count)
  (set-statusbar-message (string-append (G_ "Next count: ") (get-value-name next-count))))

(define (turn-next!)
  (let ((card (make-visible (remove-card! stock))))
    (if (= (get-value card) next-count)
        (begin (add-card! hits card) (set! hit-this-pass #t) (set-score! (slot-length hits)))
        (add-card! waste card))
    (set! next-count (+ 1 (modulo next-count 13)))
    (if (empty-slot? stock) (end-pass!))
    (show-count)))

;; The cards of the pass just ended all lie on the waste.
(define (end-pass!)
  (if (and (not hit-this-pass) (= 0 (modulo (slot-length waste) 13))) (set! lost #t))
  (set! hit-this-pass #f))

;; A lost game turns no more cards.
(define (button-clicked slot)
  (and (= slot stock)
       (not lost)
       (cond ((not (empty-slot? stock)) (turn-next!) #t)
             ((not (empty-slot? waste))
              (turn-waste-over! stock waste)
              #t)
             (else #f))))

(define (won?) (= (slot-length hits) 52))
(define (winning-game) (won?))

(define (game-over)
  (and (not (won?)) (not lost)))

(define (hint)
  (cond ((not (game-over)) (hint-no-moves))
        ((empty-slot? stock) (hint-click stock (G_ "Turn the waste over.")))
        (else (hint-click stock (G_ "Turn the next card of the stock.")))))

(register-game '()
  'new-game new-game
  'button-pressed never-pressed
  'button-released never-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint)
