"""Suit shapes in a 100 × 100 box (centre 50, 50), in several families. Suit order: clubs, diamonds,
hearts, spades."""

import math

from . import svg


def _circle_meet(c1, r1, c2, r2, outer_from):
    """The intersection of two circles farther from `outer_from`."""
    (x1, y1), (x2, y2) = c1, c2
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r1 * r1 - a * a, 0))
    mx, my = x1 + a * (x2 - x1) / d, y1 + a * (y2 - y1) / d
    p1 = (mx + h * (y2 - y1) / d, my - h * (x2 - x1) / d)
    p2 = (mx - h * (y2 - y1) / d, my + h * (x2 - x1) / d)
    f = outer_from
    return max((p1, p2), key=lambda p: math.hypot(p[0] - f[0], p[1] - f[1]))


def _arc_to(centre, r, start, end):
    """Clockwise (on screen) arc command from start to end around centre."""
    a0 = math.atan2(start[1] - centre[1], start[0] - centre[0])
    a1 = math.atan2(end[1] - centre[1], end[0] - centre[0])
    sweep = (a1 - a0) % (2 * math.pi)
    return ("A", r, r, 0, sweep > math.pi, 1, end[0], end[1])


def club(r=22.0, top=(50, 27), spread=23.0, low=60.0, stem="curved", foot=17.0):
    """Trefoil outline: three lobes and a stem as one closed path."""
    ct, cl, cr = top, (50 - spread, low), (50 + spread, low)
    centre = (50, (top[1] + 2 * low) / 3)
    tl = _circle_meet(ct, r, cl, r, centre)
    tr = _circle_meet(ct, r, cr, r, centre)
    ang = math.radians(150)
    pr = (cr[0] + r * math.cos(ang), cr[1] + r * math.sin(ang))
    pl = (100 - pr[0], pr[1])
    cmds = [("M", *tl), _arc_to(ct, r, tl, tr), _arc_to(cr, r, tr, pr)]
    if stem == "curved":
        cmds += [("C", pr[0], 84, 50 + foot * 0.5, 92, 50 + foot, 97), ("L", 50 - foot, 97),
                 ("C", 50 - foot * 0.5, 92, pl[0], 84, pl[0], pl[1])]
    else:
        cmds += [("L", 50 + foot, 97), ("L", 50 - foot, 97), ("L", pl[0], pl[1])]
    cmds += [_arc_to(cl, r, pl, tl), ("Z",)]
    return cmds


def classic():
    heart = [("M", 50, 93), ("C", 30, 73, 3, 57, 3, 31), ("C", 3, 14, 15, 4, 29, 4),
             ("C", 39, 4, 46, 10, 50, 20), ("C", 54, 10, 61, 4, 71, 4), ("C", 85, 4, 97, 14, 97, 31),
             ("C", 97, 57, 70, 73, 50, 93), ("Z",)]
    diamond = [("M", 50, 1), ("C", 60, 20, 72, 36, 89, 50), ("C", 72, 64, 60, 80, 50, 99),
               ("C", 40, 80, 28, 64, 11, 50), ("C", 28, 36, 40, 20, 50, 1), ("Z",)]
    spade = [("M", 50, 3), ("C", 62, 22, 97, 37, 97, 62), ("C", 97, 76, 87, 84, 75, 84),
             ("C", 65, 84, 58, 80, 54, 73), ("C", 55, 83, 59, 91, 68, 97), ("L", 32, 97),
             ("C", 41, 91, 45, 83, 46, 73), ("C", 42, 80, 35, 84, 25, 84), ("C", 13, 84, 3, 76, 3, 62),
             ("C", 3, 37, 38, 22, 50, 3), ("Z",)]
    return [club(), diamond, heart, spade]


def geometric():
    heart = [("M", 50, 95), ("L", 7, 50), ("A", 22, 22, 0, 0, 1, 50, 22), ("A", 22, 22, 0, 0, 1, 93, 50),
             ("Z",)]
    diamond = [("M", 50, 2), ("L", 86, 50), ("L", 50, 98), ("L", 14, 50), ("Z",)]
    spade = [("M", 50, 4), ("L", 93, 50), ("A", 22, 22, 0, 0, 1, 55, 70), ("L", 66, 97), ("L", 34, 97),
             ("L", 45, 70), ("A", 22, 22, 0, 0, 1, 7, 50), ("Z",)]
    return [club(r=21, top=(50, 25), spread=24, low=59, stem="straight", foot=15), diamond, heart, spade]


