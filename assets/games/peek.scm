;;; Peek: Osmosis with every reserve card dealt face up and fanned to the right.

(primitive-load-path "osmosis")

(set! reserves-face-up? #t)
(set! reserve-fan 'right)
(set! rows-x 2.5)
(set! board-size '(9 5.25))

(register-osmosis)
