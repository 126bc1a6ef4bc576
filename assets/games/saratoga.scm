;;; Saratoga: Klondike with every tableau card dealt face up, three cards a turn by default.

(primitive-load-path "klondike")

(set! tableau-face-up? #t)
(set! deal-three? #t)

(register-klondike)
