"""Court cards, jokers and the ornate ace: figures built from parts (headgear, face, hair, collar, robe,
held attribute), drawn in the upper half and repeated upside down below; monograms for the minimal themes."""

import math

from . import glyphs, pixelart, svg
from .layout import CH

P = svg.path_d


def _p(cmds, fill, ink, w, **kw):
    return svg.el("path", d=P(cmds), fill=fill, stroke=ink if w else None, stroke_width=w or None,
                  stroke_linejoin="round" if w else None, **kw)


def _line(x1, y1, x2, y2, colour, w, cap="round"):
    return svg.el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=colour, stroke_width=w, stroke_linecap=cap)


# --- figure parts (x about the card's centre line, y from the card's top; the divider is at CH / 2) ----

def robe(pal, s, rank, w, ink, lw, pattern):
    main = pal["robes"][(s + rank) % len(pal["robes"])]
    second = pal["robes"][(s + rank + 1) % len(pal["robes"])]
    gold = pal["gold"]
    half = CH / 2
    sw = min(w, 54)
    outline = [("M", -sw, half), ("L", -sw + 2, 138), ("C", -sw + 6, 127, -30, 121, -15, 119), ("L", 15, 119),
               ("C", 30, 121, sw - 6, 127, sw - 2, 138), ("L", sw, half), ("Z",)]
    out = [_p(outline, main, ink, lw)]
    if pattern == "sash":
        # a central panel and a sash: the bands that make a robe read as a costume at small sizes
        out.append(_p([("M", -9, 121), ("L", 9, 121), ("L", 12, half), ("L", -12, half), ("Z",)], second, ink, lw))
        out.append(_p([("M", -sw + 3, 134), ("L", -sw + 12, 128), ("L", sw - 4, half - 6), ("L", sw - 6, half),
                       ("L", sw - 16, half), ("Z",)], gold, ink, lw))
        for y in (130, 140, 150):
            out.append(svg.el("circle", cx=0, cy=y, r=2.6, fill=gold, stroke=ink, stroke_width=lw * 0.6))
    elif pattern == "stripes":
        for x in (-30, -10, 10, 30):
            top = 123 if abs(x) < 20 else 129
            out.append(_p([("M", x - 4, top), ("L", x + 4, top), ("L", x + 5, half), ("L", x - 5, half), ("Z",)],
                          second, ink, lw * 0.7))
        out.append(_p([("M", -sw + 1, half - 9), ("L", sw - 1, half - 9), ("L", sw, half), ("L", -sw, half),
                       ("Z",)], gold, ink, lw))
    elif pattern == "ermine":
        out.append(_p([("M", -9, 121), ("L", 9, 121), ("L", 14, half), ("L", -14, half), ("Z",)], second, ink, lw))
        for side in (-1, 1):
            out.append(_p([("M", side * 15, 119), ("C", side * 30, 121, side * (sw - 6), 127, side * (sw - 2), 138),
                           ("L", side * (sw - 1), 148), ("C", side * 36, 140, side * 24, 134, side * 13, 131), ("Z",)],
                          pal["white"], ink, lw))
            for x, y in ((26, 130), (38, 136), (45, 144), (20, 127)):
                out.append(_p([("M", side * x, y - 3), ("L", side * x + 1.6, y + 2), ("L", side * x - 1.6, y + 2),
                               ("Z",)], ink, None, 0))
        out.append(_line(-13, 140, 13, 140, gold, 3))
    elif pattern == "checks":
        k = 9
        for i, x in enumerate(range(-36, 36, k)):
            for j, y in enumerate(range(int(half) - 3 * k, int(half), k)):
                if (i + j) % 2 == 0:
                    out.append(svg.el("rect", x=x, y=y, width=k, height=k, fill=second))
        out.append(_p([("M", -9, 121), ("L", 9, 121), ("L", 9, half - 3 * k), ("L", -9, half - 3 * k), ("Z",)],
                      gold, ink, lw * 0.7))
    # trims along the shoulders
    out.append(_p([("M", -sw + 2, 138), ("C", -sw + 6, 127, -30, 121, -15, 119), ("L", -13, 125),
                   ("C", -28, 127, -sw + 10, 132, -sw + 6, 141), ("Z",)], pal["trim"], ink, lw * 0.7))
    out.append(_p([("M", sw - 2, 138), ("C", sw - 6, 127, 30, 121, 15, 119), ("L", 13, 125),
                   ("C", 28, 127, sw - 10, 132, sw - 6, 141), ("Z",)], pal["trim"], ink, lw * 0.7))
    return out


