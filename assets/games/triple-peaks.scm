;;; Triple Peaks: three overlapping peaks of 28 cards, face down but for the bottom row, cleared onto a
;;; discard pile one rank up or down (a king and an ace are neighbours).  Long runs of plays between
;;; two deals score most, and each peak cleared earns a bonus.

(define peak-places
  (append (map (lambda (x) (list x 0)) '(1.5 4.5 7.5))
          (map (lambda (x) (list x 0.5)) '(1 2 4 5 7 8))
          (map (lambda (k) (list (+ k 0.5) 1)) (iota 9))
          (map (lambda (k) (list k 1.5)) (iota 10))))

(define summits '())   ; the top card of each peak

;;; Cards played since the last deal: the next one scores one more.
(def-save-var run 0)

(define (score-play! slot)
  (if slot
      (begin (set! run (+ run 1))
             (add-to-score! (+ run (if (memv slot summits) (summit-bonus) 0))))
      (set! run 0)))

;; Clearing the first and the second peak earns 15 each, the third 30.
(define (summit-bonus)
  (if (all-empty? summits) 30 15))

(define (new-game)
  (initialize-playing-area)
  (set! run 0)
  (let* ((peaks (add-peak-piles! peak-places))
         (stock (add-pile! 'stock 3.5 3.2 'stacked))
         (pile (add-pile! 'foundation 5 3.2 'stacked)))
    (set! summits (list-head peaks 3))
    (deal-stock-and-discard! stock pile (deal-peaks! peaks (shuffle (make-deck)) #f))
    (setup-discard-game! stock pile peaks peak-open? up-or-down-wrap? score-play!
                         peak-frees-hidden? any-source))
  (list 10 4.2))

(define (do-deal-next-cards) (discard-deal!))

(register-discard-game new-game)
