(load "tool_defs")
(list (square 7) greeting)
