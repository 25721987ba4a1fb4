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

python3 - "$(dirname "${BASH_SOURCE[0]}")/lib" "$out/window.png" "$out/headless.png" <<'PY'
import sys
from collections import Counter
sys.path.insert(0, sys.argv[1])
from png import read_png

for path in sys.argv[2:]:
    width, height, bpp, rows = read_png(path)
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
