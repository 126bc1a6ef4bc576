(display "shown")
(newline)
5
