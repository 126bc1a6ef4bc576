#!/usr/bin/env python3
"""Writes the board texture: a 256 x 256 RGBA PNG of sparse grey noise, tiled over the table colour.

Every pixel is drawn independently from a fixed-seed generator, so the tile repeats without seams and the
file comes out byte for byte the same on every run. Grey levels run 0 to 66; about 48 % of the pixels get
an opacity of 1 to 52, the rest stay transparent.

Usage: make_board_texture.py OUTPUT.png
       make_board_texture.py --check TEXTURE.png   (exit status 1 when its pixels differ from the generator's)
"""
import struct
import sys
import zlib

SIZE = 256
SEED = 0x5EED_B0A2D
COVERED_PER_1000 = 480
MAX_GREY = 66
MAX_ALPHA = 52


def generator(state):
    """xorshift64*: small, portable and the same everywhere, unlike the random module's internals."""
    mask = (1 << 64) - 1
    while True:
        state ^= state >> 12
        state ^= (state << 25) & mask
        state ^= state >> 27
        yield ((state * 0x2545F4914F6CDD1D) & mask) >> 32


def pixels():
    rand = generator(SEED)
    rows = []
    for _ in range(SIZE):
        row = bytearray([0])  # PNG filter type 0 (none) for each row
        for _ in range(SIZE):
            if next(rand) % 1000 < COVERED_PER_1000:
                grey = next(rand) % (MAX_GREY + 1)
                alpha = 1 + next(rand) % MAX_ALPHA
                row += bytes((grey, grey, grey, alpha))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png():
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA, no interlace
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels(), 9))
            + chunk(b"IEND", b""))


def decoded_rows(data):
    """The filtered rows of a PNG as written here: the inflated IDAT data. Compares pixels, not the
    compressor's output, which may differ between zlib versions."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat = 8, b""
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    try:
        return zlib.decompress(idat)
    except zlib.error:
        return None


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], "rb") as texture:
            same = decoded_rows(texture.read()) == pixels()
        if not same:
            print(f"{sys.argv[2]} differs from the generator's texture", file=sys.stderr)
        sys.exit(0 if same else 1)
    if len(sys.argv) != 2:
        sys.exit("usage: make_board_texture.py OUTPUT.png | --check TEXTURE.png")
    with open(sys.argv[1], "wb") as out:
        out.write(png())


if __name__ == "__main__":
    main()
