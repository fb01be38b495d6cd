#!/usr/bin/env python3
"""Shows a picture as a player with red-green colour blindness sees it, to check that
what the board and the fight tell apart by colour they also tell apart by shape.

  colour_blind.py IN.png OUT.png [--as deuteranopia|protanopia|both] [--crop X,Y,W,H] [--zoom N]

Deuteranopia and protanopia are simulated with the full-severity matrices of Machado,
Oliveira and Fernandes (2009), applied to linear light. `both` writes the original, the
deuteranopia and the protanopia views side by side. `--crop` cuts a region first and
`--zoom` enlarges it by whole pixels, for looking at small text and outlines.
Standard library only: reads 8-bit RGB, RGBA, grey and palette PNGs (not interlaced)."""

import argparse
import struct
import sys
import zlib

MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}


class Picture:
    """Rows of (r, g, b) byte triples."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    with open(path, "rb") as handle:
        data = handle.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at = 8
    idat = bytearray()
    palette = None
    header = None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no image header")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: only 8-bit, non-interlaced PNGs are read")
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        previous = line
        if colour == 2:
            rows.append(bytes(line))
        elif colour == 6:
            rows.append(bytes(b for i, b in enumerate(line) if i % 4 != 3))
        elif colour == 3:
            rows.append(bytes(c for index in line for c in palette[index]))
        elif colour == 0:
            rows.append(bytes(g for g in line for _ in range(3)))
        else:
            rows.append(bytes(line[i] for i in range(0, stride, 2) for _ in range(3)))
    return Picture(width, height, rows)


def write_png(path, picture):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in picture.rows)
    with open(path, "wb") as handle:
        handle.write(b"\x89PNG\r\n\x1a\n")
        handle.write(chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)))
        handle.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        handle.write(chunk(b"IEND", b""))


def _to_linear(byte):
    c = byte / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _to_byte(linear):
    linear = min(1.0, max(0.0, linear))
    c = linear * 12.92 if linear <= 0.0031308 else 1.055 * linear ** (1 / 2.4) - 0.055
    return int(round(c * 255))


def simulate(picture, kind):
    m = MATRICES[kind]
    linear = [_to_linear(i) for i in range(256)]
    # Linear light to bytes through a fine table: a call per channel would be slow.
    steps = 4096
    encode = [_to_byte(i / steps) for i in range(steps + 1)]
    cache = {}
    rows = []
    for row in picture.rows:
        out = bytearray(len(row))
        for i in range(0, len(row), 3):
            key = row[i:i + 3]
            mapped = cache.get(key)
            if mapped is None:
                r, g, b = linear[key[0]], linear[key[1]], linear[key[2]]
                mapped = bytes(encode[int(min(1.0, max(0.0, line[0] * r + line[1] * g + line[2] * b)) * steps)]
                               for line in m)
                cache[key] = mapped
            out[i:i + 3] = mapped
        rows.append(bytes(out))
    return Picture(picture.width, picture.height, rows)


def crop(picture, x, y, width, height):
    x = max(0, min(x, picture.width))
    y = max(0, min(y, picture.height))
    width = max(1, min(width, picture.width - x))
    height = max(1, min(height, picture.height - y))
    return Picture(width, height, [row[x * 3:(x + width) * 3] for row in picture.rows[y:y + height]])


def zoom(picture, factor):
    rows = []
    for row in picture.rows:
        wide = b"".join(row[i:i + 3] * factor for i in range(0, len(row), 3))
        rows.extend([wide] * factor)
    return Picture(picture.width * factor, picture.height * factor, rows)


def side_by_side(pictures, gap=8):
    height = max(p.height for p in pictures)
    rows = []
    filler = b"\x16\x1a\x22"
    for y in range(height):
        parts = []
        for p in pictures:
            parts.append(p.rows[y] if y < p.height else filler * p.width)
        rows.append((filler * gap).join(parts))
    return Picture(sum(p.width for p in pictures) + gap * (len(pictures) - 1), height, rows)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--as", dest="kind", choices=["deuteranopia", "protanopia", "both", "none"],
                        default="both")
    parser.add_argument("--crop", help="X,Y,W,H in pixels of the source")
    parser.add_argument("--zoom", type=int, default=1)
    args = parser.parse_args(argv)
    try:
        picture = read_png(args.source)
    except (OSError, ValueError, zlib.error) as error:
        print(f"colour_blind: {error}", file=sys.stderr)
        return 1
    if args.crop:
        try:
            x, y, w, h = (int(v) for v in args.crop.split(","))
        except ValueError:
            print(f"colour_blind: --crop wants X,Y,W,H, got '{args.crop}'", file=sys.stderr)
            return 2
        picture = crop(picture, x, y, w, h)
    if args.zoom > 1:
        picture = zoom(picture, args.zoom)
    if args.kind == "both":
        picture = side_by_side([picture, simulate(picture, "deuteranopia"), simulate(picture, "protanopia")])
    elif args.kind != "none":
        picture = simulate(picture, args.kind)
    try:
        write_png(args.out, picture)
    except OSError as error:
        print(f"colour_blind: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
