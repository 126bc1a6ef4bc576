"""Deterministic SVG text building and the gzip wrapper that keeps non-Latin-1 names in the header."""

import struct
import zlib


def num(v):
    """A number with at most two decimals and no trailing zeros, so output is byte-stable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if k == "xlink-href":
            k = "xlink:href"
        if isinstance(v, float) or isinstance(v, int) and not isinstance(v, bool):
            v = num(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def el(tag, **kw):
    a = attrs(**kw)
    return f"<{tag} {a}/>" if a else f"<{tag}/>"


def group(children, **kw):
    a = attrs(**kw)
    body = "".join(children)
    return f"<g {a}>{body}</g>" if a else f"<g>{body}</g>"


def use(ref, x=None, y=None, s=None, rot=None, sx=None, sy=None, **kw):
    """A `use` of #ref translated to (x, y), then rotated by rot degrees, then scaled."""
    t = []
    if x is not None:
        t.append(f"translate({num(x)} {num(y)})")
    if rot:
        t.append(f"rotate({num(rot)})")
    if s is not None and s != 1:
        t.append(f"scale({num(s)})")
    elif sx is not None:
        t.append(f"scale({num(sx)} {num(sy)})")
    return el("use", xlink_href="#" + ref, transform=" ".join(t) if t else None, **kw)


def tf(x=0, y=0, s=1, rot=0, sx=None, sy=None):
    t = [f"translate({num(x)} {num(y)})"]
    if rot:
        t.append(f"rotate({num(rot)})")
    if sx is not None:
        t.append(f"scale({num(sx)} {num(sy)})")
    elif s != 1:
        t.append(f"scale({num(s)})")
    return " ".join(t)


def path_d(cmds):
    """Path text from a list of command tuples: ('M', x, y), ('L', x, y), ('C', ...6), ('Q', ...4),
    ('A', rx, ry, rot, large, sweep, x, y), ('Z',)."""
    parts = []
    for c in cmds:
        op, args = c[0], c[1:]
        if op == "A":
            rx, ry, rot, large, sweep, x, y = args
            parts.append(f"A{num(rx)} {num(ry)} {num(rot)} {int(large)} {int(sweep)} {num(x)} {num(y)}")
        else:
            parts.append(op + " ".join(num(a) for a in args))
    return "".join(parts)


def bitmap_d(rows, cell):
    """Path data for a bitmap of "0"/"1" strings, each run of 1s in a row one rectangle of `cell` units."""
    d = []
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            if row[c] == "1":
                e = c
                while e < len(row) and row[e] == "1":
                    e += 1
                d.append(f"M{num(c * cell)} {num(r * cell)}h{num((e - c) * cell)}v{num(cell)}h{num(-(e - c) * cell)}Z")
                c = e
            else:
                c += 1
    return "".join(d)


def document(width, height, defs, body):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'version="1.2" baseProfile="tiny" width="{num(width)}" height="{num(height)}" '
            f'viewBox="0 0 {num(width)} {num(height)}">\n')
    return head + "<defs>\n" + "\n".join(defs) + "\n</defs>\n" + "\n".join(body) + "\n</svg>\n"


def gzip_bytes(data, name):
    """gzip member with FNAME = name in UTF-8, MTIME 0, XFL 2 (best), OS 3 (Unix): byte-identical on re-run."""
    head = b"\x1f\x8b\x08\x08" + struct.pack("<I", 0) + b"\x02\x03" + name.encode("utf-8") + b"\x00"
    comp = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    body = comp.compress(data) + comp.flush()
    tail = struct.pack("<II", zlib.crc32(data) & 0xFFFFFFFF, len(data) & 0xFFFFFFFF)
    return head + body + tail
