;;; Saratoga: Klondike with every tableau card dealt face up, three cards a turn by default.

(primitive-load-path "klondike")

(set! tableau-face-up? #t)
(set! deal-three? #t)

;; Game-over and the hints search ways home through cards taken back from the foundations too.  Where a
;; search proves nothing the game goes on: the hints move on to positions they were not asked at, through
;; a card taken back from a foundation where no other move leads to one, and never with a move the
;; finders would undo next unless a way from there goes past the cards home before it.  The game ends
;; unproved only where no such move is left.
(set! way-takes-back? #t)
(set! builder-goes-on-back? #t)
(set! builder-next-move next-move)

;; Cards home first, then piles emptied for a king.
(set! hint-steps
      (list (lambda () (home-moves)) (lambda () (emptying-moves)) (lambda () (waste-plays))
            (lambda () (turning-moves))))

(register-klondike)