def collar(pal, rank, ink, lw):
    if rank == 12:
        return [_p([("M", -20, 114), ("C", -10, 126, 10, 126, 20, 114), ("L", 24, 122), ("C", 10, 134, -10, 134,
                                                                                        -24, 122), ("Z",)],
                   pal["white"], ink, lw)]
    pts = []
    for i in range(9):
        x = -24 + i * 6
        pts.append(("L", x, 123 if i % 2 else 130))
    return [_p([("M", -24, 116)] + pts[0:] + [("L", 24, 116), ("C", 10, 122, -10, 122, -24, 116), ("Z",)],
               pal["white"], ink, lw)]


def head(pal, rank, ink, lw):
    out = []
    hair = pal["hair"][rank - 11] if isinstance(pal["hair"], list) else pal["hair"]
    if rank == 12:  # long hair behind the face
        out.append(_p([("M", -19, 82), ("C", -26, 100, -26, 116, -22, 124), ("L", 22, 124),
                       ("C", 26, 116, 26, 100, 19, 82), ("Z",)], hair, ink, lw))
    elif rank == 13:
        out.append(_p([("M", -20, 84), ("C", -24, 96, -24, 106, -20, 112), ("L", 20, 112),
                       ("C", 24, 106, 24, 96, 20, 84), ("Z",)], hair, ink, lw))
    else:
        out.append(_p([("M", -19, 84), ("C", -22, 94, -22, 104, -17, 110), ("L", 17, 110),
                       ("C", 22, 104, 22, 94, 19, 84), ("Z",)], hair, ink, lw))
    out.append(svg.el("ellipse", cx=0, cy=97, rx=15.5, ry=19, fill=pal["skin"], stroke=ink, stroke_width=lw))
    # features
    out.append(svg.el("ellipse", cx=-6, cy=94, rx=2, ry=1.6, fill=ink))
    out.append(svg.el("ellipse", cx=6, cy=94, rx=2, ry=1.6, fill=ink))
    out.append(_line(-10, 89.5, -3, 89, ink, 1.2))
    out.append(_line(3, 89, 10, 89.5, ink, 1.2))
    out.append(svg.el("path", d=P([("M", 0, 95), ("L", -2.5, 103), ("L", 1, 104)]), fill="none", stroke=ink,
                      stroke_width=1.1, stroke_linecap="round", stroke_linejoin="round"))
    mouth = pal["lips"] if rank == 12 else ink
    out.append(_line(-4, 108.5, 4, 108.5, mouth, 1.6 if rank == 12 else 1.1))
    if rank == 13:  # beard and moustache
        out.append(_p([("M", -15, 102), ("C", -14, 118, -6, 127, 0, 128), ("C", 6, 127, 14, 118, 15, 102),
                       ("C", 10, 110, 6, 106, 0, 106), ("C", -6, 106, -10, 110, -15, 102), ("Z",)], hair, ink, lw))
    elif rank == 11:  # a curl of hair under the cap
        out.append(_p([("M", -16, 84), ("C", -10, 90, -2, 86, 0, 82), ("C", 4, 88, 12, 88, 16, 84),
                       ("L", 16, 80), ("L", -16, 80), ("Z",)], hair, ink, lw * 0.8))
    return out


