;;; Saratoga: Klondike with every tableau card dealt face up, three cards a turn by default.

(primitive-load-path "klondike")

(set! tableau-face-up? #t)
(set! deal-three? #t)

;; Game-over and the hints search ways home through cards taken back from the foundations too.
(set! way-takes-back? #t)

;; Cards home first, then piles emptied for a king.
(set! hint-steps
      (list (lambda () (home-moves)) (lambda () (emptying-moves)) (lambda () (waste-plays))
            (lambda () (turning-moves))))

(register-klondike)
