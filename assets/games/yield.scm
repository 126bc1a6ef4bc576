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

;; The moves at pos, read straight off the piles in the order the packers' reading of the rules
;; gives them (the look ahead asks at every position it expands): the givings way, then for each run
;; of each pile, longest last, home, onto every pile whose top card it follows, an ace onto the first
;; empty foundation, into the first empty pile unless it is the whole pile.
(define (read-moves pos)
  (let ((tops (tops-by-rank pos (reverse tableau) (make-vector 15 '())))
        (homes (foundation-nexts pos foundations))
        (home-empty (find (lambda (f) (null? (vector-ref pos f))) foundations))
        (pile-empty (find (lambda (id) (null? (vector-ref pos id))) tableau)))
    (append (give-ways pos)
            (append-map (lambda (from)
                          (let ((cards (vector-ref pos from)))
                            (run-moves pos from cards (length cards) 1 #f tops homes home-empty pile-empty)))
                        tableau))))
;; The moves of the run of n cards whose bottom card heads rest, above lying on it (#f for none), and
;; of the longer runs.
(define (run-moves pos from rest size n above tops homes home-empty pile-empty)
  (let ((card (and (pair? rest) (car rest))))
    (if (or (not card) (not (is-visible? card)) (and above (not (down-alt-color? card above))))
        '()
        (append (if (= n 1) (card-home-moves from card homes) '())
                (onto-moves pos from n card (vector-ref tops (+ (get-value card) 1)))
                (if (and home-empty (= n 1) (= (get-value card) ace)) (list (list from 1 home-empty)) '())
                (if (and pile-empty (< n size)) (list (list from n pile-empty)) '())
                (run-moves pos from (cdr rest) size (+ n 1) card tops homes home-empty pile-empty)))))
(define (onto-moves pos from n card ids)
  (cond ((null? ids) '())
        ((and (not (= (car ids) from)) (down-alt-color? (car (vector-ref pos (car ids))) card))
         (cons (list from n (car ids)) (onto-moves pos from n card (cdr ids))))
        (else (onto-moves pos from n card (cdr ids)))))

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
(packer-moves! read-moves)
(register-packer new-game pickable? accepts? down-alt-color? ranks-beside hint-order
  'button-clicked button-clicked
  'button-double-clicked never-clicked ; a click gives way, so a double click has no move of its own
  'hint hint)
