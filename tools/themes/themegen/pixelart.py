"""Pixel-art courts: each half figure is a small bitmap of palette letters drawn as rectangles."""

from . import svg
from .layout import CH

# 10 columns × 9 rows, one cell = 11 units. Letters: k ink, s skin, h hair, g gold, r robe, t robe two,
# w white, j jewel; '.' is empty.
FIGURES = {
    13: ["..g.g.g...", "..ggjgg...", "..sssss...", "..sksks...", "..hssshh..", "..hhhhh...",
         ".rrwwwrr..", "rrrtgtrrr.", "rrrtgtrrr."],
    12: ["...gjg....", "..ggggg...", ".hsssssh..", ".hskssk h.".replace(" ", "h"), ".hsssssh..",
         ".hhsjsh...", ".twwwwwt..", "ttrrgrrtt.", "ttrrgrrtt."],
    11: ["....gg....", "..rrrrrg..", "..sssss...", "..sksks...", "..sssss...", "...sss....",
         ".ttwwwtt..", "tttrgrttt.", "tttrgrttt."],
}


def court(sheet, rank, s):
    pal = sheet.t.court_pal
    robes = pal["robes"]
    colours = {"k": pal["ink"], "s": pal["skin"], "h": pal["hair"][rank - 11], "g": pal["gold"],
               "r": robes[s % 4], "t": robes[(s + 1) % 4], "w": pal["white"], "j": robes[(s + 2) % 4]}
    cell = 11
    rows = FIGURES[rank]
    left = sheet.cw / 2 - 5 * cell + cell / 2
    top = CH / 2 - len(rows) * cell
    by_colour = {}
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch in colours:
                by_colour.setdefault(ch, []).append(
                    f"M{svg.num(left + c * cell)} {svg.num(top + r * cell)}h{cell}v{cell}h-{cell}Z")
    parts = [svg.el("path", d="".join(d), fill=colours[k]) for k, d in sorted(by_colour.items())]
    # the held attribute: a staff of pixels on the right
    x = left + 9 * cell
    parts.append(svg.el("rect", x=x + 3, y=top, width=5, height=len(rows) * cell, fill=pal["wood"]))
    parts.append(svg.el("rect", x=x, y=top - cell, width=cell, height=cell, fill=pal["gold"]))
    return svg.group(parts)


JESTER = ["k.......k.", "bk.....kb.", ".rk.k.kr..", ".rrrbrrr..", "..sssss...", "..seses...", "..sssss...",
          ".rbrbrbr..", "rrbbrrbbr.", "rrbbrrbbr."]


def jester(sheet, ink, second):
    pal = sheet.t.court_pal
    colours = {"k": pal["gold"], "s": pal["skin"], "r": ink, "b": second, "e": pal["ink"]}
    cell = 11
    left = sheet.cw / 2 - 5 * cell + cell / 2
    top = CH / 2 - len(JESTER) * cell
    by_colour = {}
    for r, row in enumerate(JESTER):
        for c, ch in enumerate(row):
            if ch in colours:
                by_colour.setdefault(ch, []).append(
                    f"M{svg.num(left + c * cell)} {svg.num(top + r * cell)}h{cell}v{cell}h-{cell}Z")
    parts = [svg.el("path", d="".join(d), fill=colours[k]) for k, d in sorted(by_colour.items())]
    return svg.group(parts)