def soft():
    heart = [("M", 50, 90), ("C", 20, 72, 2, 56, 2, 34), ("C", 2, 16, 14, 6, 28, 6),
             ("C", 38, 6, 45, 12, 50, 22), ("C", 55, 12, 62, 6, 72, 6), ("C", 86, 6, 98, 16, 98, 34),
             ("C", 98, 56, 80, 72, 50, 90), ("Z",)]
    diamond = [("M", 50, 3), ("C", 64, 24, 76, 38, 90, 50), ("C", 76, 62, 64, 76, 50, 97),
               ("C", 36, 76, 24, 62, 10, 50), ("C", 24, 38, 36, 24, 50, 3), ("Z",)]
    spade = [("M", 50, 4), ("C", 66, 24, 98, 38, 98, 60), ("C", 98, 75, 88, 83, 76, 83),
             ("C", 66, 83, 59, 79, 55, 73), ("C", 56, 84, 62, 92, 72, 97), ("L", 28, 97),
             ("C", 38, 92, 44, 84, 45, 73), ("C", 41, 79, 34, 83, 24, 83), ("C", 12, 83, 2, 75, 2, 60),
             ("C", 2, 38, 34, 24, 50, 4), ("Z",)]
    return [club(r=24, top=(50, 28), spread=24, low=60, foot=20), diamond, heart, spade]


def angular():
    """Straight-edged shapes, as if cut in wood or struck with a broad nib."""
    heart = [("M", 50, 94), ("L", 6, 46), ("L", 6, 22), ("L", 22, 6), ("L", 38, 6), ("L", 50, 20), ("L", 62, 6),
             ("L", 78, 6), ("L", 94, 22), ("L", 94, 46), ("Z",)]
    diamond = [("M", 50, 1), ("L", 72, 30), ("L", 88, 50), ("L", 72, 70), ("L", 50, 99), ("L", 28, 70),
               ("L", 12, 50), ("L", 28, 30), ("Z",)]
    spade = [("M", 50, 3), ("L", 94, 48), ("L", 94, 68), ("L", 80, 82), ("L", 62, 82), ("L", 54, 74),
             ("L", 64, 97), ("L", 36, 97), ("L", 46, 74), ("L", 38, 82), ("L", 20, 82), ("L", 6, 68),
             ("L", 6, 48), ("Z",)]
    club_ = [("M", 38, 4), ("L", 62, 4), ("L", 70, 14), ("L", 70, 34), ("L", 64, 42), ("L", 84, 40),
             ("L", 96, 50), ("L", 96, 68), ("L", 84, 78), ("L", 64, 78), ("L", 56, 72), ("L", 66, 97),
             ("L", 34, 97), ("L", 44, 72), ("L", 36, 78), ("L", 16, 78), ("L", 4, 68), ("L", 4, 50),
             ("L", 16, 40), ("L", 36, 42), ("L", 30, 34), ("L", 30, 14), ("Z",)]
    return [club_, diamond, heart, spade]


PIXEL_SUITS = [
    ["0001111000", "0011111100", "0011111100", "0001111000", "0110110110", "1111111111", "1111111111",
     "0110110110", "0000110000", "0011111100"],
    ["0000110000", "0001111000", "0011111100", "0111111110", "1111111111", "1111111111", "0111111110",
     "0011111100", "0001111000", "0000110000"],
    ["0110000110", "1111001111", "1111111111", "1111111111", "1111111111", "0111111110", "0011111100",
     "0001111000", "0000110000", "0000000000"],
    ["0000110000", "0001111000", "0011111100", "0111111110", "1111111111", "1111111111", "1111111111",
     "0111001110", "0000110000", "0011111100"],
]


FAMILIES = {"classic": classic, "geometric": geometric, "soft": soft, "angular": angular}


def suit_d(family, suit):
    if family == "pixel":
        return svg.bitmap_d(PIXEL_SUITS[suit], 10)
    return svg.path_d(FAMILIES[family]()[suit])


# Lines drawn over pips in the face colour: leaf veins (botanical) and woodcut hatching (swiss-XVII).
# Strokes that leave the shape fall on the face in its own colour and vanish.
DETAILS = {
    "veins": [
        "M50 44L50 14M50 56L24 60M50 56L76 60M50 56L50 90",
        "M50 12L50 88M50 38L36 48M50 38L64 48M50 58L38 66M50 58L62 66",
        "M50 86L50 26M50 52L26 32M50 52L74 32M50 70L34 56M50 70L66 56",
        "M50 14L50 80M50 40L30 56M50 40L70 56M50 58L36 70M50 58L64 70",
    ],
}
DETAILS["hatch"] = ["M58 30L80 30M60 40L88 40M62 50L94 50M62 60L94 60M62 70L90 70"] * 4
