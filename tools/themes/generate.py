#!/usr/bin/env python3
"""Writes the 26 card-theme sheets into assets/themes/ as gzip-compressed SVG. Run by hand after changing
the designs: python3 tools/themes/generate.py [NAME...]. Output is byte-identical on every run."""

import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from themegen import svg  # noqa: E402
from themegen.designs import THEMES  # noqa: E402
from themegen.sheet import Sheet  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "themes")


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for theme in THEMES:
        if names and theme.name not in names:
            continue
        text = Sheet(theme).build().encode("utf-8")
        data = svg.gzip_bytes(text, theme.name[:-1])
        with open(os.path.join(OUT, theme.name), "wb") as f:
            f.write(data)
        print(f"{theme.name}: {len(text)} bytes of SVG, {len(data)} gzipped, {text.count(b'<') - 1} elements")


if __name__ == "__main__":
    main(sys.argv[1:])
