#!/usr/bin/env python3
"""Puts screenshots side by side, scaled down, in one PNG (8-bit RGB or RGBA PNGs, as the game writes them).

Usage: contact-sheet.py OUT.png COLUMNS SCALE-DIVISOR IN.png...
Uses only the standard library, so it runs wherever the checks run.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA PNGs without interlace")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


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
    raw = b"".join(b"\x00" + bytes(r) for r in sheet)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", cell_w * columns, len(sheet), 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(out, "wb").write(png)


if __name__ == "__main__":
    main()
