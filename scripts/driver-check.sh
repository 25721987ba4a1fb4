#!/usr/bin/env bash
# The test driver in the real program: a script that waits, taps the spin button and writes the state runs
# headless and in a window under a real X server (Xvfb), and each state shows the spin's bet taken.
# Usage: scripts/driver-check.sh [path/to/reelwright]
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="${DRIVER_DIR:-$(dirname "$game")/driver-check}"
mkdir -p "$out"
rm -f "$out"/*.json "$out"/*.png "$out"/*.db*
cat > "$out/spin.txt" <<'SCRIPT'
wait 1
tap SpinButton
until idle 30
state STATE
screenshot SHOT
quit
SCRIPT
export SDL_AUDIODRIVER=dummy

check() {  # check <state.json> <where>
    python3 - "$1" "$2" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
need = ["scene", "machine", "coins", "diamonds", "level", "exp", "piggy", "betIndex", "bet", "lines",
        "freeSpins", "machineState", "openPanels", "time"]
missing = [k for k in need if k not in s]
if missing: sys.exit(f"{sys.argv[2]}: the state lacks {missing}")
if s["machine"] != "New3atkTheLittleMermaid" or s["spins"] != 1 or s["machineState"] != "Idle":
    sys.exit(f"{sys.argv[2]}: unexpected state {s}")
if s["coins"] != 100000 - s["bet"] + s["win"]:
    sys.exit(f"{sys.argv[2]}: the bet was not taken: {s}")
print(f"{sys.argv[2]}: spun once at bet {s['bet']}, won {s['win']}, coins {s['coins']}")
PY
}

run() {  # run <name> <extra options...>
    local name="$1"; shift
    sed -e "s|STATE|$out/$name.json|" -e "s|SHOT|$out/$name.png|" "$out/spin.txt" > "$out/$name.txt"
    "$game" "$@" --machine New3atkTheLittleMermaid --developer --coins 100000 --seed 5 \
        --profile "$out/$name.db" --script "$out/$name.txt" 2> "$out/$name.log"
    check "$out/$name.json" "$name"
}

# The way a player goes: PLAY, the lobby, a machine, a spin, back through the menu (leaving past the
# warning of the spin meter's spin), another machine (the developer key V raises the level by ten so that
# the second one is open).
cat > "$out/tour.txt" <<'SCRIPT'
wait 0.5
state DIR/NAME-1.json
tap btnPlay
until LobbyScene 20
wait 1
tap btnCommonClose
wait 0.5
tap btnGetFirstCoin
wait 2
state DIR/NAME-2.json
tap New1VamoTheElfOfTheRose
until New1VamoTheElfOfTheRose 20
wait 1
tap SpinButton
until idle 30
key V
wait 0.5
state DIR/NAME-3.json
key C
wait 0.5
tap btnMenu
wait 0.6
tap btnLobby
wait 0.6
tap btnExit
until LobbyScene 20
wait 1
state DIR/NAME-4.json
tap btnNextPage
wait 1
tap New4HexbreaThumbelina
until New4HexbreaThumbelina 20
wait 1
state DIR/NAME-5.json
quit
SCRIPT

tour() {  # tour <name> <extra options...>
    local name="$1"; shift
    rm -f "$out/$name"-*.json "$out/$name-tour.db"*
    sed -e "s|DIR|$out|" -e "s|NAME|$name|" "$out/tour.txt" > "$out/$name-tour.txt"
    # A new player meets the welcome offer on a day with no holiday sale; the tour closes it.
    "$game" "$@" --developer --seed 5 --now "2026-06-10 10:00:00" --profile "$out/$name-tour.db" --script "$out/$name-tour.txt" \
        2> "$out/$name-tour.log"
    python3 - "$out" "$name" <<'PY'
import json, sys
out, name = sys.argv[1], sys.argv[2]
want = ["StartScene", "LobbyScene", "New1VamoTheElfOfTheRose", "LobbyScene", "New4HexbreaThumbelina"]
states = [json.load(open(f"{out}/{name}-{i}.json")) for i in range(1, 6)]
seen = [s["scene"] for s in states]
if seen != want:
    sys.exit(f"{name} tour: scenes {seen}, expected {want}")
if states[1]["coins"] != states[0]["coins"] + 50000:
    sys.exit(f"{name} tour: the welcome gift did not pay 50,000: {states[0]['coins']} -> {states[1]['coins']}")
if states[2]["spins"] != 1 or states[2]["level"] != 11:
    sys.exit(f"{name} tour: expected one spin and level 11 in the machine: {states[2]}")
print(f"{name} tour: " + " -> ".join(seen))
PY
}

run headless --headless
tour headless --headless
if command -v Xvfb >/dev/null; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    DISPLAY="$display" run window
    DISPLAY="$display" tour window
else
    echo "no Xvfb: the window run is skipped" >&2
fi
echo "driver check passed"