def deco_headgear(pal, rank, s, ink, lw):
    """Stepped crown, fan headdress and cloche: the geometric headgear of the art-deco courts."""
    gold, trim = pal["gold"], pal["trim"]
    if rank == 13:
        return [_p([("M", -20, 80), ("L", -20, 66), ("L", -14, 66), ("L", -14, 56), ("L", -7, 56), ("L", -7, 46),
                    ("L", 7, 46), ("L", 7, 56), ("L", 14, 56), ("L", 14, 66), ("L", 20, 66), ("L", 20, 80), ("Z",)],
                   gold, ink, lw),
                svg.el("rect", x=-20, y=73, width=40, height=7, fill=trim, stroke=ink, stroke_width=lw),
                svg.el("rect", x=-3, y=52, width=6, height=6, fill=trim)]
    if rank == 12:
        out = [_p([("M", -30, 82), ("A", 30, 30, 0, 0, 1, 30, 82), ("Z",)], gold, ink, lw)]
        for i in range(1, 8):
            a = math.radians(180 + i * 22.5)
            out.append(_line(0, 82, 28 * math.cos(a), 82 + 28 * math.sin(a), trim, 1.6))
        out.append(_p([("M", -19, 84), ("C", -8, 78, 8, 78, 19, 84), ("L", 19, 88), ("C", 8, 82, -8, 82, -19, 88),
                       ("Z",)], trim, ink, lw * 0.7))
        return out
    return [_p([("M", -21, 86), ("C", -23, 62, 23, 62, 21, 86), ("Z",)], pal["robes"][(s + 2) % len(pal["robes"])],
               ink, lw),
            _p([("M", -21, 80), ("L", 21, 80), ("L", 21.5, 86), ("L", -21.5, 86), ("Z",)], gold, ink, lw * 0.7)]


def headgear(pal, rank, s, ink, lw):
    if pal.get("deco"):
        return deco_headgear(pal, rank, s, ink, lw)
    gold, jewel = pal["gold"], pal["robes"][(s + 1) % len(pal["robes"])]
    if rank == 13:
        out = [_p([("M", -19, 80), ("L", -21, 52), ("L", -12, 64), ("L", -6, 46), ("L", 0, 62), ("L", 6, 46),
                   ("L", 12, 64), ("L", 21, 52), ("L", 19, 80), ("Z",)], gold, ink, lw),
               svg.el("rect", x=-20, y=72, width=40, height=8, fill=pal["trim"], stroke=ink, stroke_width=lw)]
        for x, y in ((-21, 52), (-6, 46), (6, 46), (21, 52)):
            out.append(svg.el("circle", cx=x, cy=y, r=2.6, fill=jewel, stroke=ink, stroke_width=lw * 0.6))
        out.append(svg.el("circle", cx=0, cy=76, r=2.4, fill=jewel))
        return out
    if rank == 12:
        out = [_p([("M", -18, 80), ("C", -18, 62, -8, 56, 0, 56), ("C", 8, 56, 18, 62, 18, 80), ("Z",)], gold, ink,
                  lw)]
        for x in (-11, 0, 11):
            out.append(svg.el("circle", cx=x, cy=(60 if x else 56), r=3, fill=jewel, stroke=ink,
                              stroke_width=lw * 0.6))
        out.append(_p([("M", -18, 80), ("C", -8, 76, 8, 76, 18, 80), ("L", 18, 84), ("C", 8, 80, -8, 80, -18, 84),
                       ("Z",)], pal["trim"], ink, lw * 0.7))
        return out
    # jack: a flat cap with a feather
    out = [_p([("M", 10, 70), ("C", 22, 58, 34, 46, 40, 38), ("C", 36, 52, 26, 64, 16, 74), ("Z",)],
              pal["trim"], ink, lw),
           _p([("M", -23, 82), ("C", -24, 66, -12, 60, 2, 60), ("C", 16, 60, 26, 68, 25, 80),
               ("C", 12, 76, -10, 76, -23, 82), ("Z",)], pal["robes"][(s + 2) % len(pal["robes"])], ink, lw),
           _p([("M", -22, 80), ("C", -10, 74, 12, 74, 24, 78), ("L", 24, 84), ("C", 12, 80, -10, 80, -22, 86),
               ("Z",)], gold, ink, lw * 0.7)]
    return out


