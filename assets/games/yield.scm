;;; Yield: the whole deck face up on nine piles built down in alternating colours; a top card can give
;;; way to a higher card beneath it, going to the bottom of its own pile.  Played as a packer: a giving
;;; way is the move of a pile's top card onto its own pile, so the look ahead sees it beside the builds.
;;; Game over and hints by the packers' look ahead (api.scm): while its search cannot tell
;;; whether progress is left, the game goes on and the hint names a move to a position not yet played.

(define foundations '(0 1 2 3))
(define tableau '(4 5 6 7 8 9 10 11 12))

(define (new-game)
  (initialize-playing-area)
  (set! foundations (map (lambda (x) (add-pile! 'foundation x 0 'stacked)) '(2.5 3.5 4.5 5.5)))
  (set! tableau (add-piles! 9 'tableau 0 1.25 'down))
  (packer-layout! foundations tableau '())
  (deal-rows-face-up! (shuffle (make-deck)) tableau)
  (packer-update-score!)
  (list 9 4.65))

(define (pickable? pos slot cards)
  (and (memv slot tableau) (run-ok? cards down-alt-color?)))

(define (accepts? pos start cards end)
  (cond ((= start end) (and (null? (cdr cards)) (can-give-way? (pile-cards pos start))))
        ((memv end foundations)
         (and (null? (cdr cards)) (pile-takes? pos end (car cards) ace up-same-suit?)))
        ((memv end tableau) (pile-takes? pos end (last cards) #f down-alt-color?))
        (else #f)))

;; A top card lying on a higher card may give way.  A lone card has nothing beneath it, and a king
;; nothing higher.
(define (can-give-way? cards)
  (and (pair? cards) (pair? (cdr cards))
       (> (get-value (cadr cards)) (get-value (car cards)))))

(define (button-clicked slot)
  (and (memv slot tableau)
       (can-give-way? (get-cards slot))
       (begin (set-cards! slot (position-pile-after (get-cards slot)))
              #t)))

;; Beside the runs, a giving way on every pile whose top card may give way.
(define (give-ways pos)
  (map (lambda (pile) (list pile 1 pile))
       (filter (lambda (pile) (can-give-way? (vector-ref pos pile))) tableau)))

(define (giving-way? move) (= (car move) (caddr move)))

;; Hints in the entry's order: a card home, a giving way that lays bare a card a foundation takes, a
;; run that empties a pile, another build, a giving way.
(define (hint-order pos moves)
  (order-moves moves
               (list (lambda (move) (to-foundation? pos move))
                     (lambda (move) (and (giving-way? move) (uncovers-next-home? pos move)))
                     (lambda (move) (and (not (giving-way? move)) (empties-pile? pos move)))
                     (lambda (move) (not (giving-way? move))))))

(define (hint)
  (let ((move (packer-hint-move (board-position))))
    (cond ((not move) (hint-no-moves))
          ((giving-way? move)
           (hint-click (car move)
                       (string-append (G_ "Let ") (get-name (get-top-card (car move)))
                                      (G_ " give way to the card beneath it."))))
          (else (hint-for-move move)))))

(packer-extra-moves! give-ways)
;; Giving way makes many short ways to more room: the look ahead goes two moves past the first it
;; finds in search of a card home.  A position costs more to search than in the other packers (every
;; pile may give way): 110 positions a search keeps a hint within a blink.
(set! packer-budget 110)
(set! packer-levels-after 2)
;; Every pile follows the same rules: the searches take piles that trade places for one position.
(packer-piles-alike!)
(register-packer new-game pickable? accepts? down-alt-color? ranks-beside hint-order
  'button-clicked button-clicked
  'button-double-clicked never-clicked ; a click gives way, so a double click has no move of its own
  'hint hint)
