"""The two icon sets the art is composed from, read from the pinned npm packages,
and the one way pictures are made from SVG: rsvg-convert, then Pillow.

Everything here is deterministic: the same SVG text gives the same pixels, and
PNGs are written by Pillow alone, without timestamps or text chunks."""

import io
import json
import os
import re
import subprocess

from PIL import Image, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
MODULES = os.path.join(HERE, "node_modules")
GAME_ICONS = os.path.join(MODULES, "@iconify-json", "game-icons", "icons.json")
TABLER = os.path.join(MODULES, "@tabler", "icons", "icons")
FONTS = os.path.join(REPO, "assets", "fonts")

_game_icons = None
_used = {"game-icons": set(), "tabler": set()}


def forget_used():
    for names in _used.values():
        names.clear()


def used_icons():
    return {k: sorted(v) for k, v in _used.items()}


def note_used(icons):
    """Counts icons as used, for pictures that were kept from an earlier run."""
    for kind, names in icons.items():
        _used[kind].update(names)


def record_use(kind, name, filled=False):
    if kind == "game-icons":
        _used[kind].add(name)
    else:
        _used[kind].add(("filled/" if filled else "outline/") + name)


def _load_game_icons():
    global _game_icons
    if _game_icons is None:
        with open(GAME_ICONS, encoding="utf-8") as f:
            data = json.load(f)
        _game_icons = data
    return _game_icons


def game_icon(name):
    """(viewBox size, SVG body) of a game-icons glyph; its paths fill with currentColor."""
    data = _load_game_icons()
    entry = data["icons"].get(name)
    if entry is None:
        raise KeyError(f"game-icons has no icon named '{name}'")
    _used["game-icons"].add(name)
    return entry.get("width", data.get("width", 512)), entry["body"]


def tabler_icon(name, filled=False):
    """(viewBox size, inner SVG, root attributes) of a tabler icon."""
    path = os.path.join(TABLER, "filled" if filled else "outline", name + ".svg")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    _used["tabler"].add(("filled/" if filled else "outline/") + name)
    root = re.search(r"<svg([^>]*)>", text, re.S).group(1)
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    keep = {}
    for key in ("fill", "stroke", "stroke-width", "stroke-linecap", "stroke-linejoin"):
        m = re.search(r'\s%s="([^"]*)"' % key, root)
        if m:
            keep[key] = m.group(1)
    return 24, inner, keep


def icon_svg(kind, name, x, y, size, colour, filled=False, extra=""):
    """A nested <svg> placing one icon in the square (x, y, size) in `colour`."""
    if kind == "game-icons":
        box, body = game_icon(name)
        attrs = ""
    else:
        box, body, keep = tabler_icon(name, filled)
        attrs = " ".join(f'{k}="{v}"' for k, v in keep.items())
    return (f'<svg x="{x:.2f}" y="{y:.2f}" width="{size:.2f}" height="{size:.2f}" '
            f'viewBox="0 0 {box} {box}" color="{colour}" style="color:{colour}" {attrs} {extra}>'
            f'{body}</svg>')


def render_svg(svg_body, width, height, background=None):
    """Renders an SVG fragment (the inside of a width x height canvas) to an RGBA image."""
    bg = f'<rect width="100%" height="100%" fill="{background}"/>' if background else ""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">{bg}{svg_body}</svg>')
    out = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(width), "-h", str(height)],
                         input=svg.encode("utf-8"), capture_output=True, check=False)
    if out.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + out.stderr.decode("utf-8", "replace"))
    return Image.open(io.BytesIO(out.stdout)).convert("RGBA")


_fonts = {}


def font(size, style="bold"):
    files = {"bold": "DejaVuSans-Bold.ttf", "regular": "DejaVuSans.ttf",
             "italic": "DejaVuSans-Oblique.ttf", "bolditalic": "DejaVuSans-BoldOblique.ttf"}
    key = (size, style)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(os.path.join(FONTS, files[style]), size)
    return _fonts[key]


def save_png(image, path, palette=False):
    """Writes a PNG with no metadata. `palette`: 256 colours with alpha, for the many
    animation frames, which would otherwise dominate the package's size."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if palette:
        # An octree is fast and exact enough for flat art; soft glows would show rings,
        # which is why the frames draw their halos in flat steps.
        image = image.convert("RGBA").quantize(colors=256, method=Image.Quantize.FASTOCTREE,
                                                dither=Image.Dither.FLOYDSTEINBERG)
    buf = io.BytesIO()
    # Full-colour pictures at zlib level 6: level 9 takes eight times as long for a
    # tenth less; palette frames are small enough to squeeze fully.
    image.save(buf, format="PNG", compress_level=9 if palette else 6)
    data = buf.getvalue()
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)