def attribute(pal, rank, s, ink, lw, reach):
    x = reach
    steel, wood, leaf = pal["steel"], pal["wood"], pal["leaf"]
    out = []
    if rank == 13:
        if s in (0, 3):  # sword
            out.append(_p([("M", x - 3.5, 142), ("L", x - 3.5, 52), ("L", x, 44), ("L", x + 3.5, 52),
                           ("L", x + 3.5, 142), ("Z",)], steel, ink, lw))
            out.append(svg.el("rect", x=x - 11, y=138, width=22, height=5, rx=2, fill=pal["gold"], stroke=ink,
                              stroke_width=lw))
        else:  # sceptre with orb
            out.append(_line(x, 60, x, CH / 2, ink, 5.5))
            out.append(_line(x, 60, x, CH / 2, pal["gold"], 3.2))
            out.append(svg.el("circle", cx=x, cy=55, r=7, fill=pal["gold"], stroke=ink, stroke_width=lw))
            out.append(_line(x, 41, x, 49, ink, 2))
            out.append(_line(x - 4, 44, x + 4, 44, ink, 2))
    elif rank == 12:  # flower
        out.append(_line(x, 76, x, 146, leaf, 2.6))
        out.append(_p([("M", x, 118), ("C", x + 8, 108, x + 14, 108, x + 16, 112), ("C", x + 10, 118, x + 6, 120,
                                                                                       x, 118), ("Z",)],
                      leaf, ink, lw * 0.6))
        petal = pal["robes"][(s + 3) % len(pal["robes"])]
        for dx, dy in ((0, -7), (6.7, -2.2), (4.1, 5.7), (-4.1, 5.7), (-6.7, -2.2)):
            out.append(svg.el("circle", cx=x + dx, cy=72 + dy, r=4.6, fill=petal, stroke=ink,
                              stroke_width=lw * 0.6))
        out.append(svg.el("circle", cx=x, cy=72, r=3, fill=pal["gold"], stroke=ink, stroke_width=lw * 0.5))
    else:
        if s in (0, 3):  # halberd
            out.append(_line(x, 52, x, CH / 2, ink, 5))
            out.append(_line(x, 52, x, CH / 2, wood, 3))
            out.append(_p([("M", x, 58), ("C", x + 10, 58, x + 14, 65, x + 13, 74), ("L", x, 69), ("Z",)], steel, ink,
                          lw))
            out.append(_p([("M", x, 60), ("L", x - 8, 64), ("L", x, 67), ("Z",)], steel, ink, lw))
            out.append(_p([("M", x - 2.5, 52), ("L", x, 43), ("L", x + 2.5, 52), ("Z",)], steel, ink, lw))
        else:  # a leafy branch
            out.append(_line(x, 70, x, 146, wood, 2.6))
            for i, y in enumerate((62, 82, 100)):
                d = 1 if i % 2 else -1
                out.append(_p([("M", x, y + 12), ("C", x + 13 * d, y + 8, x + 14 * d, y - 4, x + 4 * d, y - 8),
                               ("C", x - 2 * d, y, x - 2 * d, y + 8, x, y + 12), ("Z",)], leaf, ink, lw * 0.7))
    out.append(svg.el("circle", cx=x - 1, cy=140, r=5.2, fill=pal["skin"], stroke=ink, stroke_width=lw))
    return out


def figure(sheet, rank, s):
    """The upper half of a figure court, as a defs group."""
    t = sheet.t
    pal = t.court_pal
    ink, lw = pal["ink"], pal.get("line", 1.2)
    cw = sheet.cw
    half_w = cw * (0.5 - t.frame_x) - 4
    reach = min(36, half_w - 10)
    body = []
    body += robe(pal, s, rank, half_w - 2, ink, lw, t.court_robe)
    body += collar(pal, rank, ink, lw)
    body += head(pal, rank, ink, lw)
    body += headgear(pal, rank, s, ink, lw)
    body += attribute(pal, rank, s, ink, lw, reach)
    mark = 0.085 * cw
    drop = {"arch": 45, "chamfer": 10, "stepped": 8}.get(t.frame_shape, 0)
    inset = 7 if t.frame_shape == "arch" else 3
    body.append(svg.use(sheet.suit(s), -half_w + inset, CH * t.frame_y + 4 + drop, s=mark / 100))
    return svg.group(body, transform=f"translate({svg.num(cw / 2)} 0)")


