"""Card backs: a frame and a field of repeated motifs that lie wholly inside the field, so a stack of
face-down cards shows the same pattern in any horizontal strip."""

import math

from . import svg
from .courts import star_path
from .layout import CH

P = svg.path_d


def _grid(sheet, ident, tw, th, box, stagger=False):
    """Uses of #ident (a tile tw × th with its origin top-left) filling box, centred, none crossing it."""
    x0, y0, w, h = box
    cols, rows = int(w // tw), int(h // th)
    if stagger:
        cols = int((w - tw / 2) // tw)
    left = x0 + (w - cols * tw - (tw / 2 if stagger else 0)) / 2
    top = y0 + (h - rows * th) / 2
    out = []
    for r in range(rows):
        dx = tw / 2 if stagger and r % 2 else 0
        for c in range(cols):
            out.append(svg.use(ident, left + c * tw + dx, top + r * th))
    return out


def _tile(sheet, ident, children):
    sheet.define(ident, lambda: svg.group(children, id=ident))
    return ident


def back(sheet):
    t = sheet.t
    b = t.back
    cw = sheet.cw
    r = t.radius * cw
    out = [svg.el("rect", x=1.5, y=1.5, width=cw - 3, height=CH - 3, rx=r, ry=r, fill=b["frame"],
                  stroke=t.border, stroke_width=t.border_w)]
    m = b.get("margin", 0.07) * cw
    box = (m, m, cw - 2 * m, CH - 2 * m)
    field = b["field"]
    if isinstance(field, tuple):
        field = sheet.gradient("backfield", "linearGradient", [(0, field[0]), (1, field[1])], x1=0, y1=0, x2=0,
                               y2=1)
    out.append(svg.el("rect", x=box[0], y=box[1], width=box[2], height=box[3], rx=b.get("field_r", r * 0.6),
                      ry=b.get("field_r", r * 0.6), fill=field,
                      stroke=b.get("line"), stroke_width=b.get("line_w", 1.5) if b.get("line") else None))
    inner = (box[0] + 5, box[1] + 5, box[2] - 10, box[3] - 10)
    out += STYLES[b["style"]](sheet, b, inner)
    return out


def lattice(sheet, b, box):
    s = b.get("size", 16)
    a = b["ink"]
    tid = _tile(sheet, "bt", [svg.el("path", d=P([("M", s / 2, 1), ("L", s - 1, s * 0.7), ("L", s / 2, s * 1.4 - 1),
                                                   ("L", 1, s * 0.7), ("Z",)]),
                                     fill=b.get("fill", "none"), stroke=a, stroke_width=1.6),
                              svg.el("circle", cx=s / 2, cy=s * 0.7, r=1.8, fill=b.get("dot", a))])
    out = _grid(sheet, tid, s, s * 1.4, box)
    if b.get("emblem"):
        out += b["emblem"](sheet, b, box)
    return out


def rosette(sheet, b, box):
    s = b.get("size", 26)
    a, c = b["ink"], b.get("dot", b["ink"])
    h = s / 2
    kids = []
    for i in range(4):
        kids.append(svg.el("ellipse", cx=0, cy=-h * 0.45, rx=h * 0.22, ry=h * 0.42, fill=a,
                           transform=f"translate({svg.num(h)} {svg.num(h)}) rotate({i * 45})"))
    for i in range(4):
        kids.append(svg.el("ellipse", cx=0, cy=h * 0.45, rx=h * 0.22, ry=h * 0.42, fill=a,
                           transform=f"translate({svg.num(h)} {svg.num(h)}) rotate({i * 45})"))
    kids.append(svg.el("circle", cx=h, cy=h, r=h * 0.22, fill=c))
    return _grid(sheet, _tile(sheet, "bt", kids), s, s, box, stagger=b.get("stagger", True))


def checks(sheet, b, box):
    s = b.get("size", 14)
    kids = [svg.el("rect", x=0, y=0, width=s, height=s, fill=b["ink"]),
            svg.el("rect", x=s, y=s, width=s, height=s, fill=b["ink"])]
    return _grid(sheet, _tile(sheet, "bt", kids), 2 * s, 2 * s, box)


def stripes(sheet, b, box):
    s = b.get("size", 12)
    x0, y0, w, h = box
    n = int(w // (2 * s))
    left = x0 + (w - n * 2 * s + s) / 2
    return [svg.el("rect", x=left + i * 2 * s, y=y0, width=s, height=h, fill=b["ink"]) for i in range(n)]


def waves(sheet, b, box):
    x0, y0, w, h = box
    s = b.get("size", 16)
    amp = s * 0.35
    n = int(w // s)
    left = x0 + (w - n * s) / 2
    cmds = [("M", left, amp + 2)]
    for i in range(n):
        x = left + i * s
        cmds.append(("C", x + s * 0.3, 2, x + s * 0.7, 2, x + s, amp + 2) if i % 2 == 0 else
                    ("C", x + s * 0.3, 2 * amp + 2, x + s * 0.7, 2 * amp + 2, x + s, amp + 2))
    rows = int((h - 2 * amp - 4) // (s * 0.6)) + 1
    # every other wave in the second colour when there is one
    inks = [("bw", b["ink"]), ("bw2", b.get("dot", b["ink"]))]
    for ident, ink in inks:
        sheet.define(ident, lambda ident=ident, ink=ink: svg.el(
            "path", id=ident, d=P(cmds), fill="none", stroke=ink, stroke_width=b.get("line_w2", 3),
            stroke_linecap="round"))
    return [svg.use(inks[r % 2][0], 0, y0 + r * s * 0.6) for r in range(rows)]


def stars(sheet, b, box):
    s = b.get("size", 22)
    kids = [svg.el("path", d=star_path(s / 2, s / 2, s * 0.36, s * 0.15), fill=b["ink"])]
    out = _grid(sheet, _tile(sheet, "bt", kids), s, s, box, stagger=True)
    if b.get("emblem"):
        out += b["emblem"](sheet, b, box)
    return out


def sunburst(sheet, b, box):
    s = b.get("size", 30)
    h = s * 0.55
    kids = [svg.el("path", d=P([("M", 1, h), ("A", s / 2 - 1, s / 2 - 1, 0, 0, 1, s - 1, h), ("Z",)]), fill=b["ink"])]
    for i in range(1, 6):
        a = math.radians(180 + i * 30)
        kids.append(svg.el("line", x1=s / 2, y1=h, x2=s / 2 + (s / 2 - 3) * math.cos(a),
                           y2=h + (s / 2 - 3) * math.sin(a), stroke=b["dot"], stroke_width=1.6))
    kids.append(svg.el("circle", cx=s / 2, cy=h, r=3, fill=b["dot"]))
    return _grid(sheet, _tile(sheet, "bt", kids), s, h + 2, box, stagger=True)


def grid_paper(sheet, b, box):
    x0, y0, w, h = box
    s = b.get("size", 12)
    out = []
    n, m = int(w // s), int(h // s)
    left, top = x0 + (w - n * s) / 2, y0 + (h - m * s) / 2
    for i in range(n + 1):
        out.append(svg.el("line", x1=left + i * s, y1=top, x2=left + i * s, y2=top + m * s, stroke=b["ink"],
                          stroke_width=1.8 if i % 5 == 0 else 0.9))
    for j in range(m + 1):
        out.append(svg.el("line", x1=left, y1=top + j * s, x2=left + n * s, y2=top + j * s, stroke=b["ink"],
                          stroke_width=1.8 if j % 5 == 0 else 0.9))
    if b.get("emblem"):
        out += b["emblem"](sheet, b, box)
    return out


def blocks(sheet, b, box):
    s = b.get("size", 28)
    c = b["colours"]
    kids = [svg.el("rect", x=0, y=0, width=s, height=s, fill=c[0]),
            svg.el("circle", cx=s * 1.5, cy=s * 0.5, r=s * 0.45, fill=c[1]),
            svg.el("polygon", points=f"0,{svg.num(2 * s)} {svg.num(s / 2)},{svg.num(s)} {svg.num(s)},{svg.num(2 * s)}",
                   fill=c[2]),
            svg.el("rect", x=s + s * 0.2, y=s + s * 0.2, width=s * 0.6, height=s * 0.6, fill=c[3])]
    return _grid(sheet, _tile(sheet, "bt", kids), 2 * s, 2 * s, box)


def guilloche(sheet, b, box):
    s = b.get("size", 24)
    h = s / 2
    kids = [svg.el("ellipse", cx=h, cy=h, rx=h - 1, ry=h * 0.55, fill="none", stroke=b["ink"], stroke_width=1.3),
            svg.el("ellipse", cx=h, cy=h, rx=h * 0.55, ry=h - 1, fill="none", stroke=b["ink"], stroke_width=1.3),
            svg.el("circle", cx=h, cy=h, r=h * 0.3, fill="none", stroke=b.get("dot", b["ink"]), stroke_width=1.3)]
    return _grid(sheet, _tile(sheet, "bt", kids), s, s * 0.8, box, stagger=True)


def shields(sheet, b, box):
    s = b.get("size", 22)
    kids = [svg.el("path", d=P([("M", 2, 2), ("L", s - 2, 2), ("L", s - 2, s * 0.5),
                                 ("C", s - 2, s * 0.85, s / 2, s * 1.1, s / 2, s * 1.15),
                                 ("C", s / 2, s * 1.1, 2, s * 0.85, 2, s * 0.5), ("Z",)]),
                   fill=b["ink"], stroke=b.get("dot"), stroke_width=1.2 if b.get("dot") else None),
            svg.el("line", x1=s / 2, y1=4, x2=s / 2, y2=s, stroke=b.get("dot", b["field"]), stroke_width=1.4)]
    return _grid(sheet, _tile(sheet, "bt", kids), s + 2, s * 1.2, box, stagger=True)


def lily(sheet, b, box):
    s = b.get("size", 24)
    h = s / 2
    kids = [svg.el("path", d=P([("M", h, 1), ("C", h + 5, s * 0.25, h + 4, s * 0.45, h, s * 0.62),
                                 ("C", h - 4, s * 0.45, h - 5, s * 0.25, h, 1), ("Z",),
                                 ("M", h - 1.5, s * 0.6), ("C", h - 6, s * 0.3, h - 14, s * 0.3, h - 10, s * 0.55),
                                 ("C", h - 8, s * 0.62, h - 5, s * 0.64, h - 1.5, s * 0.64), ("Z",),
                                 ("M", h + 1.5, s * 0.6), ("C", h + 6, s * 0.3, h + 14, s * 0.3, h + 10, s * 0.55),
                                 ("C", h + 8, s * 0.62, h + 5, s * 0.64, h + 1.5, s * 0.64), ("Z",),
                                 ("M", h - 6, s * 0.66), ("L", h + 6, s * 0.66), ("L", h + 6, s * 0.72),
                                 ("L", h - 6, s * 0.72), ("Z",),
                                 ("M", h - 1.5, s * 0.72), ("L", h + 1.5, s * 0.72), ("L", h + 3, s * 0.92),
                                 ("L", h - 3, s * 0.92), ("Z",)]), fill=b["ink"])]
    return _grid(sheet, _tile(sheet, "bt", kids), s, s, box, stagger=True)


def leaves(sheet, b, box):
    s = b.get("size", 24)
    kids = [svg.el("path", d=P([("M", 3, s - 3), ("C", 3, s * 0.4, s * 0.4, 3, s - 3, 3),
                                 ("C", s - 3, s * 0.6, s * 0.6, s - 3, 3, s - 3), ("Z",)]), fill=b["ink"]),
            svg.el("line", x1=4, y1=s - 4, x2=s - 6, y2=6, stroke=b.get("dot", b["field"]), stroke_width=1.2)]
    return _grid(sheet, _tile(sheet, "bt", kids), s, s, box, stagger=True)


def lozenge(sheet, b, box):
    s = b.get("size", 20)
    kids = [svg.el("path", d=P([("M", s / 2, 1), ("L", s - 1, s * 0.75), ("L", s / 2, s * 1.5 - 1),
                                 ("L", 1, s * 0.75), ("Z",)]), fill=b["ink"])]
    for i in range(1, 4):  # hatching like a woodcut
        y = s * 0.75 + (i - 2) * s * 0.3
        kids.append(svg.el("line", x1=s * 0.3, y1=y, x2=s * 0.7, y2=y, stroke=b["dot"], stroke_width=1.2))
    return _grid(sheet, _tile(sheet, "bt", kids), s, s * 1.5, box)


def pixel_checks(sheet, b, box):
    s = b.get("size", 15)
    kids = [svg.el("rect", x=0, y=0, width=s, height=s, fill=b["ink"]),
            svg.el("rect", x=s, y=s, width=s, height=s, fill=b["ink"]),
            svg.el("rect", x=s * 0.34, y=s * 1.34, width=s * 0.33, height=s * 0.33, fill=b["dot"]),
            svg.el("rect", x=s * 1.34, y=s * 0.34, width=s * 0.33, height=s * 0.33, fill=b["dot"])]
    return _grid(sheet, _tile(sheet, "bt", kids), 2 * s, 2 * s, box)


def solid(sheet, b, box):
    x0, y0, w, h = box
    out = [svg.el("rect", x=x0 + 4, y=y0 + 4, width=w - 8, height=h - 8, fill="none", stroke=b["ink"],
                  stroke_width=b.get("line_w2", 1.2))]
    if b.get("dot"):
        out.append(svg.el("line", x1=x0 + 4, y1=y0 + h * 0.5, x2=x0 + w - 4, y2=y0 + h * 0.5, stroke=b["dot"],
                          stroke_width=2))
    return out


def gloss(sheet, b, box):
    out = dots(sheet, b, box)
    if b.get("emblem"):
        out += b["emblem"](sheet, b, box)
    return out


def dots(sheet, b, box):
    s = b.get("size", 16)
    kids = [svg.el("circle", cx=s / 2, cy=s / 2, r=s * 0.22, fill=b["ink"])]
    return _grid(sheet, _tile(sheet, "bt", kids), s, s, box, stagger=True)


STYLES = {"lattice": lattice, "rosette": rosette, "checks": checks, "stripes": stripes, "waves": waves,
          "stars": stars, "sunburst": sunburst, "grid": grid_paper, "blocks": blocks, "guilloche": guilloche,
          "shields": shields, "lily": lily, "leaves": leaves, "lozenge": lozenge, "pixel": pixel_checks,
          "solid": solid, "gloss": gloss, "dots": dots}
