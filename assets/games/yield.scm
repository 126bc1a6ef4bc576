;;; Yield: the whole deck face up on nine piles built down in alternating colours; a top card can give
;;; way to a higher card beneath it, going to the bottom of its own pile.

(define foundations '(0 1 2 3))
(define tableau '(4 5 6 7 8 9 10 11 12))

(define (new-game)
  (initialize-playing-area)
  (set! foundations (map (lambda (x) (add-pile! 'foundation x 0 'stacked)) '(2.5 3.5 4.5 5.5)))
  (set! tableau (add-piles! 9 'tableau 0 1.25 'down))
  (deal-rows-face-up! (shuffle (make-deck)) tableau)
  (list 9 4.65))

(define (tableau? slot) (memv slot tableau))
(define (foundation? slot) (memv slot foundations))

(define (button-pressed slot cards)
  (and (tableau? slot) (run-ok? cards down-alt-color?)))

(define (droppable start cards end)
  (and (not (= start end))
       (cond ((foundation? end) (and (null? (cdr cards)) (foundation-accepts? end (car cards))))
             ((tableau? end)
              (let ((top (get-top-card end)))
                (or (not top) (down-alt-color? top (last cards)))))
             (else #f))))

(define (button-released start cards end)
  (and (droppable start cards end)
       (begin (add-cards! end cards)
              (set-score! (cards-in foundations))
              #t)))

;;; Giving way: a top card lying on a higher card goes to the bottom of its pile.  A lone card has
;;; nothing beneath it, and a king nothing higher.

(define (can-give-way? slot)
  (and (tableau? slot)
       (let ((cards (get-cards slot)))
         (and (pair? cards) (pair? (cdr cards))
              (> (get-value (cadr cards)) (get-value (car cards)))))))

(define (button-clicked slot)
  (and (can-give-way? slot)
       (let ((cards (get-cards slot)))
         (set-cards! slot (append (cdr cards) (list (car cards))))
         #t)))

(define (won?) (= (cards-in foundations) 52))
(define (winning-game) (won?))

(define (single? slot cards) (and (null? (cdr cards)) (button-pressed slot cards)))
(define (safe? card) (safe-home? card foundations ace down-alt-color?))
(define (goes-up? card) (goes-home? card foundations droppable))

;; A pile whose top cards rise strictly and reach a card that could go home: giving way, card after
;; card, brings that card to the top.
(define (gives-way-to-home? slot)
  (and (can-give-way? slot) (rising-to-home? (get-cards slot))))
(define (rising-to-home? cards)
  (and (pair? (cdr cards))
       (> (get-value (cadr cards)) (get-value (car cards)))
       (or (goes-up? (cadr cards)) (rising-to-home? (cdr cards)))))

;; A pile whose top cards rise strictly and reach a card that, once on top, can go to another pile
;; without leaving a run behind: giving way card after card brings it there.
(define (gives-way-to-build? slot)
  (and (can-give-way? slot)
       (let ((cards (get-cards slot)))
         (rising-to-build? slot (cdr cards) (car cards) cards))))
(define (rising-to-build? slot rest below cards)
  (and (pair? rest)
       (> (get-value (car rest)) (get-value below))
       (or (and (not (down-alt-color? (if (pair? (cdr rest)) (cadr rest) (car cards)) (car rest)))
                (find (lambda (pile)
                        (and (not (= pile slot))
                             (let ((target (get-top-card pile)))
                               (or (not target) (down-alt-color? target (car rest))))))
                      tableau))
           (rising-to-build? slot (cdr rest) (car rest) cards))))

;; -> (from count to), (click pile) or #f, in the entry's order: a card home; a giving way that brings a
;; card due home to the top; a run that empties a pile; another build; a giving way that leads to a build.
(define (next-move)
  (or (find-move tableau foundations single? droppable)
      (click-on (find gives-way-to-home? tableau))
      (builder-move tableau '() foundations tableau button-pressed droppable down-alt-color? safe?)
      (click-on (find gives-way-to-build? tableau))))
(define (click-on slot) (and slot (list 'click slot)))

(define (game-over)
  (and (not (won?)) (next-move)))

(define (hint)
  (let ((move (next-move)))
    (cond ((not move) (hint-no-moves))
          ((eq? (car move) 'click)
           (hint-click (cadr move)
                       (string-append (G_ "Let ") (get-name (get-top-card (cadr move)))
                                      (G_ " give way to the card beneath it."))))
          (else (hint-for-move move)))))

(register-game (list droppable-feature)
  'new-game new-game
  'button-pressed button-pressed
  'button-released button-released
  'button-clicked button-clicked
  'game-over game-over
  'winning-game winning-game
  'hint hint
  'droppable droppable)
