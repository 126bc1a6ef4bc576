"""Builds one theme's card sheet: 13 columns (ace to king) × 4 suit rows, then the two jokers and the back."""

from . import backs, courts, glyphs, layout, suits, svg
from .layout import CH


def mix(a, b, f):
    """Colour a moved the fraction f toward b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * f):02x}" for x, y in zip(ca, cb))


class Sheet:
    def __init__(self, theme):
        self.t = theme
        self.cw = theme.cw
        self.defs = []
        self._ids = set()

    # -- defs ----------------------------------------------------------------------------------------------
    def define(self, ident, make):
        """Adds a defs entry once; `make` returns its text."""
        if ident not in self._ids:
            self._ids.add(ident)
            self.defs.append(make())
        return ident

    def colour_id(self, colour):
        return colour.lstrip("#")

    def suit(self, s, colour=None, outline=None):
        """#id of suit s filled with colour (default: the theme's suit colour)."""
        t = self.t
        colour = colour or t.suit_colours[s]
        outline = t.suit_outline if outline is None else outline
        ident = f"s{s}{self.colour_id(colour)}{'o' if outline else ''}"

        def make():
            d = suits.suit_d(t.suit_family, s)
            if t.suit_gradient and not outline:
                fill = self.gradient(f"sg{self.colour_id(colour)}", "linearGradient",
                                     [(0, mix(colour, "#ffffff", 0.2)), (0.6, colour), (1, mix(colour, "#000000", 0.25))],
                                     x1=0, y1=0, x2=0, y2=1)
                return svg.el("path", id=ident, d=d, fill=fill)
            if outline:
                return svg.el("path", id=ident, d=d, fill=outline[0], stroke=colour, stroke_width=outline[1],
                              stroke_linejoin="round")
            return svg.el("path", id=ident, d=d, fill=colour)
        return self.define(ident, make)

    def glyph(self, label, colour, style=None):
        style = style or self.t.glyph
        ident = f"g{self.colour_id(colour)}{style.kind[0]}{'t' if label == '10' else label}"
        ident = ident.encode("ascii", "backslashreplace").decode().replace("\\", "u")

        def make():
            text, w = style.element(label, colour, ident)
            return text
        self.define(ident, make)
        if style.kind == "pixel":
            w, _ = glyphs.pixel_d(label)
        else:
            w = glyphs.STROKES[label][0] * style.condense
        return ident, w

    def index(self, rank, s):
        """The corner index: rank above a small suit, drawn at the card's top left."""
        t = self.t
        ident = f"i{rank}_{s}"

        def make():
            colour = t.suit_colours[s]
            label = t.letters.get(rank, glyphs.RANK_LABELS[rank])
            g, w = self.glyph(label, colour)
            cap = t.index_cap * CH
            k = cap / 100
            cx = t.index_x * self.cw
            top = 0.024 * CH
            parts = [svg.use(g, cx - w * k / 2, top, s=k)]
            ss = t.index_suit * CH
            parts.append(svg.use(self.suit(s, outline=False), cx - ss / 2, top + cap + t.index_gap * CH, s=ss / 100))
            return svg.group(parts, id=ident)
        return self.define(ident, make)

    # -- cards ---------------------------------------------------------------------------------------------
    def base(self):
        t = self.t

        def make():
            fill = t.face_fill(self)
            r = t.radius * self.cw
            return svg.el("rect", id="base", x=1.5, y=1.5, width=self.cw - 3, height=CH - 3, rx=r, ry=r,
                          fill=fill, stroke=t.border, stroke_width=t.border_w)
        return self.define("base", make)

    def gradient(self, ident, kind, stops, **geom):
        def make():
            body = "".join(svg.el("stop", offset=o, stop_color=c) for o, c in stops)
            return f'<{kind} id="{ident}" {svg.attrs(**geom)}>{body}</{kind}>'
        self.define(ident, make)
        return f"url(#{ident})"

    def both_ends(self, ident):
        """The item drawn upright and turned half round about the card's centre."""
        return [svg.use(ident), svg.use(ident, self.cw, CH, rot=180)]

    def pip_suit(self, s):
        """The suit as drawn for pips and aces: with the theme's detail lines, in the face colour, over it."""
        t = self.t
        if not t.suit_detail:
            return self.suit(s)
        ident = f"p{s}"

        def make():
            d = suits.DETAILS[t.suit_detail][s]
            return svg.group([svg.use(self.suit(s)),
                              svg.el("path", d=d, fill="none", stroke=t.face_plain, stroke_width=3.2,
                                     stroke_linecap="round")], id=ident)
        return self.define(ident, make)

    def pip(self, s, x, y, size, flip):
        sid = self.pip_suit(s)
        h = size / 2
        if flip:
            return svg.use(sid, x + h, y + h, s=size / 100, rot=180)
        return svg.use(sid, x - h, y - h, s=size / 100)

    def number_card(self, rank, s):
        t = self.t
        size = t.pip * self.cw
        out = []
        for col, row in layout.PIPS[rank]:
            out.append(self.pip(s, col * self.cw, layout.pip_y(row, CH, t.pip_spread), size, row > 0.5))
        return out

    def ace(self, s):
        t = self.t
        size = t.ace * self.cw
        out = []
        if s == 3 and t.ornate_spade:
            out += courts.ornate_spade(self, size)
        else:
            out.append(self.pip(s, self.cw / 2, CH / 2, size, False))
        return out

    def card(self, col, row, body):
        x, y = col * self.cw, row * CH
        return svg.group([svg.use(self.base())] + body, transform=f"translate({svg.num(x)} {svg.num(y)})")

    def face(self, rank, s):
        t = self.t
        body = []
        if t.face_decor:
            body += t.face_decor(self)
        if rank == 1:
            body += self.ace(s)
        elif rank <= 10:
            body += self.number_card(rank, s)
        else:
            body += courts.court(self, rank, s)
        body += self.both_ends(self.index(rank, s))
        return body

    def build(self):
        body = []
        for s in range(4):
            for rank in range(1, 14):
                body.append(self.card(rank - 1, s, self.face(rank, s)))
        for j in range(2):
            body.append(self.card(j, 4, courts.joker(self, j)))
        back = backs.back(self)
        body.append(svg.group(back, transform=f"translate({svg.num(2 * self.cw)} {svg.num(4 * CH)})"))
        return svg.document(13 * self.cw, 5 * CH, self.defs, body)