def frame_path(t, box):
    """The court frame's outline; every shape is symmetric about the divider, like the figure."""
    fx, fy, w, h = box
    x1, y1, x2, y2 = fx, fy, fx + w, fy + h
    shape = t.frame_shape
    if shape == "arch":
        r = w / 2
        return P([("M", x1, y1 + r), ("A", r, r, 0, 0, 1, x2, y1 + r), ("L", x2, y2 - r),
                  ("A", r, r, 0, 0, 1, x1, y2 - r), ("Z",)])
    if shape == "stepped":
        a, b = 10, 6
        return P([("M", x1 + a, y1), ("L", x2 - a, y1), ("L", x2 - a, y1 + b), ("L", x2 - b, y1 + b),
                  ("L", x2 - b, y1 + a), ("L", x2, y1 + a), ("L", x2, y2 - a), ("L", x2 - b, y2 - a),
                  ("L", x2 - b, y2 - b), ("L", x2 - a, y2 - b), ("L", x2 - a, y2), ("L", x1 + a, y2),
                  ("L", x1 + a, y2 - b), ("L", x1 + b, y2 - b), ("L", x1 + b, y2 - a), ("L", x1, y2 - a),
                  ("L", x1, y1 + a), ("L", x1 + b, y1 + a), ("L", x1 + b, y1 + b), ("L", x1 + a, y1 + b), ("Z",)])
    if shape == "chamfer":
        c = 14
        return P([("M", x1 + c, y1), ("L", x2 - c, y1), ("L", x2, y1 + c), ("L", x2, y2 - c), ("L", x2 - c, y2),
                  ("L", x1 + c, y2), ("L", x1, y2 - c), ("L", x1, y1 + c), ("Z",)])
    r = 12 if shape == "round" else 0
    if r:
        return P([("M", x1 + r, y1), ("L", x2 - r, y1), ("A", r, r, 0, 0, 1, x2, y1 + r), ("L", x2, y2 - r),
                  ("A", r, r, 0, 0, 1, x2 - r, y2), ("L", x1 + r, y2), ("A", r, r, 0, 0, 1, x1, y2 - r),
                  ("L", x1, y1 + r), ("A", r, r, 0, 0, 1, x1 + r, y1), ("Z",)])
    return P([("M", x1, y1), ("L", x2, y1), ("L", x2, y2), ("L", x1, y2), ("Z",)])


def frame(sheet, s):
    t = sheet.t
    fx, fy = t.frame_x * sheet.cw, t.frame_y * CH
    box = (fx, fy, sheet.cw - 2 * fx, CH - 2 * fy)
    out = []
    if t.frame_fill:
        out.append(svg.el("path", d=frame_path(t, box), fill=t.frame_fill))
    return out, box


def frame_lines(sheet, s, box, colour=None):
    t = sheet.t
    fx, fy, w, h = box
    colour = colour or t.frame_colour or t.suit_colours[s]
    out = [svg.el("path", d=frame_path(t, box), fill="none", stroke=colour, stroke_width=1.4,
                  stroke_linejoin="miter")]
    if t.frame_double:
        inset = (fx + 3.5, fy + 3.5, w - 7, h - 7)
        out.append(svg.el("path", d=frame_path(t, inset), fill="none", stroke=colour, stroke_width=0.9))
    out.append(_line(fx, CH / 2, fx + w, CH / 2, colour, 1.2, cap="butt"))
    return out


def monogram(sheet, rank, s):
    """Upper half of a minimal court: its letter large, with the suit beside it."""
    t = sheet.t
    colour = t.suit_colours[s]
    label = t.letters.get(rank, glyphs.RANK_LABELS[rank])
    g, w = sheet.glyph(label, colour)
    cap = 0.2 * CH
    k = cap / 100
    cx = sheet.cw / 2
    out = []
    if t.court == "ring":
        out.append(svg.el("circle", cx=cx, cy=0.29 * CH, r=0.22 * sheet.cw + 8, fill="none",
                          stroke=colour, stroke_width=2.2))
        out.append(svg.use(g, cx - w * k / 2 - 4, 0.29 * CH - cap / 2 - 6, s=k))
        ss = 0.08 * sheet.cw
        out.append(svg.use(sheet.suit(s), cx + w * k / 2 - 2, 0.29 * CH + cap / 2 - ss + 4, s=ss / 100))
    elif t.court_headgear:
        # the letter under the rank's headgear, outlined: crown, tiara or cap tell K, Q and J apart at a glance
        cap = 0.15 * CH
        k = cap / 100
        top = 0.24 * CH
        hpal = {"gold": t.face_plain, "trim": t.face_plain, "robes": [colour] * 4}
        out.append(svg.group(headgear(hpal, rank, s, colour, 2.2),
                             transform=f"translate({svg.num(cx)} {svg.num(top - 84)})"))
        out.append(svg.use(g, cx - w * k / 2, top + 2, s=k))
        ss = 0.1 * sheet.cw
        out.append(svg.use(sheet.suit(s), cx - ss / 2, top + cap + 0.03 * CH, s=ss / 100))
    else:
        out.append(svg.use(g, cx - w * k / 2, 0.16 * CH, s=k))
        ss = 0.1 * sheet.cw
        out.append(svg.use(sheet.suit(s), cx - ss / 2, 0.16 * CH + cap + 0.03 * CH, s=ss / 100))
    return out


