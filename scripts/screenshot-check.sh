#!/usr/bin/env bash
# Screenshot check of the real renderer: the game runs three seconds in a window (SDL's offscreen video
# driver, so no display is needed, and the dummy sound driver) and once headless, saves its last frame each
# time, and both pictures must be 1280 x 720 and not blank. Also: an unknown option exits with 2.
# Usage: scripts/screenshot-check.sh [path/to/reelwright]   (the pictures stay in <its folder>/screenshot-check)
set -euo pipefail
game="${1:-build/reelwright}"
out="${SCREENSHOT_DIR:-$(dirname "$game")/screenshot-check}"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/profile.db*

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --seconds 3 --screenshot "$out/window.png" --profile "$out/profile.db"
"$game" --headless --seconds 3 --screenshot "$out/headless.png" --profile "$out/profile.db"

python3 - "$out/window.png" "$out/headless.png" <<'PY'
import struct, sys, zlib
from collections import Counter

def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: unexpected PNG format depth={depth} colour={colour} interlace={interlace}")
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows

for path in sys.argv[1:]:
    width, height, bpp, rows = pixels(path)
    if (width, height) != (1280, 720):
        sys.exit(f"{path}: {width}x{height}, expected 1280x720")
    colours = Counter()
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(0, width, 4):
            colours[row[x * bpp:x * bpp + 3]] += 1
    total = sum(colours.values())
    common = colours.most_common(1)[0][1] / total
    if len(colours) < 200 or common > 0.6:
        sys.exit(f"{path}: looks blank ({len(colours)} colours, the commonest covers {common:.0%})")
    print(f"{path}: {width}x{height}, {len(colours)} colours, the commonest covers {common:.0%}")
PY

set +e
"$game" --no-such-option >/dev/null 2>&1
code=$?
set -e
if [ "$code" -ne 2 ]; then
    echo "an unknown option exited with $code, expected 2" >&2
    exit 1
fi
echo "screenshot check passed"
