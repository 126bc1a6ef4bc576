"""The theme record: every knob a design turns, with the defaults of the plain English deck."""

from .glyphs import GlyphStyle

RED, BLACK = "#c8102e", "#1a1a1a"

COURT = {
    "ink": "#1a1a1a", "skin": "#f7dcc0", "hair": ["#e0a526", "#5b3a1e", "#9a9a9a"], "gold": "#f2c230", "white": "#ffffff",
    "robes": ["#c8102e", "#1f4fa0", "#c8102e", "#1f4fa0"], "trim": "#1a1a1a", "lips": "#c8102e",
    "steel": "#d9dde3", "wood": "#8a5a2b", "leaf": "#3d8b37", "leaf2": "#7fb069", "line": 1.2,
}


class Theme:
    def __init__(self, name, **kw):
        self.name = name
        self.cw = 202.5
        self.face = "#ffffff"          # colour, or ("v", top, bottom): a vertical gradient
        self.face_plain = "#ffffff"    # a flat colour close to the face, for cut-outs
        self.border = "#7a7a7a"
        self.border_w = 1.4
        self.radius = 0.065
        self.suit_colours = [BLACK, RED, RED, BLACK]
        self.suit_family = "classic"
        self.suit_gradient = False
        self.suit_outline = None
        self.suit_detail = None        # lines over the pips: "veins" or "hatch"       # (fill, stroke width) draws suits as outlines
        self.glyph = GlyphStyle("sans", 15)
        self.letters = {}
        self.index_cap = 0.1           # rank cap height, fraction of the card height
        self.index_gap = 0.012
        self.index_suit = 0.055
        self.index_x = 0.11            # centre of the index column, fraction of the card width
        self.pip = 0.18
        self.pip_spread = 1.1
        self.ace = 0.42
        self.ornate_spade = True
        self.ace_accent = None
        self.face_decor = None
        self.court = "figure"
        self.court_pal = dict(COURT)
        self.court_frame = True
        self.court_headgear = False    # monograms: draw the rank's headgear above the letter
        self.court_robe = "sash"       # sash, stripes, ermine, checks
        self.frame_shape = "rect"      # rect, arch, stepped, chamfer, round
        self.frame_double = False
        self.frame_x = 0.19
        self.frame_y = 0.11
        self.frame_colour = None
        self.frame_fill = None
        self.joker_style = "jester"    # jester, star, pixel
        self.joker_colours = [BLACK, RED]
        self.joker_second = ["#f2c230", "#f2c230"]
        self.back = {"style": "lattice", "frame": "#ffffff", "field": "#1f4fa0", "ink": "#9fc0ee"}
        for k, v in kw.items():
            if not hasattr(self, k):
                raise KeyError(k)
            setattr(self, k, v)

    def face_fill(self, sheet):
        f = self.face
        if isinstance(f, str):
            return f
        _, top, bottom = f
        return sheet.gradient("facefill", "linearGradient", [(0, top), (1, bottom)], x1=0, y1=0, x2=0, y2=1)
