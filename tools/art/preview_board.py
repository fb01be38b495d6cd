"""Draws a small board the way the board view draws it (terrain bands picked up at
their phase along each edge, ability badges, tokens with pips), to judge the terrain
textures, icons and tokens together before a board screen exists.
preview_board.py OUT.png [SIZE]"""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

import sources

ASSETS = os.path.join(sources.REPO, "assets")
HEX = 46.0
BAND = 9.0
TERRAIN = ["grass", "road", "rocks", "river", "walls"]
WEIGHTS = [0.32, 0.22, 0.2, 0.16, 0.1]
LANDMARK = {"sanctuary": (61, 92, 58), "fortress": (74, 72, 68), "crossroads": (92, 74, 44)}
ABILITY = {"boost": (242, 193, 78), "quicksand": (201, 139, 58), "gold_mine": (245, 224, 122),
           "loot": (111, 206, 106), "teleport": (169, 123, 214), "magnet": (224, 104, 95), "ring": (255, 176, 32)}
PLAYERS = [(232, 80, 58), (78, 163, 224), (111, 206, 106), (232, 197, 58)]
DIRS = [(0, -1), (1, -1), (1, 0), (0, 1), (-1, 1), (-1, 0)]   # N NE SE S SW NW


def centre(q, r):
    return HEX * 1.5 * q, HEX * math.sqrt(3) * (r + q / 2)


def corner(c, i):
    a = math.radians(60 * i)
    return c[0] + HEX * math.cos(a), c[1] + HEX * math.sin(a)


def band(canvas, tex, a, b, z, origin):
    length = math.dist(a, b)
    d = ((b[0] - a[0]) / length, (b[1] - a[1]) / length)
    start = a
    if d[0] < -0.0001 or (abs(d[0]) < 0.0001 and d[1] < 0):
        d = (-d[0], -d[1])
        start = b
    phase = (start[0] * d[0] + start[1] * d[1]) % tex.width
    if phase + length > tex.width:
        phase = 0.0
    w, h = int(round(length * z)), int(round(BAND * z))
    strip = tex.transform((w, h), Image.AFFINE, (length / w, 0, phase, 0, tex.height / h, 0), resample=Image.BILINEAR)
    strip = strip.convert("RGBA")
    sd = ImageDraw.Draw(strip, "RGBA")
    lw = max(1, int(round(1.5 * z)))
    sd.rectangle([0, 0, w, lw - 1], fill=(255, 255, 255, 89))
    sd.rectangle([0, h - lw, w, h], fill=(0, 0, 0, 115))
    angle = math.degrees(math.atan2(d[1], d[0]))
    rotated = strip.rotate(-angle, resample=Image.BICUBIC, expand=True)
    mx = (start[0] + d[0] * length / 2) * z + origin[0]
    my = (start[1] + d[1] * length / 2) * z + origin[1]
    canvas.alpha_composite(rotated, (int(round(mx - rotated.width / 2)), int(round(my - rotated.height / 2))))


