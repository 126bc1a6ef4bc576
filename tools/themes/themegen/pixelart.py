"""Pixel-art courts: each half figure is a small bitmap of palette letters drawn as rectangles."""

from . import svg
from .layout import CH

CELL = 11

# 10 columns × 9 rows, one cell = CELL units. Letters: k ink, s skin, h hair, g gold, r robe, t robe two,
# w white, j jewel; '.' is empty.
FIGURES = {
    13: ["..g.g.g...", "..ggjgg...", "..sssss...", "..sksks...", "..hssshh..", "..hhhhh...",
         ".rrwwwrr..", "rrrtgtrrr.", "rrrtgtrrr."],
    12: ["...gjg....", "..ggggg...", ".hsssssh..", ".hskssk h.".replace(" ", "h"), ".hsssssh..",
         ".hhsjsh...", ".twwwwwt..", "ttrrgrrtt.", "ttrrgrrtt."],
    11: ["....gg....", "..rrrrrg..", "..sssss...", "..sksks...", "..sssss...", "...sss....",
         ".ttwwwtt..", "tttrgrttt.", "tttrgrttt."],
}


def _origin(sheet, rows):
    """Top-left corner of a half figure: centred across the card, its foot on the card's middle."""
    return sheet.cw / 2 - 5 * CELL + CELL / 2, CH / 2 - len(rows) * CELL


def _figure(rows, colours, left, top):
    """One path per palette letter, every cell of that letter a square."""
    by_colour = {}
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch in colours:
                by_colour.setdefault(ch, []).append(
                    f"M{svg.num(left + c * CELL)} {svg.num(top + r * CELL)}h{CELL}v{CELL}h-{CELL}Z")
    return [svg.el("path", d="".join(d), fill=colours[k]) for k, d in sorted(by_colour.items())]


def court(sheet, rank, s):
    pal = sheet.t.court_pal
    robes = pal["robes"]
    colours = {"k": pal["ink"], "s": pal["skin"], "h": pal["hair"][rank - 11], "g": pal["gold"],
               "r": robes[s % 4], "t": robes[(s + 1) % 4], "w": pal["white"], "j": robes[(s + 2) % 4]}
    rows = FIGURES[rank]
    left, top = _origin(sheet, rows)
    parts = _figure(rows, colours, left, top)
    # the held attribute: a staff of pixels on the right
    x = left + 9 * CELL
    parts.append(svg.el("rect", x=x + 3, y=top, width=5, height=len(rows) * CELL, fill=pal["wood"]))
    parts.append(svg.el("rect", x=x, y=top - CELL, width=CELL, height=CELL, fill=pal["gold"]))
    return svg.group(parts)


JESTER = ["k.......k.", "bk.....kb.", ".rk.k.kr..", ".rrrbrrr..", "..sssss...", "..seses...", "..sssss...",
          ".rbrbrbr..", "rrbbrrbbr.", "rrbbrrbbr."]


def jester(sheet, ink, second):
    pal = sheet.t.court_pal
    colours = {"k": pal["gold"], "s": pal["skin"], "r": ink, "b": second, "e": pal["ink"]}
    return svg.group(_figure(JESTER, colours, *_origin(sheet, JESTER)))
