;;; Gay Gordons: ten face-up piles of five and a reserve of two.  Two exposed cards go to the discard
;;; pile together when they are numerals totalling eleven, two jacks, or a king and a queen of
;;; different suits; nothing is built and emptied piles stay empty.

(define reserve 0)
(define discard 0)
(define piles '())
(define sources '())   ; the piles and the reserve: their top cards are exposed

(define (new-game)
  (initialize-playing-area)
  (set! reserve (add-pile! 'reserve 0 0 'right))
  (set! discard (add-pile! 'foundation 9 0 'stacked))
  (set! piles (add-piles! 10 'tableau 0 1.25 'down))
  (set! sources (append piles (list reserve)))
  (let* ((deck (map make-visible (shuffle (make-deck))))
         (hands (map (lambda (i) (list-head (list-tail deck (* 5 i)) 5)) (iota 10)))
         (spare (list-tail deck 50))
         (crowded (list-index three-jacks? hands)))
    (for-each set-cards! piles hands)
    (set-cards! reserve spare)
    (if crowded (swap-middle-jack! (list-ref piles crowded))))
  (setup-pair-game! sources discard pairs? uncovering-pair no-after! 52)
  (list 10 3.05))

(define (jack? card) (= (get-value card) jack))
(define (three-jacks? cards) (= (count-if jack? cards) 3))

;; A pile dealt exactly three jacks could never pair its lower two: the middle one changes places with
;; the top reserve card.
(define (swap-middle-jack! pile)
  (let* ((cards (get-cards pile))
         (middle (cadr (filter (lambda (i) (jack? (list-ref cards i))) (iota (length cards)))))
         (spare (get-cards reserve)))
    (set-cards! pile (append (list-head cards middle) (list (car spare)) (list-tail cards (+ middle 1))))
    (set-cards! reserve (cons (list-ref cards middle) (cdr spare)))))

(define (pairs? a b)
  (let ((x (get-value a)) (y (get-value b)))
    (cond ((and (<= x 10) (<= y 10)) (= (+ x y) 11))
          ((= x jack) (= y jack))
          (else (and (= (+ x y) (+ king queen)) (not (same-suit? a b)))))))

(register-pair-game new-game)
