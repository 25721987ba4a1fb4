#!/usr/bin/env python3
"""Puts screenshots side by side, scaled down, in one PNG (8-bit RGB or RGBA PNGs, as the game writes them).

Usage: contact-sheet.py OUT.png COLUMNS SCALE-DIVISOR IN.png...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import read_png, write_rgb  # noqa: E402


def main():
    out, columns, divisor, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    pictures = [read_png(f) for f in files]
    cell_w, cell_h = pictures[0][0] // divisor, pictures[0][1] // divisor
    grid_rows = (len(pictures) + columns - 1) // columns
    sheet = [bytearray(cell_w * columns * 3) for _ in range(cell_h * grid_rows)]
    for n, (width, height, channels, rows) in enumerate(pictures):
        ox, oy = (n % columns) * cell_w, (n // columns) * cell_h
        for y in range(cell_h):
            src = rows[min(height - 1, y * divisor)]
            dst = sheet[oy + y]
            for x in range(cell_w):
                s = min(width - 1, x * divisor) * channels
                dst[(ox + x) * 3:(ox + x) * 3 + 3] = src[s:s + 3]
    write_rgb(out, cell_w * columns, sheet)


if __name__ == "__main__":
    main()