def court(sheet, rank, s):
    t = sheet.t
    out, box = frame(sheet, s)
    ident = f"f{rank}_{s}"
    if t.court in ("monogram", "ring"):
        sheet.define(ident, lambda: svg.group(monogram(sheet, rank, s), id=ident))
    elif t.court == "pixel":
        sheet.define(ident, lambda: svg.group([pixelart.court(sheet, rank, s)], id=ident))
    elif t.court == "geometric":
        sheet.define(ident, lambda: svg.group(geometric(sheet, rank, s), id=ident))
    elif t.court == "emblem":
        sheet.define(ident, lambda: svg.group(emblem(sheet, rank, s), id=ident))
    else:
        sheet.define(ident, lambda: figure(sheet, rank, s).replace("<g ", f'<g id="{ident}" ', 1))
    out += sheet.both_ends(ident)
    if t.court_frame:
        out += frame_lines(sheet, s, box)
    return out


# --- abstract courts ---------------------------------------------------------------------------------

def geometric(sheet, rank, s):
    """Circle, square and triangle compositions: the rank picks the figure, the suit its colours."""
    pal = sheet.t.court_pal
    ink = pal["ink"]
    cols = pal["robes"]
    a, b, c = cols[s % 4], cols[(s + 1) % 4], cols[(s + 2) % 4]
    cx = sheet.cw / 2
    out = [svg.el("rect", x=cx - 44, y=104, width=88, height=CH / 2 - 104, fill=a)]
    if rank == 13:
        out.append(svg.el("polygon", points=f"{svg.num(cx - 30)},100 {svg.num(cx - 30)},62 {svg.num(cx - 15)},78 "
                                            f"{svg.num(cx)},56 {svg.num(cx + 15)},78 {svg.num(cx + 30)},62 "
                                            f"{svg.num(cx + 30)},100", fill=b))
        out.append(svg.el("circle", cx=cx, cy=124, r=14, fill=c))
    elif rank == 12:
        out.append(svg.el("circle", cx=cx, cy=80, r=24, fill=b))
        out.append(svg.el("polygon", points=f"{svg.num(cx - 18)},150 {svg.num(cx)},112 {svg.num(cx + 18)},150",
                          fill=c))
    else:
        out.append(svg.el("rect", x=cx - 22, y=58, width=44, height=44, fill=b))
        out.append(svg.el("rect", x=cx - 6, y=108, width=12, height=CH / 2 - 108, fill=c))
    out.append(_line(cx - 44, CH / 2, cx + 44, CH / 2, ink, 3, cap="butt"))
    ss = 0.09 * sheet.cw
    out.append(svg.use(sheet.suit(s), cx + 44 - ss - 3, 108, s=ss / 100))
    label = sheet.t.letters.get(rank, glyphs.RANK_LABELS[rank])
    g, w = sheet.glyph(label, ink)
    k = 0.07 * CH / 100
    out.append(svg.use(g, cx - 40, 110, s=k))
    return out


