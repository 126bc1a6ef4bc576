#!/usr/bin/env python3
"""Writes the 26 card-theme sheets into assets/themes/ as gzip-compressed SVG. Run by hand after changing
the designs: python3 tools/themes/generate.py [NAME...]. Output is byte-identical on every run.
With --check it writes nothing and fails when a committed sheet differs from what the designs give."""

import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from themegen import svg  # noqa: E402
from themegen.designs import THEMES  # noqa: E402
from themegen.sheet import Sheet  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "themes"))


def sheet_bytes(theme):
    text = Sheet(theme).build().encode("utf-8")
    return text, svg.gzip_bytes(text, theme.name[:-1])


def check():
    names = [t.name for t in THEMES]
    if names != sorted(names, key=lambda n: n.lower().encode("utf-8")):
        print("designs are not in table order (lower-cased names, byte order)", file=sys.stderr)
        return 1
    stale = []
    for theme in THEMES:
        _, data = sheet_bytes(theme)
        try:
            with open(os.path.join(OUT, theme.name), "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            stale.append(theme.name)
    for name in stale:
        print(f"{name}: differs from the generator's output; run tools/themes/generate.py", file=sys.stderr)
    return 1 if stale else 0


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for theme in THEMES:
        if names and theme.name not in names:
            continue
        text, data = sheet_bytes(theme)
        with open(os.path.join(OUT, theme.name), "wb") as f:
            f.write(data)
        print(f"{theme.name}: {len(text)} bytes of SVG, {len(data)} gzipped, {text.count(b'<') - 1} elements")
    return 0


if __name__ == "__main__":
    sys.exit(check() if sys.argv[1:] == ["--check"] else main(sys.argv[1:]))
