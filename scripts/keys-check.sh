#!/usr/bin/env bash
# The game played with a real pointer and real keys: it runs in a window under Xvfb and xdotool clicks and
# types on it as a player would. First the way in: PLAY on the title, the first machine's entry in the
# lobby, SPIN. Then a machine: a click on SPIN spins (a big win is forced), Space stops the
# reels early, a click on the reels cuts the win celebration short, I opens the pay table and Escape closes
# it; a press held on the menu button shows its pressed look. The game's script writes its state every
# tenth of a second for this script to follow, and screenshots (pay table, pressed button, end).
# Usage: scripts/keys-check.sh [path/to/reelwright]
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="${KEYS_DIR:-$(dirname "$game")/keys-check}"
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "keys check: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
mkdir -p "$out"
rm -f "$out"/*.json "$out"/*.png "$out"/*.db* "$out"/*.txt "$out"/*.log

# The game's side: a ready mark, then its state every 0.1 s while the spin is played; the pay table's
# picture once it is open; the state again while it closes; pictures while the menu button is held.
{
    echo "until New3atkTheLittleMermaid SpinButton 30"
    echo "wait 0.5"
    echo "state $out/ready.json"
    for _ in $(seq 55); do echo "wait 0.1"; echo "state $out/live.json"; done
    echo "until * UIPayTable 20"
    echo "wait 0.5"
    echo "screenshot $out/paytable.png"
    echo "state $out/paytable.json"
    for _ in $(seq 20); do echo "wait 0.1"; echo "state $out/live.json"; done
    echo "state $out/pressing.json"
    for i in 1 2 3 4; do echo "wait 0.25"; echo "screenshot $out/pressed-$i.png"; done
    echo "state $out/pressed.json"
    echo "wait 0.5"
    echo "screenshot $out/final.png"
    echo "state $out/final.json"
    echo "quit"
} > "$out/keys.txt"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

log="$out/path.log"
fail() { echo "keys check: $*" >&2; tail -5 "$log" >&2 || true; exit 1; }

# wait_for <file> <python condition on s> <seconds> <what>: until the state in file meets the condition.
wait_for() {
    python3 - "$@" <<'PY' || fail "$4"
import json, sys, time
path, cond, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
end = time.time() + seconds
while time.time() < end:
    try:
        s = json.load(open(path))
        if eval(cond, {}, {"s": s}):
            sys.exit(0)
    except (OSError, ValueError):
        pass  # not written yet, or being written
    time.sleep(0.03)
sys.exit(1)
PY
}

# A point of the 1280 x 720 canvas (from its top left) in the window, letterboxed as the game draws it.
at() {
    python3 - "$WIDTH" "$HEIGHT" "$1" "$2" <<'PY'
import sys
w, h, x, y = map(float, sys.argv[1:])
k = min(w / 1280, h / 720)
print(round((w - 1280 * k) / 2 + x * k), round((h - 720 * k) / 2 + y * k))
PY
}
click() {  # click <canvas x> <canvas y>
    read -r x y < <(at "$1" "$2")
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
# The game's window, focused, and its size (for at).
find_window() {
    window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
    [ -n "$window" ] || fail "no game window"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# ---- The way a player comes to a machine: PLAY on the title, a machine's entry in the lobby, SPIN ----
# A player past the welcome (the gift taken, the first days' offer over), on a day without a sale and with no
# advert network, so nothing greets them in the lobby and the clicks meet the screens they aim at.
source "$(dirname "${BASH_SOURCE[0]}")/lib/store-profile.sh"
new_profile "$out/path.db" 1
profile_set "$out/path.db" isGetFirstCoin=1
{ for _ in $(seq 600); do echo "wait 0.1"; echo "state $out/path.json"; done; echo "quit"; } > "$out/path.txt"
"$game" --developer --seed 5 --now "2026-06-10 10:00:00" --adverts none --profile "$out/path.db" \
    --script "$out/path.txt" 2> "$log" &
game_pid=$!
wait_for "$out/path.json" "s['scene'] == 'StartScene'" 30 "the title did not come up"
sleep 0.5
find_window
click 640 508  # PLAY
wait_for "$out/path.json" "s['scene'] == 'LobbyScene' and not s['openPanels']" 20 "a click on PLAY did not open the lobby"
sleep 1.5      # the entries slide in
click 280 228  # The Elf of the Rose, the first entry
wait_for "$out/path.json" "s['machine'] == 'New1VamoTheElfOfTheRose' and s['machineState'] == 'Idle'" 30 \
    "a click on the first entry did not open The Elf of the Rose"
sleep 1
click 1188 622  # SPIN
wait_for "$out/path.json" "s['spins'] == 1 and s['machineState'] == 'Idle'" 15 "a click on SPIN in the machine did not spin"
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
echo "keys check: PLAY, the lobby's first entry and SPIN clicked: title -> lobby -> The Elf of the Rose -> one spin"

# ---- The machine's keys and pointer: a forced big win ----
log="$out/keys.log"
"$game" --developer --force bigwin --machine New3atkTheLittleMermaid --coins 1000000 --seed 5 \
    --profile "$out/keys.db" --script "$out/keys.txt" 2> "$log" &
game_pid=$!
wait_for "$out/ready.json" "s['machine'] == 'New3atkTheLittleMermaid' and s['machineState'] == 'Idle'" 40 \
    "the machine did not come up"
find_window

# SPIN (the button's centre: 640 + 548, 360 + 262).
click 1188 622
wait_for "$out/live.json" "s['machineState'] == 'OnSpin'" 3 "a click on SPIN did not spin"
sleep 0.3
xdotool key space
wait_for "$out/live.json" "s['keyboard']['stops'] == 1 and s['machineState'] != 'OnSpin'" 3 "Space did not stop the reels early"
wait_for "$out/live.json" "s['winCelebration']['running']" 6 "the forced big win was not celebrated"
started=$(date +%s.%N)
sleep 0.4
click 640 330
wait_for "$out/live.json" "s['winCelebration']['skipped'] == 1 and not s['winCelebration']['running']" 3 \
    "a click on the reels did not cut the celebration short"
wait_for "$out/live.json" "s['machineState'] == 'Idle'" 4 "the machine did not go on after the skipped celebration"
took=$(python3 -c "import time; print(round(time.time() - $started, 1))")
xdotool key i
wait_for "$out/paytable.json" "'UIPayTable' in s['openPanels']" 10 "I did not open the pay table"
xdotool key Escape
wait_for "$out/live.json" "'UIPayTable' not in s['openPanels'] and s['keyboard']['closes'] == 1" 3 \
    "Escape did not close the pay table"

# The menu button held (then let go off the button, so nothing opens) while the game takes pictures.
wait_for "$out/pressing.json" "True" 5 "the game did not reach the pressed pictures"
read -r mx my < <(at 34 29)
xdotool mousemove --window "$window" "$mx" "$my" mousedown 1
wait_for "$out/pressed.json" "True" 5 "the game did not take the pressed pictures"
xdotool mousemove --window "$window" "$((mx + 300))" "$((my + 300))" mouseup 1

wait "$game_pid" || fail "the game ended with an error"
game_pid=""
python3 - "$out" "$took" "$(dirname "${BASH_SOURCE[0]}")/lib" <<'PY'
import json, sys
out, took = sys.argv[1], sys.argv[2]
sys.path.insert(0, sys.argv[3])
from png import read_png
# The window's pictures: the machine at rest is drawn (not blank), and the pay table really covered it.
def sampled(path):
    width, height, bpp, rows = read_png(path)
    return [rows[y][x * bpp:x * bpp + 3] for y in range(0, height, 8) for x in range(0, width, 8)]
final, table = sampled(f"{out}/final.png"), sampled(f"{out}/paytable.png")
if len(set(final)) < 200:
    sys.exit(f"keys check: the last picture looks blank ({len(set(final))} colours)")
covered = sum(max(abs(a - b) for a, b in zip(p, q)) > 24 for p, q in zip(final, table)) / len(final)
if covered < 0.3:
    sys.exit(f"keys check: the pay table's picture differs from the machine's in only {covered:.0%} of it")
s = json.load(open(f"{out}/final.json"))
k = s["keyboard"]
if s["spins"] != 1:
    sys.exit(f"keys check: expected one spin, the state says {s['spins']}")
if s["coins"] != 1000000 - s["bet"] + s["win"] or s["win"] < 20 * s["bet"]:
    sys.exit(f"keys check: the big win was not paid once: {s}")
if s["openPanels"] or s["machineState"] != "Idle":
    sys.exit(f"keys check: the machine does not rest: {s}")
print(f"keys check: a click spun, Space stopped early, a click skipped the celebration of {s['win']:,} "
      f"(at rest {took} s after it began), I opened the pay table (over {covered:.0%} of the picture) and Escape "
      f"closed it; keys {k}")
PY
echo "keys check passed; pictures in $out"
