"""The 26 designs, in table order (file names lower-cased, byte order)."""

from . import svg
from .courts import star_path
from .glyphs import GlyphStyle
from .layout import CH
from .theme import COURT, Theme

P = svg.path_d


def pal(**kw):
    p = dict(COURT)
    p.update(kw)
    return p


# --- face and back decorations -------------------------------------------------------------------------

def blueprint_grid(sheet):
    """Faint drafting grid on every face, drawn once in defs."""
    def make():
        lines = []
        step = 22.5
        for i in range(1, int(sheet.cw // step) + 1):
            lines.append(svg.el("line", x1=i * step, y1=6, x2=i * step, y2=CH - 6, stroke="#3566a6", stroke_width=0.9))
        for j in range(1, int(CH // step)):
            lines.append(svg.el("line", x1=6, y1=j * step, x2=sheet.cw - 6, y2=j * step, stroke="#3566a6",
                                stroke_width=0.9))
        return svg.group(lines, id="grid")
    sheet.define("grid", make)
    return [svg.use("grid")]


def ornamental_border(sheet):
    def make():
        cw = sheet.cw
        m = 0.045 * cw
        out = [svg.el("rect", x=m + 0.17 * cw, y=m, width=cw - 2 * m - 0.34 * cw, height=CH - 2 * m, fill="none",
                      stroke="#b8963e", stroke_width=1.2)]
        for y in (m, CH - m):
            for i in range(5):
                x = cw / 2 + (i - 2) * 12
                out.append(svg.el("path", d=P([("M", x, y - 4), ("L", x + 4, y), ("L", x, y + 4), ("L", x - 4, y),
                                                ("Z",)]), fill="#b8963e"))
        return svg.group(out, id="orn")
    sheet.define("orn", make)
    return [svg.use("orn")]


def compass_rose(sheet, b, box):
    x0, y0, w, h = box
    cx, cy = x0 + w / 2, y0 + h / 2
    r = min(w, h) * 0.32
    out = [svg.el("circle", cx=cx, cy=cy, r=r, fill=b["field"], stroke=b["ink"], stroke_width=2),
           svg.el("circle", cx=cx, cy=cy, r=r * 0.8, fill="none", stroke=b["ink"], stroke_width=1)]
    out.append(svg.el("path", d=star_path(cx, cy, r * 0.95, r * 0.2, 4), fill=b["ink"]))
    out.append(svg.el("path", d=star_path(cx, cy, r * 0.6, r * 0.15, 4, rot=-45), fill=b["dot"]))
    return out


def sun_and_moon(sheet, b, box):
    x0, y0, w, h = box
    cx = x0 + w / 2
    out = []
    for cy, sun in ((y0 + h * 0.3, True), (y0 + h * 0.7, False)):
        out.append(svg.el("circle", cx=cx, cy=cy, r=34, fill=b["field"], stroke=b["ink"], stroke_width=2))
        if sun:
            out.append(svg.el("path", d=star_path(cx, cy, 28, 16, 12), fill=b["ink"]))
            out.append(svg.el("circle", cx=cx, cy=cy, r=13, fill=b["dot"]))
        else:
            out.append(svg.el("path", d=P([("M", cx + 4, cy - 24), ("A", 24, 24, 0, 1, 0, cx + 4, cy + 24),
                                            ("A", 30, 30, 0, 0, 1, cx + 4, cy - 24), ("Z",)]), fill=b["ink"]))
    return out


def gloss_emblem(sheet, b, box):
    x0, y0, w, h = box
    cx, cy = x0 + w / 2, y0 + h / 2
    return [svg.el("circle", cx=cx, cy=cy, r=44, fill=b["dot"], stroke="#ffffff", stroke_width=3),
            svg.el("path", d=star_path(cx, cy, 32, 13), fill="#ffffff")]


def eagle(sheet, b, box):
    """A stylised eagle of straight strokes over the lattice."""
    x0, y0, w, h = box
    cx, cy = x0 + w / 2, y0 + h / 2
    wing = [("M", cx, cy - 6), ("L", cx - 62, cy - 40), ("L", cx - 54, cy - 22), ("L", cx - 66, cy - 18),
            ("L", cx - 52, cy - 4), ("L", cx - 60, cy + 4), ("L", cx - 40, cy + 10), ("L", cx - 14, cy + 4)]
    right = [(c[0], 2 * cx - c[1], c[2]) if c[0] != "Z" else c for c in wing]
    body = [("M", cx - 14, cy - 30), ("L", cx + 14, cy - 30), ("L", cx + 16, cy + 20), ("L", cx + 24, cy + 48),
            ("L", cx, cy + 38), ("L", cx - 24, cy + 48), ("L", cx - 16, cy + 20), ("Z",)]
    head = [("M", cx - 10, cy - 30), ("L", cx - 6, cy - 46), ("L", cx + 8, cy - 48), ("L", cx + 20, cy - 40),
            ("L", cx + 8, cy - 38), ("L", cx + 10, cy - 30), ("Z",)]
    out = [svg.el("circle", cx=cx, cy=cy, r=min(w, h) * 0.42, fill=b["field"], stroke=b["ink"], stroke_width=2.5)]
    for shape in (wing + [("Z",)], right + [("Z",)], body, head):
        out.append(svg.el("path", d=P(shape), fill=b["dot"], stroke=b["field"], stroke_width=1.5,
                          stroke_linejoin="round"))
    out.append(svg.el("circle", cx=cx + 4, cy=cy - 40, r=2.5, fill=b["field"]))
    return out


def medallion_emblem(sheet, b, box):
    x0, y0, w, h = box
    cx, cy = x0 + w / 2, y0 + h / 2
    out = [svg.el("ellipse", cx=cx, cy=cy, rx=w * 0.34, ry=h * 0.26, fill=b["field"], stroke=b["ink"],
                  stroke_width=3)]
    for i in range(8):
        out.append(svg.el("ellipse", cx=0, cy=-22, rx=7, ry=18, fill=b["ink"],
                          transform=f"translate({svg.num(cx)} {svg.num(cy)}) rotate({i * 45})"))
    out.append(svg.el("circle", cx=cx, cy=cy, r=9, fill=b["dot"]))
    return out


# --- the designs --------------------------------------------------------------------------------------

RED, BLACK = "#c8102e", "#1a1a1a"
SERIF = GlyphStyle("serif", 13)

THEMES = [
    Theme("adler.svgz", court_robe="ermine", frame_double=True, face="#fbf6e9", face_plain="#fbf6e9", border="#6d5a2e",
          suit_colours=[BLACK, "#a3132b", "#a3132b", BLACK], glyph=SERIF,
          court_pal=pal(robes=["#a3132b", "#1a1a1a", "#c9a227", "#1a1a1a"], gold="#c9a227", trim="#1a1a1a",
                        hair=["#c9a227", "#3b2a1a", "#5a5a5a"], white="#fbf6e9"),
          frame_colour="#c9a227", ace_accent="#c9a227", joker_second=["#c9a227", "#c9a227"],
          joker_colours=[BLACK, "#a3132b"],
          back={"style": "lattice", "frame": "#fbf6e9", "field": "#1a1a1a", "ink": "#c9a227", "dot": "#c9a227",
                "size": 14, "emblem": eagle}),
    Theme("anglo.svgz"),
    Theme("anglo_poker.svgz", frame_shape="round", cw=225, index_cap=0.12, index_suit=0.06, index_x=0.105, frame_x=0.2,
          back={"style": "lattice", "frame": "#ffffff", "field": "#b3122e", "ink": "#f2a3ae"}),
    Theme("art_deco.svgz", court_robe="stripes", frame_shape="stepped", cw=195, face="#f5efe0", face_plain="#f5efe0", border="#6b5a2e",
          suit_colours=["#111111", "#b5121b", "#b5121b", "#111111"], suit_family="geometric",
          glyph=GlyphStyle("sans", 13, condense=0.72, cap="butt", join="miter"), index_cap=0.115,
          court_pal=pal(robes=["#111111", "#c9a227", "#111111", "#b5121b"], gold="#d8b448", trim="#c9a227",
                        hair=["#111111", "#111111", "#6b6b6b"], skin="#f1d7b8", deco=True),
          frame_colour="#c9a227", frame_fill="#efe4c8", joker_second=["#c9a227", "#c9a227"],
          back={"style": "sunburst", "frame": "#f5efe0", "field": "#111111", "ink": "#c9a227", "dot": "#111111",
                "size": 28}),
    Theme("atlasnye.svgz", court_robe="stripes", frame_double=True, cw=208, glyph=SERIF,
          court_pal=pal(robes=["#b01c2e", "#1d3f8f", "#c98a1b", "#2f7a3b"], gold="#d8aa2e", trim="#c98a1b"),
          frame_colour="#c98a1b",
          back={"style": "rosette", "frame": "#ffffff", "field": "#7a0f1c", "ink": "#d8aa2e", "dot": "#f3dc8a"}),
    Theme("atlasnye_skat.svgz", court_robe="stripes", frame_double=True, cw=208, glyph=SERIF,
          suit_colours=[BLACK, "#e07000", RED, "#1f6f3a"],
          court_pal=pal(robes=["#b01c2e", "#1d3f8f", "#c98a1b", "#2f7a3b"], gold="#d8aa2e", trim="#2f7a3b"),
          frame_colour="#c98a1b",
          back={"style": "rosette", "frame": "#ffffff", "field": "#14482a", "ink": "#d8aa2e", "dot": "#f3dc8a",
                "stagger": False}),
    Theme("bauhaus.svgz", joker_style="star", cw=225, suit_colours=[BLACK, "#d52b1e", "#d52b1e", BLACK], suit_family="geometric",
          glyph=GlyphStyle("sans", 17, cap="butt", join="miter"), border="#1a1a1a", radius=0.05,
          court="geometric", court_frame=False,
          court_pal=pal(robes=["#d52b1e", "#1f4fa0", "#f2c230", "#1a1a1a"]),
          joker_second=["#1f4fa0", "#f2c230"],
          back={"style": "blocks", "frame": "#ffffff", "field": "#f4f1e8",
                "colours": ["#d52b1e", "#1f4fa0", "#f2c230", "#1a1a1a"], "size": 22, "field_r": 0}),
    Theme("blueprint.svgz", face="#1f4e8c", face_plain="#1f4e8c", border="#0f2f5c",
          suit_colours=["#ffffff", "#ff8a65", "#ff8a65", "#ffffff"], suit_outline=("#1f4e8c", 9),
          glyph=GlyphStyle("sans", 11), face_decor=blueprint_grid,
          court_pal=pal(ink="#ffffff", skin="#1f4e8c", hair=["#2a5fa3", "#2a5fa3", "#2a5fa3"], gold="#1f4e8c",
                        white="#1f4e8c", robes=["#1f4e8c", "#2a5fa3", "#1f4e8c", "#2a5fa3"], trim="#2a5fa3",
                        lips="#ff8a65", steel="#1f4e8c", wood="#ffffff", leaf="#ffffff", line=1.4),
          frame_colour="#9cc3f0", joker_colours=["#ffffff", "#ff8a65"], joker_second=["#2a5fa3", "#2a5fa3"],
          back={"style": "grid", "frame": "#dce8f7", "field": "#1f4e8c", "ink": "#8fb6e8", "dot": "#ff8a65",
                "size": 12, "emblem": compass_rose}),
    Theme("botanical.svgz", suit_detail="veins", frame_shape="round", face="#fbf7ec", face_plain="#fbf7ec", border="#7d8f6a",
          suit_colours=["#1f3327", "#b8322a", "#b8322a", "#1f3327"], suit_family="soft", glyph=SERIF,
          court="emblem", court_frame=True, frame_colour="#7d8f6a",
          court_pal=pal(robes=["#6b3fa0", "#e0782a", "#c8324a", "#d8a92a"], leaf="#3d7a3a", leaf2="#8fb573",
                        white="#f4f7ea", wood="#7a5230"),
          joker_colours=["#1f3327", "#b8322a"], joker_second=["#8fb573", "#e8b04a"],
          back={"style": "leaves", "frame": "#fbf7ec", "field": "#8aa57a", "ink": "#587a4a", "dot": "#b9cfa8"}),
    Theme("clubkarte.svgz", court_robe="checks", border="#333333", border_w=2.2, letters={11: "B", 12: "D", 13: "K"},
          glyph=GlyphStyle("sans", 18), pip=0.19,
          court_pal=pal(robes=["#2f6fb5", "#d9332b", "#2f9e44", "#f2c230"], line=1.8, trim="#2f6fb5"),
          back={"style": "checks", "frame": "#ffffff", "field": "#ffffff", "ink": "#2f7a3b", "size": 12,
                "line": "#2f7a3b", "line_w": 2}),
    Theme("guyenne-classic.svgz", court_robe="ermine", face="#fdf8ec", face_plain="#fdf8ec", glyph=GlyphStyle("serif", 14),
          index_cap=0.11, index_suit=0.052,
          court_pal=pal(robes=["#24489c", "#c8102e", "#e8b923", "#24489c"], gold="#e8b923", trim="#c8102e"),
          back={"style": "lily", "frame": "#fdf8ec", "field": "#24489c", "ink": "#e8d9a8"}),
    Theme("high_contrast.svgz", joker_style="star", cw=225, border="#000000", border_w=2.2, suit_colours=["#000000", "#d00000",
                                                                                       "#d00000", "#000000"],
          glyph=GlyphStyle("sans", 19), index_cap=0.13, index_suit=0.052, index_gap=0.008, index_x=0.115,
          pip=0.19, court="monogram", court_headgear=True, frame_colour="#000000",
          joker_colours=["#000000", "#d00000"], joker_second=["#ffffff", "#ffffff"],
          court_pal=pal(ink="#000000"),
          back={"style": "checks", "frame": "#ffffff", "field": "#ffffff", "ink": "#000000", "size": 18,
                "line": "#000000", "line_w": 3}),
    Theme("minimum.svgz", joker_style="star", border="#a8a8a8", suit_family="soft", glyph=GlyphStyle("sans", 10),
          court="monogram", court_frame=False,
          back={"style": "solid", "frame": "#ffffff", "field": "#50657d", "ink": "#8fa3ba", "margin": 0.05}),
    Theme("minimum_dark.svgz", joker_style="star", face="#2b2b2b", face_plain="#2b2b2b", border="#5c5c5c",
          suit_colours=["#f0f0f0", "#ff6b6b", "#ff6b6b", "#f0f0f0"], suit_family="soft",
          glyph=GlyphStyle("sans", 12), court="monogram", court_frame=False,
          joker_colours=["#f0f0f0", "#ff6b6b"], joker_second=["#444444", "#444444"],
          court_pal=pal(ink="#f0f0f0", skin="#d9c2a8", gold="#bfa76a", white="#3a3a3a"),
          back={"style": "solid", "frame": "#2b2b2b", "field": "#161616", "ink": "#444444", "dot": "#ff6b6b",
                "margin": 0.05}),
    Theme("mittelalter.svgz", court_robe="checks", frame_shape="chamfer", cw=195, face=("v", "#f3e7c9", "#e8d6ab"), face_plain="#efe0bc", border="#5b3a1e",
          suit_colours=["#3b2414", "#c0391b", "#c0391b", "#3b2414"], suit_family="angular",
          glyph=GlyphStyle("sans", 17, condense=0.85, cap="square", join="miter"),
          court_pal=pal(ink="#3b2414", robes=["#c0391b", "#5b3a1e", "#c0391b", "#2f5a2a"], gold="#d9a441",
                        trim="#5b3a1e", white="#f3e7c9", skin="#f0d6b0"),
          frame_colour="#5b3a1e", joker_colours=["#3b2414", "#c0391b"], joker_second=["#d9a441", "#d9a441"],
          back={"style": "shields", "frame": "#efe0bc", "field": "#7d1a12", "ink": "#b3362a", "dot": "#d9a441"}),
    Theme("neoclassical.svgz", court_robe="ermine", frame_double=True, glyph=GlyphStyle("serif", 11),
          court_pal=pal(robes=["#1c2f5e", "#8a6d1e", "#1c2f5e", "#6b1e2a"], gold="#c9a227", trim="#c9a227",
                        line=1.0),
          frame_colour="#c9a227",
          back={"style": "guilloche", "frame": "#ffffff", "field": "#1c2f5e", "ink": "#c9b57a", "dot": "#7f95c4"}),
    Theme("neoclassical_4_color.svgz", court_robe="ermine", frame_double=True, glyph=GlyphStyle("serif", 11),
          suit_colours=["#1e6b34", "#e07000", RED, BLACK],
          court_pal=pal(robes=["#1c2f5e", "#8a6d1e", "#1c2f5e", "#6b1e2a"], gold="#c9a227", trim="#c9a227",
                        line=1.0),
          frame_colour="#c9a227",
          back={"style": "guilloche", "frame": "#ffffff", "field": "#14625f", "ink": "#d8e8c0", "dot": "#7fc4b8"}),
    Theme("ornamental.svgz", frame_y=0.075, frame_shape="arch", frame_double=True, face="#fcf8ee", face_plain="#fcf8ee", glyph=SERIF, face_decor=ornamental_border,
          court_pal=pal(robes=["#5a1e4f", "#1f5e6b", "#a33b2a", "#2f4f8f"], gold="#d4af37", trim="#d4af37"),
          frame_colour="#b8963e", frame_fill="#f6edd5", ace_accent="#b8963e",
          back={"style": "lattice", "frame": "#fcf8ee", "field": "#5a1e4f", "ink": "#e3c77a", "dot": "#e3c77a",
                "size": 13, "emblem": medallion_emblem}),
    Theme("paris.svgz", court_robe="stripes", frame_shape="round", letters={11: "V", 12: "D", 13: "R"},
          court_pal=pal(robes=["#1f4fa0", "#c8102e", "#2f8a3e", "#f2c230"], trim="#2f8a3e"),
          back={"style": "lattice", "frame": "#ffffff", "field": "#2b4c9b", "ink": "#ffffff", "size": 10,
                "dot": "#f2c230"}),
    Theme("pixel.svgz", joker_style="pixel", cw=210, suit_family="pixel", glyph=GlyphStyle("pixel"), border="#222222", border_w=2,
          radius=0.06, court="pixel", ornate_spade=False,
          court_pal=pal(robes=["#d13b3b", "#3b6fd1", "#3ba84a", "#e0a526"]),
          back={"style": "pixel", "frame": "#ffffff", "field": "#3a5ba0", "ink": "#6f8fd0", "dot": "#ffffff",
                "size": 15, "field_r": 0}),
    Theme("plastic.svgz", frame_shape="round", cw=225, face=("v", "#ffffff", "#dde4ee"), face_plain="#f4f7fb", border="#8a94a6",
          suit_colours=["#263238", "#e53935", "#e53935", "#263238"], suit_gradient=True, suit_family="soft",
          glyph=GlyphStyle("sans", 19), radius=0.08,
          court_pal=pal(robes=["#e53935", "#1e88e5", "#43a047", "#fdd835"], gold="#fdd835", trim="#1e88e5"),
          back={"style": "gloss", "frame": "#ffffff", "field": ("#42a5f5", "#0d47a1"), "ink": "#5fb0f5",
                "dot": "#1565c0", "size": 18, "emblem": gloss_emblem}),
    Theme("simplistic.svgz", joker_style="star", glyph=GlyphStyle("sans", 13), court="ring", court_frame=False,
          back={"style": "stripes", "frame": "#ffffff", "field": "#34495e", "ink": "#5d7b99", "size": 10}),
    Theme("swiss-XVII.svgz", suit_detail="hatch", court_robe="stripes", frame_shape="chamfer", cw=195, face="#f4ead2", face_plain="#f4ead2", border="#5a4630",
          suit_colours=["#231a12", "#a5361e", "#a5361e", "#231a12"], glyph=GlyphStyle("serif", 14),
          court_pal=pal(ink="#231a12", robes=["#a5361e", "#c98a1b", "#231a12", "#c98a1b"], gold="#c98a1b",
                        trim="#231a12", white="#f4ead2", skin="#f0dcb8"),
          frame_colour="#231a12", joker_colours=["#231a12", "#a5361e"], joker_second=["#c98a1b", "#c98a1b"],
          back={"style": "lozenge", "frame": "#f4ead2", "field": "#a5361e", "ink": "#e0b25a", "dot": "#231a12"}),
    Theme("tango_nuevo.svgz", frame_y=0.075, frame_shape="arch", face="#fbf3e6", face_plain="#fbf3e6", border="#6b2a2a",
          suit_colours=["#141414", "#a50f2d", "#a50f2d", "#141414"], suit_family="soft",
          glyph=GlyphStyle("serif", 12, condense=0.9),
          court_pal=pal(robes=["#a50f2d", "#141414", "#a50f2d", "#141414"], gold="#e0c08a", trim="#e0c08a",
                        hair=["#141414", "#141414", "#3a3a3a"]),
          frame_colour="#a50f2d", joker_colours=["#141414", "#a50f2d"], joker_second=["#e0c08a", "#e0c08a"],
          back={"style": "waves", "frame": "#fbf3e6", "field": "#141414", "ink": "#a50f2d", "dot": "#e0c08a",
                "size": 18}),
    Theme("tarot.svgz", frame_y=0.075, court_robe="stripes", frame_shape="arch", cw=180, face="#fbf6e9", face_plain="#fbf6e9", border="#2e2a6b", glyph=SERIF,
          index_x=0.115,
          court_pal=pal(robes=["#2e2a6b", "#7a2e6b", "#2e2a6b", "#1f5e5b"], gold="#e8c15a", trim="#e8c15a"),
          frame_colour="#2e2a6b", frame_fill="#f1ecda", joker_second=["#e8c15a", "#e8c15a"],
          back={"style": "stars", "frame": "#fbf6e9", "field": "#2e2a6b", "ink": "#e8c15a", "dot": "#fbf6e9",
                "size": 18, "emblem": sun_and_moon}),
    Theme("Атласные.svgz", court_robe="stripes", frame_double=True, cw=208, glyph=SERIF, letters={1: "Т", 11: "В", 12: "Д", 13: "К"},
          court_pal=pal(robes=["#1d3f8f", "#2b6cb0", "#b01c2e", "#1d3f8f"], gold="#d8aa2e", trim="#2b6cb0"),
          frame_colour="#2b6cb0",
          back={"style": "stars", "frame": "#ffffff", "field": "#12306b", "ink": "#d8aa2e", "size": 20}),
]