def emblem(sheet, rank, s):
    """Botanical courts: K an oak sprig, Q a rose, J a tulip, each in a wreath."""
    pal = sheet.t.court_pal
    ink, leaf, leaf2 = pal["ink"], pal["leaf"], pal["leaf2"]
    bloom = pal["robes"][s % 4]
    cx, cy = sheet.cw / 2, 0.29 * CH
    out = [svg.el("circle", cx=cx, cy=cy, r=50, fill=pal["white"], stroke=leaf, stroke_width=2.5)]
    for i in range(10):  # wreath leaves
        a = math.radians(i * 36 + 18)
        x, y = cx + 50 * math.cos(a), cy + 50 * math.sin(a)
        out.append(svg.el("ellipse", cx=0, cy=0, rx=9, ry=4, fill=leaf2,
                          transform=f"translate({svg.num(x)} {svg.num(y)}) rotate({svg.num(i * 36 + 108)})"))
    out.append(_line(cx, cy + 6, cx, cy + 42, leaf, 3))
    if rank == 13:  # oak: lobed leaves and acorns
        for d in (-1, 1):
            out.append(_p([("M", cx, cy + 10), ("C", cx + 8 * d, cy - 4, cx + 14 * d, cy - 6, cx + 12 * d, cy - 16),
                           ("C", cx + 22 * d, cy - 14, cx + 26 * d, cy - 22, cx + 22 * d, cy - 30),
                           ("C", cx + 14 * d, cy - 28, cx + 8 * d, cy - 34, cx + 4 * d, cy - 26),
                           ("C", cx + 2 * d, cy - 14, cx, cy - 4, cx, cy + 10), ("Z",)], leaf, ink, 1))
        out.append(svg.el("ellipse", cx=cx, cy=cy - 20, rx=7, ry=9, fill=bloom, stroke=ink, stroke_width=1))
        out.append(_p([("M", cx - 8, cy - 24), ("C", cx - 8, cy - 34, cx + 8, cy - 34, cx + 8, cy - 24), ("Z",)],
                      pal["wood"], ink, 1))
    elif rank == 12:  # rose
        out.append(svg.el("circle", cx=cx, cy=cy - 10, r=20, fill=bloom, stroke=ink, stroke_width=1.2))
        out.append(svg.el("circle", cx=cx, cy=cy - 10, r=12, fill="none", stroke=ink, stroke_width=1.2))
        out.append(svg.el("circle", cx=cx, cy=cy - 10, r=5, fill="none", stroke=ink, stroke_width=1.2))
        out.append(svg.el("ellipse", cx=cx + 14, cy=cy + 22, rx=10, ry=5, fill=leaf, stroke=ink, stroke_width=1,
                          transform=None))
    else:  # tulip
        out.append(_p([("M", cx - 16, cy - 26), ("L", cx - 8, cy - 14), ("L", cx, cy - 30), ("L", cx + 8, cy - 14),
                       ("L", cx + 16, cy - 26), ("C", cx + 18, cy - 4, cx + 10, cy + 4, cx, cy + 4),
                       ("C", cx - 10, cy + 4, cx - 18, cy - 4, cx - 16, cy - 26), ("Z",)], bloom, ink, 1.2))
        out.append(_p([("M", cx, cy + 36), ("C", cx - 16, cy + 30, cx - 22, cy + 14, cx - 20, cy + 6),
                       ("C", cx - 8, cy + 12, cx - 2, cy + 24, cx, cy + 36), ("Z",)], leaf, ink, 1))
    ss = 0.08 * sheet.cw
    out.append(svg.use(sheet.suit(s), cx - ss / 2, cy + 50 + 6, s=ss / 100))
    return out


# --- aces and jokers ---------------------------------------------------------------------------------

def ornate_spade(sheet, size):
    t = sheet.t
    cx, cy = sheet.cw / 2, CH / 2
    ink = t.suit_colours[3]
    accent = t.ace_accent or t.suit_colours[2]
    out = [svg.el("circle", cx=cx, cy=cy, r=size * 0.72, fill="none", stroke=accent, stroke_width=2),
           svg.el("circle", cx=cx, cy=cy, r=size * 0.72 - 5, fill="none", stroke=ink, stroke_width=1)]
    for i in range(12):
        a = math.radians(i * 30)
        r = size * 0.72 + 8
        out.append(svg.el("circle", cx=cx + r * math.cos(a), cy=cy + r * math.sin(a), r=2.2, fill=accent))
    out.append(sheet.pip(3, cx, cy, size, False))
    inner = size * 0.34
    out.append(svg.use(sheet.suit(3, colour=t.face_plain), cx - inner / 2, cy - inner / 2 - size * 0.03,
                       s=inner / 100))
    return out