def main():
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 1080
    radius = 3
    z = size / ((2 * radius + 1) * HEX * 1.5 + HEX)
    origin = (size / 2, size / 2)
    rng = np.random.default_rng(19)
    tiles = [(q, r) for q in range(-radius, radius + 1) for r in range(-radius, radius + 1) if abs(q + r) <= radius]
    edges = {}
    for q, r in tiles:
        for dirn, (dq, dr) in enumerate(DIRS):
            key = frozenset([(q, r), (q + dq, r + dr)])
            if key not in edges:
                edges[key] = TERRAIN[rng.choice(5, p=WEIGHTS)]
    textures = {k: Image.open(os.path.join(ASSETS, "terrain", f"{k}_edge.png")).convert("RGB") for k in TERRAIN}
    canvas = Image.new("RGBA", (size, size), (12, 14, 18, 255))
    draw = ImageDraw.Draw(canvas, "RGBA")
    marks = {(0, 0): "crossroads", (2, -1): "sanctuary", (-2, 2): "fortress"}
    px = lambda p: (p[0] * z + origin[0], p[1] * z + origin[1])
    for t in tiles:
        c = centre(*t)
        draw.polygon([px(corner(c, i)) for i in range(6)], fill=LANDMARK.get(marks.get(t), (0, 0, 0)))
    for q, r in tiles:
        c = centre(q, r)
        for dirn, (dq, dr) in enumerate(DIRS):
            kind = edges[frozenset([(q, r), (q + dq, r + dr)])]
            band(canvas, textures[kind], corner(c, (dirn + 4) % 6), corner(c, (dirn + 5) % 6), z, origin)
    for t in tiles:
        c = centre(*t)
        pts = [px(corner(c, i)) for i in range(7)]
        draw.line(pts + [pts[0]], fill=(27, 30, 36), width=max(1, int(1.5 * z)))
    abilities = {(1, 0): "gold_mine", (-1, -1): "boost", (0, 2): "teleport", (2, 1): "loot", (-3, 1): "quicksand",
                 (1, -3): "magnet", (-1, 3): "ring"}
    for t, ab in abilities.items():
        c = px(centre(*t))
        rad = HEX * 0.36 * z
        col = ABILITY[ab]
        draw.ellipse([c[0] - 1.3 * rad, c[1] - 1.3 * rad, c[0] + 1.3 * rad, c[1] + 1.3 * rad], fill=col + (46,))
        icon = Image.open(os.path.join(ASSETS, "icons", f"ability_{ab}.png")).convert("RGBA")
        s = int(3.2 * rad)
        icon = icon.resize((s, s), Image.LANCZOS)
        canvas.alpha_composite(icon, (int(c[0] - s / 2), int(c[1] - s / 2)))
    seats = [((-2, 0), "wild_bill", 3, 2, 1, 2), ((1, 1), "alice", 4, 4, 2, 1), ((0, -2), "old_growth", 5, 3, 2, 2),
             ((3, -1), "nyx_9", 4, 4, 1, 0)]
    for i, (t, cid, mh, h, ms, s_) in enumerate(seats):
        c = px(centre(*t))
        rad = 0.4 * HEX * z
        draw.ellipse([c[0] - rad - 3 * z, c[1] - rad - 3 * z, c[0] + rad + 3 * z, c[1] + rad + 3 * z], fill=(17, 20, 26))
        tok = Image.open(os.path.join(ASSETS, "characters", cid, "token.png")).convert("RGBA")
        d = int(2 * rad)
        tok = tok.resize((d, d), Image.LANCZOS)
        mask = Image.new("L", (d, d), 0)
        ImageDraw.Draw(mask).ellipse([0, 0, d - 1, d - 1], fill=255)
        tok.putalpha(Image.fromarray(np.minimum(np.asarray(tok.getchannel("A")), np.asarray(mask))))
        canvas.alpha_composite(tok, (int(c[0] - rad), int(c[1] - rad)))
        draw.ellipse([c[0] - rad - 1.5 * z, c[1] - rad - 1.5 * z, c[0] + rad + 1.5 * z, c[1] + rad + 1.5 * z],
                     outline=PLAYERS[i], width=int(3.5 * z))
        if i == 0:
            rr = 0.62 * HEX * z
            draw.ellipse([c[0] - rr, c[1] - rr, c[0] + rr, c[1] + rr], outline=(255, 224, 102), width=int(3 * z))
        total = mh + ms
        pitch = 0.9 * HEX / total
        x0, y0 = c[0] - 0.45 * HEX * z, c[1] + 0.5 * HEX * z
        for k in range(total):
            full = k < h if k < mh else (k - mh) < s_
            col = ((224, 90, 74, 255) if full else (64, 51, 51, 204)) if k < mh else \
                  ((88, 182, 232, 255) if full else (46, 61, 77, 204))
            draw.rectangle([x0 + k * pitch * z, y0, x0 + (k * pitch + pitch - 1.5) * z, y0 + 5 * z], fill=col)
    canvas.convert("RGB").save(out)


if __name__ == "__main__":
    main()
