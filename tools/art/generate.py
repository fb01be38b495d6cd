"""Makes every packaged picture of the game under assets/ from the two icon sets, the
game's own fonts and the roster file. Run through tools/art/generate; the same inputs
give byte-identical files, and only files whose bytes change are rewritten."""

import argparse
import functools
import hashlib
import json
import math
import os
import shutil
import sys
import time
from multiprocessing import Pool

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageEnhance, ImageFilter

import sources
import style
from sources import REPO, font, icon_svg, render_svg, save_png

ASSETS = os.path.join(REPO, "assets")
ROSTER = os.path.join(REPO, "data", "characters.json")


# ---------------------------------------------------------------- colour helpers

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c[:3])


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc([a[i] + (b[i] - a[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


# ---------------------------------------------------------------- shared pieces

def hexagon_points(cx, cy, r, flat=True):
    start = 0 if flat else 30
    return [(cx + r * math.cos(math.radians(start + 60 * i)), cy + r * math.sin(math.radians(start + 60 * i)))
            for i in range(6)]


def points_attr(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def honeycomb(x0, y0, w, h, r, colour, opacity, width=1.5):
    """Flat-topped hex outlines over a rectangle, as on the board and the card back."""
    out = [f'<g fill="none" stroke="{colour}" stroke-opacity="{opacity}" stroke-width="{width}">']
    dx = 1.5 * r
    dy = math.sqrt(3) * r
    col = 0
    x = x0 - r
    while x < x0 + w + r:
        y = y0 - dy + (dy / 2 if col % 2 else 0)
        while y < y0 + h + dy:
            out.append(f'<polygon points="{points_attr(hexagon_points(x, y, r * 0.94))}"/>')
            y += dy
        x += dx
        col += 1
    out.append("</g>")
    return "".join(out)


def shadowed(icon_layer, blur, offset, strength=0.75):
    """An icon with a soft dark shadow under it, so it reads on any background."""
    alpha = icon_layer.getchannel("A")
    shadow = Image.new("RGBA", icon_layer.size, (8, 10, 14, 0))
    shadow.putalpha(alpha.point(lambda v: int(v * strength)))
    shadow = shadow.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", icon_layer.size, (0, 0, 0, 0))
    out.alpha_composite(shadow, (offset, offset))
    out.alpha_composite(icon_layer)
    return out


def outlined(icon_layer, radius, colour=(17, 20, 26)):
    """An icon with a hard dark outline, for small pictures set into text."""
    alpha = icon_layer.getchannel("A").filter(ImageFilter.MaxFilter(radius * 2 + 1))
    outline = Image.new("RGBA", icon_layer.size, colour + (0,))
    outline.putalpha(alpha)
    outline.alpha_composite(icon_layer)
    return outline


def icon_image(name, size, colour, kind="game-icons", filled=False, pad=0.0):
    """One icon alone on a transparent square; shared, so never drawn into."""
    sources.record_use(kind, name, filled)
    return _icon_image(name, size, colour, kind, filled, pad)


@functools.lru_cache(maxsize=256)
def _icon_image(name, size, colour, kind, filled, pad):
    inner = size * (1 - 2 * pad)
    return render_svg(icon_svg(kind, name, size * pad, size * pad, inner, colour, filled), size, size)


def radial_disc_svg(cx, cy, r, colour, gid, rim=None, rim_width=0):
    inner, outer = lighten(colour, 0.28), darken(colour, 0.5)
    s = (f'<defs><radialGradient id="{gid}" cx="42%" cy="36%" r="70%">'
         f'<stop offset="0" stop-color="{inner}"/><stop offset="0.55" stop-color="{colour}"/>'
         f'<stop offset="1" stop-color="{outer}"/></radialGradient></defs>'
         f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})"/>')
    if rim:
        s += f'<circle cx="{cx}" cy="{cy}" r="{r - rim_width / 2:.2f}" fill="none" stroke="{rim}" stroke-width="{rim_width}"/>'
    return s


def medallion(character_style, size):
    """The character's round portrait: its colour, a faint honeycomb, its emblem."""
    colour, emblem = character_style["colour"], character_style["emblem"]
    c = size / 2
    body = radial_disc_svg(c, c, c, colour, "m")
    body += (f'<clipPath id="clip"><circle cx="{c}" cy="{c}" r="{c}"/></clipPath>'
             f'<g clip-path="url(#clip)">{honeycomb(0, 0, size, size, size / 9, "#ffffff", 0.08, size / 200)}</g>')
    disc = render_svg(body, size, size)
    glyph = icon_image(emblem, size, style.PAPER, pad=0.2)
    disc.alpha_composite(shadowed(glyph, size / 60, int(size / 70)))
    rim = render_svg(f'<circle cx="{c}" cy="{c}" r="{c - size * 0.018:.2f}" fill="none" '
                     f'stroke="{style.FRAME_GOLD}" stroke-width="{size * 0.036:.2f}"/>'
                     f'<circle cx="{c}" cy="{c}" r="{c - size * 0.05:.2f}" fill="none" '
                     f'stroke="#000000" stroke-opacity="0.35" stroke-width="{size * 0.01:.2f}"/>', size, size)
    disc.alpha_composite(rim)
    return disc


def text_centered(draw, cx, y, text, fnt, fill, stroke=0, stroke_fill=(10, 12, 16)):
    w = draw.textlength(text, font=fnt)
    draw.text((cx - w / 2, y), text, font=fnt, fill=fill, stroke_width=stroke, stroke_fill=stroke_fill)


def fit_font(draw, text, max_width, size, style_name="bold", smallest=12):
    while size > smallest and draw.textlength(text, font=font(size, style_name)) > max_width:
        size -= 2
    return font(size, style_name)


def wrap(draw, text, fnt, max_width):
    words, lines, line = text.split(), [], ""
    for word in words:
        trial = (line + " " + word).strip()
        if draw.textlength(trial, font=fnt) <= max_width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def card_frame(w, h, border, accent, art_box, art_colour, gid="a"):
    """The frame every card shares: a dark body, a gold (or orange) border and a thin
    line in the card's own colour, with a lit art panel."""
    r = w * 0.05
    x0, y0, x1, y1 = art_box
    return (f'<defs><linearGradient id="body{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#1c2230"/><stop offset="1" stop-color="{style.FRAME_DARKER}"/></linearGradient>'
            f'<radialGradient id="art{gid}" cx="50%" cy="42%" r="65%">'
            f'<stop offset="0" stop-color="{lighten(art_colour, 0.22)}"/><stop offset="0.6" stop-color="{art_colour}"/>'
            f'<stop offset="1" stop-color="{darken(art_colour, 0.62)}"/></radialGradient>'
            f'<linearGradient id="shade{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0.45" stop-color="#000000" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="#000000" stop-opacity="0.35"/></linearGradient>'
            f'<clipPath id="artclip{gid}"><rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r * 0.6:.1f}"/></clipPath></defs>'
            f'<rect x="{w * 0.008:.1f}" y="{w * 0.008:.1f}" width="{w * 0.984:.1f}" height="{h - w * 0.016:.1f}" rx="{r:.1f}" '
            f'fill="url(#body{gid})" stroke="{border}" stroke-width="{w * 0.016:.1f}"/>'
            f'<rect x="{w * 0.03:.1f}" y="{w * 0.03:.1f}" width="{w * 0.94:.1f}" height="{h - w * 0.06:.1f}" rx="{r * 0.8:.1f}" '
            f'fill="none" stroke="{accent}" stroke-opacity="0.7" stroke-width="{w * 0.004:.1f}"/>'
            f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r * 0.6:.1f}" fill="url(#art{gid})"/>'
            f'<g clip-path="url(#artclip{gid})">{honeycomb(x0, y0, x1 - x0, y1 - y0, w / 14, "#ffffff", 0.07, w / 400)}'
            f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="url(#shade{gid})"/></g>'
            f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r * 0.6:.1f}" fill="none" '
            f'stroke="{border}" stroke-opacity="0.85" stroke-width="{w * 0.006:.1f}"/>')


def banner_svg(x0, y, x1, h, colour, border):
    """The name ribbon across a card, in the card's colour."""
    notch = h * 0.35
    pts = [(x0, y), (x1, y), (x1 - notch, y + h / 2), (x1, y + h), (x0, y + h), (x0 + notch, y + h / 2)]
    return (f'<polygon points="{points_attr(pts)}" fill="{darken(colour, 0.25)}" stroke="{border}" stroke-width="{h * 0.05:.1f}"/>'
            f'<polygon points="{points_attr(pts)}" fill="none" stroke="#000000" stroke-opacity="0.25" stroke-width="{h * 0.015:.1f}" '
            f'transform="translate(0,{h * 0.06:.1f})"/>')


# ---------------------------------------------------------------- skipping work

CACHE = os.path.join(sources.HERE, ".cache")


def _code_digest():
    h = hashlib.sha256()
    for name in ("generate.py", "sources.py", "style.py"):
        with open(os.path.join(sources.HERE, name), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def _file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def unchanged_or_make(name, inputs, outputs, make):
    """Runs `make` unless the outputs are there, untouched, from a run with the same
    inputs and the same generator. Only a shortcut: the files are the same either way."""
    key = hashlib.sha256((_code_digest() + json.dumps(inputs, sort_keys=True)).encode()).hexdigest()
    record_path = os.path.join(CACHE, name + ".json")
    try:
        with open(record_path, encoding="utf-8") as f:
            record = json.load(f)
        if record["key"] == key and all(os.path.exists(p) and _file_digest(p) == record["files"].get(
                os.path.relpath(p, REPO)) for p in outputs):
            sources.note_used(record["icons"])
            return
    except (OSError, ValueError, KeyError):
        pass
    # The icons this picture uses, so a later run that keeps it still credits them.
    before = sources.used_icons()
    sources.forget_used()
    make()
    used = sources.used_icons()
    sources.note_used(before)
    os.makedirs(CACHE, exist_ok=True)
    with open(record_path, "w", encoding="utf-8") as f:
        json.dump({"key": key, "icons": used,
                   "files": {os.path.relpath(p, REPO): _file_digest(p) for p in outputs}}, f)


# ---------------------------------------------------------------- the roster

def load_roster():
    with open(ROSTER, encoding="utf-8") as f:
        doc = json.load(f)
    return doc.get("characters", []), doc.get("powerups", {})


def character_style(cid):
    found = style.CHARACTERS.get(cid)
    if found is None:
        print(f"art: no style for character '{cid}'; it gets the neutral look", file=sys.stderr)
        return dict(style.FALLBACK_CHARACTER)
    return found


def powerup_category(card_id):
    if card_id in style.BOARD_CARDS:
        return "board"
    if card_id in style.DEFENCE_CARDS:
        return "defence"
    return "fight"


def title_form(card_id):
    return " ".join(w[:1].upper() + w[1:] for w in card_id.split("_"))


# ---------------------------------------------------------------- icons

def make_stat_icon(name):
    colour, glyph = style.STATS[name]
    size = 96
    img = icon_image(glyph, size, colour, pad=0.08)
    save_png(outlined(img, 3), os.path.join(ASSETS, "icons", f"stat_{name}.png"))


def make_ability_icon(name):
    colour, glyph = style.ABILITIES[name]
    size = 128
    c = size / 2
    r = size * 0.40
    body = radial_disc_svg(c, c, r, colour, "b", rim=style.INK, rim_width=size * 0.04)
    img = render_svg(body, size, size)
    g = icon_image(glyph, size, style.INK, pad=0.2)
    img.alpha_composite(g)
    hl = render_svg(f'<ellipse cx="{c - r * 0.25:.1f}" cy="{c - r * 0.5:.1f}" rx="{r * 0.45:.1f}" ry="{r * 0.2:.1f}" '
                    f'fill="#ffffff" fill-opacity="0.28"/>', size, size)
    img.alpha_composite(hl)
    save_png(img, os.path.join(ASSETS, "icons", f"ability_{name}.png"))


def make_ui_icon(name):
    glyph, filled, colour = style.UI[name]
    size = 128
    if name == "ui_locked":
        c = size / 2
        base = render_svg(f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="{style.FRAME_DARK}" fill-opacity="0.92" '
                          f'stroke="{style.FRAME_GOLD}" stroke-width="5"/>', size, size)
        g = icon_image(glyph, size, style.FRAME_GOLD, kind="tabler", filled=True, pad=0.24)
        base.alpha_composite(g)
        save_png(base, os.path.join(ASSETS, "icons", f"{name}.png"))
        return
    g = icon_image(glyph, size, colour, kind="tabler", filled=filled, pad=0.08)
    save_png(shadowed(g, 3, 3, 0.8), os.path.join(ASSETS, "icons", f"{name}.png"))


# ---------------------------------------------------------------- terrain

TEX_W, TEX_H = 512, 32      # texels; the band maps 1 texel to 1 board unit along the edge
BAND = 9.0                  # board units across the band
K = 4                       # supersampling of the drawing canvas, per board unit


def _canvas(base):
    return Image.new("RGB", (TEX_W * K, int(BAND * K * 4)), base)


def _finish(img, rng, grain):
    img = img.resize((TEX_W, TEX_H), Image.LANCZOS)
    a = np.asarray(img).astype(np.float32)
    noise = rng.normal(0.0, grain, size=(TEX_H, TEX_W, 1)).astype(np.float32)
    # A slow wave of shade along the band, periodic over the texture's width.
    x = np.arange(TEX_W, dtype=np.float32)
    wave = (np.cos(2 * np.pi * 3 * x / TEX_W + 0.7) * 0.5 + np.cos(2 * np.pi * 7 * x / TEX_W + 2.1) * 0.3)
    a = a * (1.0 + 0.05 * wave[None, :, None]) + noise
    return Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGB")


def _wrapped(draw_fn, x, span):
    """Draws a feature at x and at its images one texture width away, so the
    texture tiles along the band."""
    W = TEX_W * K
    for shift in (-W, 0, W):
        if -span <= x + shift <= W + span:
            draw_fn(x + shift)


def make_terrain(kind):
    rng = np.random.default_rng(abs(hash_seed(kind)))
    base = style.TERRAIN[kind]
    img = _canvas(base)
    d = ImageDraw.Draw(img)
    W, H = img.size
    sy = H / BAND                      # canvas pixels per board unit across the band
    sx = K                             # canvas pixels per board unit along the band
    if kind == "grass":
        for _ in range(1400):
            x = rng.uniform(0, W)
            y = rng.uniform(0.5, BAND - 0.2) * sy
            h = rng.uniform(1.6, 3.2) * sy
            lean = rng.uniform(-1.0, 1.0) * sx
            shade = rng.choice([-0.35, -0.2, 0.15, 0.28])
            col = lighten(base, shade) if shade > 0 else darken(base, -shade)
            _wrapped(lambda xx: d.line([(xx, y), (xx + lean, y - h)], fill=col, width=int(0.5 * sx)), x, 8 * sx)
        for _ in range(28):
            x = rng.uniform(0, W)
            y = rng.uniform(1.5, BAND - 1.5) * sy
            col = rng.choice(["#f2e27a", "#f5f1e8", "#e8a0c8"])
            _wrapped(lambda xx: d.ellipse([xx - 0.5 * sx, y - 0.5 * sy, xx + 0.5 * sx, y + 0.5 * sy], fill=col), x, 2 * sx)
        img = _finish(img, rng, 5.0)
    elif kind == "road":
        for _ in range(500):
            x = rng.uniform(0, W)
            y = rng.uniform(0.6, BAND - 0.6) * sy
            r = rng.uniform(0.25, 0.7)
            col = rng.choice([darken(base, 0.25), lighten(base, 0.25), darken(base, 0.12)])
            _wrapped(lambda xx: d.ellipse([xx - r * sx, y - r * sy, xx + r * sx, y + r * sy], fill=col), x, 2 * sx)
        for rut in (2.6, 6.4):
            pts = []
            for i in range(0, W + 1, 8):
                t = i / W
                pts.append((i, (rut + 0.25 * math.sin(2 * math.pi * 5 * t) + 0.15 * math.sin(2 * math.pi * 13 * t + 1)) * sy))
            d.line(pts, fill=darken(base, 0.22), width=int(0.9 * sy))
        img = _finish(img, rng, 6.0)
    elif kind == "rocks":
        d.rectangle([0, 0, W, H], fill=darken(base, 0.45))
        stones = []
        for _ in range(260):
            stones.append((rng.uniform(0, W), rng.uniform(0.2, BAND - 0.2) * sy, rng.uniform(1.3, 2.6),
                           rng.uniform(-0.2, 0.2)))
        for x, y, r, shade in stones:
            col = lighten(base, shade) if shade > 0 else darken(base, -shade)
            rx, ry = r * sx * rng.uniform(0.9, 1.4), r * sy * rng.uniform(0.7, 1.0)
            def stone(xx, col=col, y=y, rx=rx, ry=ry):
                d.ellipse([xx - rx, y - ry, xx + rx, y + ry], fill=col)
                d.ellipse([xx - rx * 0.7, y - ry * 0.85, xx + rx * 0.1, y - ry * 0.2], fill=lighten(col, 0.18))
            _wrapped(stone, x, 4 * sx)
        img = _finish(img, rng, 7.0)
    elif kind == "river":
        for i, yy in enumerate(np.linspace(0.8, BAND - 0.8, 7)):
            pts = []
            phase = rng.uniform(0, 2 * math.pi)
            freq = int(rng.integers(9, 17))
            for px in range(0, W + 1, 6):
                t = px / W
                pts.append((px, (yy + 0.35 * math.sin(2 * math.pi * freq * t + phase)) * sy))
            col = lighten(base, 0.22) if i % 2 else darken(base, 0.14)
            d.line(pts, fill=col, width=int(0.35 * sy))
        for _ in range(140):
            x = rng.uniform(0, W)
            y = rng.uniform(1.0, BAND - 1.0) * sy
            ln = rng.uniform(1.0, 3.0) * sx
            _wrapped(lambda xx: d.line([(xx, y), (xx + ln, y)], fill="#e6f3fb", width=int(0.25 * sy)), x, 4 * sx)
        d.rectangle([0, 0, W, 0.6 * sy], fill=darken(base, 0.3))
        d.rectangle([0, H - 0.6 * sy, W, H], fill=darken(base, 0.3))
        img = _finish(img, rng, 3.0)
    elif kind == "walls":
        mortar = darken(base, 0.38)
        d.rectangle([0, 0, W, H], fill=mortar)
        courses = 2
        brick_w = W / 40                 # 40 bricks a course, so the pattern repeats exactly
        ch = H / courses
        gap = 0.45 * sx
        for row in range(courses):
            off = brick_w / 2 if row % 2 else 0
            for i in range(-1, 41):
                x0 = i * brick_w + off
                shade = rng.uniform(-0.12, 0.1)
                col = lighten(base, shade) if shade > 0 else darken(base, -shade)
                d.rectangle([x0 + gap, row * ch + gap * sy / sx, x0 + brick_w - gap, (row + 1) * ch - gap * sy / sx], fill=col)
                d.line([(x0 + gap, row * ch + gap * sy / sx + 2), (x0 + brick_w - gap, row * ch + gap * sy / sx + 2)],
                       fill=lighten(col, 0.25), width=int(0.3 * sy))
        img = _finish(img, rng, 4.0)
    save_png(img, os.path.join(ASSETS, "terrain", f"{kind}_edge.png"))


def hash_seed(text):
    """A stable seed from a name (Python's own hash() is salted per run)."""
    h = 2166136261
    for ch in text.encode("utf-8"):
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


# ---------------------------------------------------------------- branding

def emblem_svg(cx, cy, r, gid):
    """The game's mark: a gold hex, a dark honeycomb inside, an upright sword over two cards."""
    pts = hexagon_points(cx, cy, r, flat=False)
    inner = hexagon_points(cx, cy, r * 0.86, flat=False)
    return (f'<defs><linearGradient id="g{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#f5e07a"/><stop offset="0.5" stop-color="{style.FRAME_GOLD}"/>'
            f'<stop offset="1" stop-color="#8a6428"/></linearGradient>'
            f'<radialGradient id="f{gid}" cx="50%" cy="40%" r="60%"><stop offset="0" stop-color="#3c4a6b"/>'
            f'<stop offset="1" stop-color="#161c2b"/></radialGradient>'
            f'<clipPath id="c{gid}"><polygon points="{points_attr(inner)}"/></clipPath></defs>'
            f'<polygon points="{points_attr(pts)}" fill="url(#g{gid})"/>'
            f'<polygon points="{points_attr(inner)}" fill="url(#f{gid})"/>'
            f'<g clip-path="url(#c{gid})">{honeycomb(cx - r, cy - r, 2 * r, 2 * r, r / 6, "#d6ac5a", 0.16, r / 120)}</g>'
            f'<g transform="rotate(-14 {cx} {cy})">'
            + icon_svg("game-icons", "card-ace-spades", cx - r * 0.62, cy - r * 0.5, r * 0.9, "#f2ece0") +
            '</g><g transform="rotate(14 {0} {1})">'.format(cx, cy)
            + icon_svg("game-icons", "card-ace-hearts", cx - r * 0.28, cy - r * 0.5, r * 0.9, "#f2ece0") +
            '</g>'
            + f'<g transform="rotate(-45 {cx} {cy})">'
            + icon_svg("game-icons", "broadsword", cx - r * 0.7, cy - r * 0.7, r * 1.4, "#f5d37a",
                       extra='stroke="#161c2b" stroke-width="22" stroke-linejoin="round" paint-order="stroke"')
            + '</g>'
            + f'<polygon points="{points_attr(inner)}" fill="none" stroke="#000000" stroke-opacity="0.4" stroke-width="{r * 0.02:.1f}"/>')


# The sizes phones and browsers ask an installed web page for: the manifest's two (and a
# maskable one that the launcher may crop to any shape), Apple's home-screen icon, and
# the browser tab's.
APP_ICONS = (("app_icon_192.png", 192, False), ("app_icon_512.png", 512, False),
             ("app_icon_maskable_512.png", 512, True), ("app_icon_180.png", 180, True),
             ("app_icon_32.png", 32, False))
# Launchers crop a maskable icon to a circle or a squircle: the mark stays inside the
# middle 80 % they promise to keep.
MASKABLE_MARK = 0.62


def make_app_icon(name, size, full_bleed):
    """The logo on the game's dark ground, edge to edge where a launcher shapes it."""
    path = os.path.join(ASSETS, "branding", name)
    if full_bleed:
        r = size * MASKABLE_MARK / 2
        body = emblem_svg(size / 2, size / 2, r, "m")
        save_png(render_svg(body, size, size, background=style.BACKGROUND), path)
        return
    # A rounded dark tile behind the mark, as on the splash screen.
    corner = size * 0.22
    tile = (f'<rect x="0" y="0" width="{size}" height="{size}" rx="{corner:.1f}" '
            f'fill="{style.BACKGROUND}"/>')
    save_png(render_svg(tile + emblem_svg(size / 2, size / 2, size * 0.42, "a"), size, size), path)


def make_branding():
    size = 640
    img = render_svg(emblem_svg(size / 2, size / 2, size * 0.47, "s"), size, size)
    save_png(shadowed(img, 10, 6, 0.6), os.path.join(ASSETS, "branding", "logo_splash.png"))
    size = 256
    img = render_svg(emblem_svg(size / 2, size / 2, size * 0.48, "b"), size, size)
    save_png(img, os.path.join(ASSETS, "branding", "logo_card_back.png"))
    for name, side, full_bleed in APP_ICONS:
        make_app_icon(name, side, full_bleed)


# ---------------------------------------------------------------- characters

STAT_LABELS = {"move": "MOVE", "attack": "ATTACK", "range": "RANGE", "shields": "SHIELDS", "health": "HEALTH"}
STAT_DEFAULTS = {"move": 3, "attack": 3, "range": 1, "shields": 2, "health": 4}


def stat_value(entry, name):
    v = entry.get("stats", {}).get(name, STAT_DEFAULTS[name])
    return int(v)


def make_character(entry, powerups):
    cid = entry["id"]
    st = character_style(cid)
    folder = os.path.join(ASSETS, "characters", cid)
    name = entry.get("name", cid)
    archetype = entry.get("archetype", "")
    signature = entry.get("signature", "")
    colour = st["colour"]

    big = medallion(st, 512)
    save_png(big.resize((256, 256), Image.LANCZOS), os.path.join(folder, "token.png"))

    # The full card: art, name, archetype, the five stats and the signature card.
    W, H = 720, 1008
    art = (36, 36, W - 36, 610)
    img = render_svg(card_frame(W, H, style.FRAME_GOLD, colour, art, colour) +
                     banner_svg(24, 560, W - 24, 104, colour, style.FRAME_GOLD), W, H)
    portrait = icon_image(st["emblem"], 520, style.PAPER, pad=0.06)
    img.alpha_composite(shadowed(portrait, 10, 8), (W // 2 - 260, 44))
    d = ImageDraw.Draw(img)
    fnt = fit_font(d, name, W - 160, 62)
    text_centered(d, W / 2, 612 - fnt.size * 0.55 + 4, name, fnt, "#ffffff", stroke=4)
    if archetype:
        text_centered(d, W / 2, 684, archetype, fit_font(d, archetype, W - 120, 32, "italic"), "#c9d1dc")
    col_w = (W - 80) / 5
    for i, stat in enumerate(style.STAT_ORDER):
        cx = 40 + col_w * (i + 0.5)
        icon = Image.open(os.path.join(ASSETS, "icons", f"stat_{stat}.png")).convert("RGBA").resize((68, 68), Image.LANCZOS)
        img.alpha_composite(icon, (int(cx - 34), 748))
        text_centered(d, cx, 822, str(stat_value(entry, stat)), font(50), "#ffffff", stroke=3)
        text_centered(d, cx, 884, STAT_LABELS[stat], font(17), "#9aa4b2")
    if signature:
        card_name = powerups.get(signature, {}).get("name", title_form(signature))
        line = f"Signature: {card_name}"
        sf = fit_font(d, line, W - 200, 30)
        lw = d.textlength(line, font=sf)
        sig_icon = icon_image(style.POWERUPS.get(signature, style.FALLBACK_POWERUP), 44, style.SIGNATURE_ORANGE)
        x = W / 2 - (lw + 54) / 2
        img.alpha_composite(sig_icon, (int(x), 928))
        d.text((x + 54, 934), line, font=sf, fill=style.SIGNATURE_ORANGE, stroke_width=2, stroke_fill=(10, 12, 16))
    save_png(img, os.path.join(folder, "character_card.png"))

    # The smaller card: the same frame with the art and the name only.
    W, H = 480, 672
    art = (24, 24, W - 24, 520)
    img = render_svg(card_frame(W, H, style.FRAME_GOLD, colour, art, colour, "c") +
                     banner_svg(16, 480, W - 16, 84, colour, style.FRAME_GOLD), W, H)
    portrait = icon_image(st["emblem"], 430, style.PAPER, pad=0.06)
    img.alpha_composite(shadowed(portrait, 8, 6), (W // 2 - 215, 40))
    d = ImageDraw.Draw(img)
    fnt = fit_font(d, name, W - 120, 48)
    text_centered(d, W / 2, 522 - fnt.size * 0.6 + 2, name, fnt, "#ffffff", stroke=3)
    if archetype:
        text_centered(d, W / 2, 590, archetype, fit_font(d, archetype, W - 80, 26, "italic"), "#c9d1dc")
    save_png(img, os.path.join(folder, "card.png"))

    accent = style.ACCENT.get(signature, "#ffffff")
    sig_glyph = style.POWERUPS.get(signature, style.FALLBACK_POWERUP)
    names = [f"{prefix}_{i}.png" for prefix in ("frame", "victory", "defeat") for i in range(FX_FRAMES)]

    def frames():
        sequences = (("frame", ability_frames(big, sig_glyph, accent, cid)),
                     ("victory", victory_frames(big, cid)), ("defeat", defeat_frames(big, cid)))
        for prefix, images in sequences:
            for i, frame in enumerate(images):
                save_png(frame, os.path.join(folder, "fx", f"{prefix}_{i}.png"), palette=True)

    # The animations do not depend on the stats, so a retuned roster does not redo them.
    unchanged_or_make(f"fx-{cid}", [cid, st, sig_glyph, accent], [os.path.join(folder, "fx", n) for n in names], frames)


FX = 480       # frame size
FX_FRAMES = 6  # frames per animation, one for each hold the screens give the first six


def _place(canvas, layer, scale, cx, cy, rotate=0.0, opacity=1.0):
    size = max(2, int(layer.width * scale))
    im = layer.resize((size, size), Image.LANCZOS)
    if rotate:
        im = im.rotate(rotate, resample=Image.BICUBIC, expand=True)
    if opacity < 1.0:
        im.putalpha(im.getchannel("A").point(lambda v: int(v * opacity)))
    canvas.alpha_composite(im, (int(cx - im.width / 2), int(cy - im.height / 2)))


def _glow(radius, colour, opacity, blur):
    """A halo in four flat steps, in keeping with the flat icons; `blur` widens the
    outer steps. Flat steps also keep the palette frames small and free of rings."""
    c = FX / 2
    parts = []
    for k, share in enumerate((1.0, 0.78, 0.58, 0.4)):
        r = radius * share + (blur * 0.5 if k == 0 else 0)
        parts.append(f'<circle cx="{c}" cy="{c}" r="{r:.1f}" fill="{colour}" fill-opacity="{opacity * 0.28:.3f}"/>')
    return render_svg("".join(parts), FX, FX)


def _rays(cx, cy, inner, outer, count, colour, opacity, width, turn=0.0, seed=0):
    rng = np.random.default_rng(seed)
    parts = []
    for i in range(count):
        a = 2 * math.pi * i / count + math.radians(turn)
        o = outer * rng.uniform(0.75, 1.0)
        w = width * rng.uniform(0.6, 1.0)
        ax, ay = math.cos(a), math.sin(a)
        px, py = -ay * w / 2, ax * w / 2
        pts = [(cx + ax * inner + px, cy + ay * inner + py), (cx + ax * o, cy + ay * o),
               (cx + ax * inner - px, cy + ay * inner - py)]
        parts.append(f'<polygon points="{points_attr(pts)}"/>')
    return render_svg(f'<g fill="{colour}" fill-opacity="{opacity:.3f}">{"".join(parts)}</g>', FX, FX)


def _ring(cx, cy, r, colour, opacity, width):
    return render_svg(f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="none" stroke="{colour}" '
                      f'stroke-opacity="{opacity:.3f}" stroke-width="{width:.1f}"/>', FX, FX)


def _sparks(cx, cy, radius, count, colour, opacity, seed):
    rng = np.random.default_rng(seed)
    parts = []
    for _ in range(count):
        a = rng.uniform(0, 2 * math.pi)
        d = radius * rng.uniform(0.5, 1.0)
        s = rng.uniform(3, 8)
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
        parts.append(f'<path d="M{x - s:.1f},{y:.1f} L{x:.1f},{y - s * 0.3:.1f} L{x + s:.1f},{y:.1f} '
                     f'L{x:.1f},{y + s * 0.3:.1f} Z M{x:.1f},{y - s:.1f} L{x + s * 0.3:.1f},{y:.1f} L{x:.1f},{y + s:.1f} '
                     f'L{x - s * 0.3:.1f},{y:.1f} Z"/>')
    return render_svg(f'<g fill="{colour}" fill-opacity="{opacity:.3f}">{"".join(parts)}</g>', FX, FX)


def ability_frames(big, glyph, accent, cid):
    """Charge, rise, burst, settle: the signature card's picture comes out of the
    character's medallion in the ability's colour."""
    seed = hash_seed(cid + "ability")
    sig = shadowed(icon_image(glyph, 320, accent), 6, 0, 0.9)
    sig_bright = shadowed(icon_image(glyph, 320, lighten(accent, 0.55)), 6, 0, 0.9)
    c = FX / 2
    plan = [
        # medallion scale, medallion y, glow r, glow op, ring r, icon scale, icon y, icon op, rays, sparks
        (0.52, c + 30, 90, 0.35, 0, 0, 0, 0, 0, 0),
        (0.54, c + 40, 120, 0.55, 140, 0.30, c + 10, 0.55, 0, 0),
        (0.46, c + 90, 140, 0.65, 170, 0.48, c - 40, 0.9, 0.35, 0),
        (0.40, c + 125, 165, 0.8, 0, 0.66, c - 72, 1.0, 0.9, 0.9),
        (0.40, c + 125, 160, 0.55, 200, 0.68, c - 78, 1.0, 0.45, 0.6),
        (0.40, c + 126, 150, 0.45, 0, 0.66, c - 78, 1.0, 0.0, 0.35),
    ]
    frames = []
    for i, (ms, my, gr, go, rr, isc, iy, iop, rays, sparks) in enumerate(plan):
        im = Image.new("RGBA", (FX, FX), (0, 0, 0, 0))
        im.alpha_composite(_glow(gr, accent, go, 28))
        if rays:
            im.alpha_composite(_rays(c, iy, 40, 225, 16, accent, rays, 22, turn=i * 7, seed=seed + i))
        if rr:
            im.alpha_composite(_ring(c, iy if isc else my, rr, lighten(accent, 0.4), 0.7 if i < 4 else 0.35, 6 if i < 4 else 3))
        _place(im, big, ms, c, my)
        if isc:
            _place(im, sig_bright if i == 3 else sig, isc, c, iy, opacity=iop)
        if sparks:
            im.alpha_composite(_sparks(c, iy, 180, 26, lighten(accent, 0.6), sparks, seed + 10 * i))
        frames.append(im)
    return frames


def victory_frames(big, cid):
    """The medallion rises into golden rays and is crowned with laurels."""
    seed = hash_seed(cid + "victory")
    gold = "#f5e07a"
    laurels = shadowed(icon_image("laurels", 440, gold), 5, 3)
    crown = shadowed(icon_image("laurel-crown", 200, gold), 4, 3)
    c = FX / 2
    plan = [
        # y, scale, rays op, ray turn, laurel op, crown op, sparks
        (c + 110, 0.50, 0.15, 0, 0.0, 0.0, 0.0),
        (c + 55, 0.56, 0.35, 4, 0.0, 0.0, 0.0),
        (c + 20, 0.60, 0.55, 8, 0.5, 0.0, 0.3),
        (c + 5, 0.64, 0.85, 12, 1.0, 0.0, 0.9),
        (c + 10, 0.62, 0.6, 16, 1.0, 0.7, 0.6),
        (c + 12, 0.62, 0.45, 20, 1.0, 1.0, 0.4),
    ]
    frames = []
    for i, (y, s, rays, turn, lop, cop, sparks) in enumerate(plan):
        im = Image.new("RGBA", (FX, FX), (0, 0, 0, 0))
        im.alpha_composite(_glow(110 + 20 * min(i, 3), gold, 0.25 + 0.1 * min(i, 3), 30))
        im.alpha_composite(_rays(c, y, 60, 225, 20, gold, rays, 26, turn=turn, seed=seed))
        if lop:
            _place(im, laurels, 0.86 + 0.04 * min(i, 3) / 3, c, y + 10, opacity=lop)
        _place(im, big, s, c, y)
        if cop:
            _place(im, crown, 0.8, c, y - s * 256 - 40, opacity=cop)
        if sparks:
            im.alpha_composite(_sparks(c, y, 225, 30, "#fff6c8", sparks, seed + i))
        frames.append(im)
    return frames


def _cracks(size, seed, amount):
    """Jagged dark lines from a point of impact; more of them as `amount` grows."""
    rng = np.random.default_rng(seed)
    c = size / 2
    parts = []
    n = int(3 + 6 * amount)
    for k in range(n):
        a = 2 * math.pi * k / n + rng.uniform(-0.3, 0.3)
        x, y = c + size * 0.06, c - size * 0.08
        pts = [(x, y)]
        length = size * (0.2 + 0.28 * amount) * rng.uniform(0.6, 1.0)
        steps = 5
        for s in range(steps):
            a += rng.uniform(-0.5, 0.5)
            x += math.cos(a) * length / steps
            y += math.sin(a) * length / steps
            pts.append((x, y))
        parts.append(f'<polyline points="{points_attr(pts)}"/>')
    body = (f'<clipPath id="k"><circle cx="{c}" cy="{c}" r="{c * 0.95}"/></clipPath><g clip-path="url(#k)" fill="none" '
            f'stroke-linejoin="round"><g stroke="#0b0b10" stroke-width="{size * 0.022:.1f}">{"".join(parts)}</g>'
            f'<g stroke="#ffffff" stroke-opacity="0.35" stroke-width="{size * 0.006:.1f}" transform="translate(2,2)">{"".join(parts)}</g></g>')
    return render_svg(body, size, size)


def defeat_frames(big, cid):
    """A hit, cracks spreading, the colour draining out, the medallion tipping and sinking."""
    seed = hash_seed(cid + "defeat")
    red = "#e05a4a"
    c = FX / 2
    plan = [
        # y, tilt, saturation, brightness, cracks, red flash, smoke
        (c, 0, 1.0, 1.0, 0.0, 0.25, 0.0),
        (c + 5, -4, 0.8, 0.95, 0.3, 0.8, 0.0),
        (c + 18, -9, 0.55, 0.85, 0.6, 0.45, 0.2),
        (c + 38, -15, 0.35, 0.72, 0.85, 0.25, 0.45),
        (c + 58, -20, 0.2, 0.62, 1.0, 0.12, 0.6),
        (c + 66, -22, 0.12, 0.55, 1.0, 0.0, 0.5),
    ]
    frames = []
    for i, (y, tilt, sat, bright, cracks, flash, smoke) in enumerate(plan):
        im = Image.new("RGBA", (FX, FX), (0, 0, 0, 0))
        if flash:
            im.alpha_composite(_glow(120 + 90 * flash, red, 0.5 * flash + 0.1, 26))
        if i == 1:
            im.alpha_composite(_rays(c + 30, c - 38, 20, 200, 10, "#ffd0c0", 0.7, 18, seed=seed))
        m = big.copy()
        if cracks:
            m.alpha_composite(_cracks(512, seed, cracks))
        rgb_part = m.convert("RGB")
        rgb_part = ImageEnhance.Color(rgb_part).enhance(sat)
        rgb_part = ImageEnhance.Brightness(rgb_part).enhance(bright)
        m2 = rgb_part.convert("RGBA")
        m2.putalpha(m.getchannel("A"))
        if smoke:
            im.alpha_composite(_smoke(seed + i, smoke, y))
        _place(im, m2, 0.62 - 0.03 * i, c, y, rotate=tilt)
        frames.append(im)
    return frames


def _smoke(seed, amount, y):
    """Puffs of grey smoke rising from the fallen medallion, drawn flat."""
    rng = np.random.default_rng(seed)
    parts = []
    for _ in range(9):
        x = FX / 2 + rng.uniform(-130, 130)
        yy = y - rng.uniform(90, 210)
        r = rng.uniform(22, 48)
        parts.append(f'<circle cx="{x:.1f}" cy="{yy:.1f}" r="{r:.1f}"/>')
    return render_svg(f'<g fill="#4a4e5a" fill-opacity="{0.3 * amount:.3f}">{"".join(parts)}</g>', FX, FX)


# ---------------------------------------------------------------- powerups

def owners(characters):
    """Signature card -> the owner's short name; a card claimed twice names the later."""
    found = {}
    for e in characters:
        sig = e.get("signature", "")
        if sig:
            found[sig] = e.get("short_name", e.get("name", ""))
    return found


def make_powerup(card_id, info, owner):
    glyph = style.POWERUPS.get(card_id)
    if glyph is None:
        print(f"art: no picture chosen for powerup '{card_id}'; it gets the generic card", file=sys.stderr)
        glyph = style.FALLBACK_POWERUP
    cat = style.CATEGORY[powerup_category(card_id)]
    colour = cat["colour"]
    accent = style.ACCENT.get(card_id)
    # Orange for a character's own card, gold for the cards the store sells, silver for the rest.
    border = style.SIGNATURE_ORANGE if owner else style.FRAME_GOLD if card_id in style.COMMUNITY else style.FRAME_SILVER

    # The small picture: a round plate in the card's colour with its picture.
    S = 512
    c = S / 2
    plate = render_svg(radial_disc_svg(c, c, c - 6, colour, "p") +
                       f'<circle cx="{c}" cy="{c}" r="{c - 12}" fill="none" stroke="{border}" stroke-width="16"/>'
                       f'<circle cx="{c}" cy="{c}" r="{c - 26}" fill="none" stroke="#000000" stroke-opacity="0.3" stroke-width="4"/>',
                       S, S)
    glyph_colour = lighten(accent, 0.55) if accent else style.PAPER
    plate_path = os.path.join(ASSETS, "powerups", f"{card_id}.png")

    def make_plate():
        plate.alpha_composite(shadowed(icon_image(glyph, S, glyph_colour, pad=0.2), 8, 6))
        save_png(plate, plate_path, palette=True)

    unchanged_or_make(f"plate-{card_id}", [glyph, colour, border, glyph_colour], [plate_path], make_plate)

    # The full card: name, picture, rules text, and where it comes from.
    W, H = 480, 672
    art = (24, 96, W - 24, 420)
    img = render_svg(card_frame(W, H, border, colour, art, colour, "q"), W, H)
    img.alpha_composite(shadowed(icon_image(glyph, 320, glyph_colour, pad=0.05), 7, 5), (W // 2 - 160, 98))
    d = ImageDraw.Draw(img)
    name = info.get("name", title_form(card_id))
    fnt = fit_font(d, name, W - 70, 38)
    text_centered(d, W / 2, 56 - fnt.size / 2, name, fnt, style.SIGNATURE_ORANGE if owner else "#e8edf5", stroke=3)
    text = info.get("text", "")
    tf = font(25, "regular")
    lines = wrap(d, text, tf, W - 80)
    y = 440
    for line in lines[:5]:
        text_centered(d, W / 2, y, line, tf, "#dfe5ee")
        y += 33
    if owner:
        foot, fcol = f"{owner.upper()}'S SIGNATURE", style.SIGNATURE_ORANGE
    elif card_id in style.COMMUNITY:
        foot, fcol = "COMMUNITY CARD", "#f5e07a"
    else:
        foot, fcol = cat["label"], lighten(colour, 0.35)
    ff = fit_font(d, foot, W - 90, 20)
    fw = d.textlength(foot, font=ff)
    d.rounded_rectangle([W / 2 - fw / 2 - 16, 612, W / 2 + fw / 2 + 16, 644], radius=14, fill=darken(colour, 0.55),
                        outline=fcol, width=2)
    text_centered(d, W / 2, 617, foot, ff, fcol)
    save_png(img, os.path.join(ASSETS, "powerups", f"{card_id}_card.png"))


# ---------------------------------------------------------------- the run

def _job(args):
    kind, payload = args
    sources.forget_used()
    if kind == "stat":
        make_stat_icon(payload)
    elif kind == "ability":
        make_ability_icon(payload)
    elif kind == "ui":
        make_ui_icon(payload)
    elif kind == "terrain":
        make_terrain(payload)
    elif kind == "branding":
        make_branding()
    elif kind == "character":
        make_character(*payload)
    elif kind == "powerup":
        make_powerup(*payload)
    return sources.used_icons()


def check_names():
    """Fails early, before any file is written, on an icon name the sets do not have."""
    for st in list(style.CHARACTERS.values()) + [style.FALLBACK_CHARACTER]:
        sources.game_icon(st["emblem"])
    for g in list(style.POWERUPS.values()) + [style.FALLBACK_POWERUP, "laurels", "laurel-crown",
                                               "card-ace-spades", "card-ace-hearts", "broadsword"]:
        sources.game_icon(g)
    for _, g in list(style.ABILITIES.values()) + list(style.STATS.values()):
        sources.game_icon(g)
    for g, filled, _ in style.UI.values():
        sources.tabler_icon(g, filled)


CREDITS = os.path.join(ASSETS, "CREDITS.md")
BEGIN, END = "<!-- icons: begin (written by tools/art/generate) -->", "<!-- icons: end -->"


def write_credits(used):
    """Keeps the list of icons in the credits in step with what the pictures use."""
    with open(CREDITS, encoding="utf-8") as f:
        text = f.read()
    head, rest = text.split(BEGIN, 1)
    tail = rest.split(END, 1)[1]
    lines = [BEGIN, ""]
    lines.append("Game-icons used: " + ", ".join(f"`{n}`" for n in sorted(used["game-icons"])) + ".")
    lines.append("")
    lines.append("Tabler icons used: " + ", ".join(f"`{n}`" for n in sorted(used["tabler"])) + ".")
    lines += ["", END]
    new = head + "\n".join(lines) + tail
    if new != text:
        with open(CREDITS, "w", encoding="utf-8") as f:
            f.write(new)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--all", action="store_true", help="make every file, also those already up to date")
    args = parser.parse_args()
    start = time.monotonic()
    if args.all:
        shutil.rmtree(CACHE, ignore_errors=True)
    check_names()
    sources.forget_used()
    characters, powerups = load_roster()
    sig_owner = owners(characters)
    first = [("stat", s) for s in style.STATS] + [("ability", a) for a in style.ABILITIES] + \
            [("ui", u) for u in style.UI] + [("terrain", t) for t in style.TERRAIN] + [("branding", None)]
    second = [("character", (e, powerups)) for e in characters] + \
             [("powerup", (cid, info, sig_owner.get(cid, ""))) for cid, info in powerups.items()]
    used = {"game-icons": set(), "tabler": set()}
    with Pool(args.jobs) as pool:
        # The character cards use the stat icons, so those are made first.
        for batch in (first, second):
            for u in pool.map(_job, batch, chunksize=1):
                for k, v in u.items():
                    used[k].update(v)
    write_credits(used)
    print(f"art: {len(first) + len(second)} jobs in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    main()