def joker(sheet, j):
    """Column 0 dark, column 1 red: a jester double-ended, with JOKER down the corners."""
    t = sheet.t
    ink = t.joker_colours[j]
    pal = dict(t.court_pal)
    pal["robes"] = [ink, t.joker_second[j], ink, t.joker_second[j]]
    pal["trim"] = t.joker_second[j]
    ident = f"jk{j}"
    cw = sheet.cw

    def make_star():
        # the minimal themes' joker: a star in a ring, upright in each half
        cx, cy = 0, 0.29 * CH
        r = min(cw * 0.24, 48)
        return svg.group([svg.el("circle", cx=cx, cy=cy, r=r, fill="none", stroke=ink, stroke_width=2.4),
                          svg.el("path", d=star_path(cx, cy, r * 0.8, r * 0.33), fill=ink),
                          svg.el("circle", cx=cx, cy=cy, r=r * 0.16, fill=t.joker_second[j])],
                         id=ident, transform=f"translate({svg.num(cw / 2)} 0)")

    def make_pixel():
        return svg.group([pixelart.jester(sheet, ink, t.joker_second[j])], id=ident)

    def make():
        if t.joker_style == "star":
            return make_star()
        if t.joker_style == "pixel":
            return make_pixel()
        body = []
        lw = pal.get("line", 1.2)
        pink = pal["ink"]
        half_w = min(cw * 0.3, 54)
        # motley tunic in halves of the two colours
        body.append(_p([("M", -half_w, CH / 2), ("L", -half_w + 2, 136), ("C", -half_w + 8, 124, -26, 120, -12, 118),
                        ("L", 0, 118), ("L", 0, CH / 2), ("Z",)], ink, pink, lw))
        body.append(_p([("M", half_w, CH / 2), ("L", half_w - 2, 136), ("C", half_w - 8, 124, 26, 120, 12, 118),
                        ("L", 0, 118), ("L", 0, CH / 2), ("Z",)], t.joker_second[j], pink, lw))
        pts = []
        for i in range(9):
            pts.append(("L", -24 + i * 6, 128 if i % 2 == 0 else 121))
        body.append(_p([("M", -24, 116)] + pts + [("L", 24, 116), ("Z",)], pal["gold"], pink, lw))
        body += head(pal, 11, pink, lw)
        # three-pointed cap with bells
        body.append(_p([("M", -20, 84), ("C", -26, 70, -40, 64, -46, 70), ("C", -32, 56, -14, 58, -6, 70),
                        ("C", -4, 56, 2, 42, 0, 36), ("C", 10, 46, 10, 62, 8, 70), ("C", 16, 58, 34, 56, 46, 68),
                        ("C", 38, 66, 26, 72, 20, 84), ("Z",)], ink, pink, lw))
        body.append(_p([("M", -20, 84), ("L", 20, 84), ("L", 20, 78), ("C", 6, 74, -6, 74, -20, 78), ("Z",)],
                       t.joker_second[j], pink, lw))
        for x, y in ((-46, 70), (0, 36), (46, 68)):
            body.append(svg.el("circle", cx=x, cy=y, r=4, fill=pal["gold"], stroke=pink, stroke_width=lw))
        # a bauble on a stick
        x = min(38, half_w - 8)
        body.append(_line(x, 76, x, 148, pal["wood"], 3))
        body.append(svg.el("circle", cx=x, cy=72, r=7, fill=t.joker_second[j], stroke=pink, stroke_width=lw))
        body.append(svg.el("circle", cx=x - 1, cy=140, r=5.2, fill=pal["skin"], stroke=pink, stroke_width=lw))
        return svg.group(body, id=ident, transform=f"translate({svg.num(cw / 2)} 0)")
    sheet.define(ident, make)

    def make_index():
        g = []
        y = 0.03 * CH
        cap = 0.062 * CH
        k = cap / 100
        for ch in "JOKER":
            gid, w = sheet.glyph(ch, ink)
            g.append(svg.use(gid, t.index_x * cw - w * k / 2, y, s=k))
            y += cap + 0.012 * CH
        star = star_path(t.index_x * cw, y + 10, 9, 4)
        g.append(svg.el("path", d=star, fill=ink))
        return svg.group(g, id=f"ji{j}")
    sheet.define(f"ji{j}", make_index)
    out, box = frame(sheet, 0)
    out += sheet.both_ends(ident)
    if t.court_frame:
        out += frame_lines(sheet, 0, box, ink)
    out += sheet.both_ends(f"ji{j}")
    return out


def star_path(cx, cy, r, inner, points=5, rot=-90):
    cmds = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180 / points)
        rr = r if i % 2 == 0 else inner
        cmds.append(("M" if i == 0 else "L", cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cmds.append(("Z",))
    return P(cmds)
