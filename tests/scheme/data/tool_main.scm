(list (square 7) greeting)
