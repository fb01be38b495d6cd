"""Lays pictures out on one sheet, for looking at many at once and for the README:
contact_sheet.py OUT.png CELL COLUMNS FILE... (each picture fitted into CELL pixels)."""

import os
import sys

from PIL import Image, ImageDraw

import sources


def main():
    out, cell, columns, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    label_h = 22
    rows = (len(files) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * (cell + 8) + 8, rows * (cell + label_h + 8) + 8), (22, 26, 34))
    d = ImageDraw.Draw(sheet)
    f = sources.font(13, "regular")
    for i, path in enumerate(files):
        im = Image.open(path).convert("RGBA")
        im.thumbnail((cell, cell), Image.LANCZOS)
        x = 8 + (i % columns) * (cell + 8)
        y = 8 + (i // columns) * (cell + label_h + 8)
        d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(34, 40, 52))
        sheet.paste(im, (x + (cell - im.width) // 2, y + (cell - im.height) // 2), im)
        name = os.path.relpath(path, sources.REPO).replace("assets/", "")
        d.text((x, y + cell + 3), name[-int(cell / 7):], font=f, fill=(190, 198, 210))
    sheet.save(out)


if __name__ == "__main__":
    main()
