#!/usr/bin/env bash
# The treasure map in the real program, headless: a first run forces fragments (the developer overlay's key 0)
# until the profile holds nine, a second run on that profile fills the map, opens a box and collects it.
# Checked: the count 1 ... 9, then 10 until the pick and 0 after it; the box pays its multiplier times the
# total bet, once; the money journal chains row by row to the wallet. Pictures of each step go to OUT.
# Usage: scripts/rewards/map.sh [path/to/reelwright] [OUT]   (default OUT: <its folder>/map-check)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-build/reelwright}")"
out="${2:-$(dirname "$game")/map-check}"
mkdir -p "$out"
out="$(realpath "$out")"
rm -f "$out"/*.json "$out"/*.png "$out"/*.db* "$out"/*.log "$out"/*.txt
machine="${MAP_MACHINE:-New1VamoTheElfOfTheRose}"
profile="$out/map.db"

# The first fragment (its tip), then fragments 2 ... 9 one spin each.
{
    grep -v '^#' "$here/map-fill.txt"
    for n in 2 3 4 5 6 7 8 9; do grep -v '^#' "$here/map-spin.txt" | sed "s|@N@|$n|g"; done
    echo quit
} | sed "s|@OUT@|$out|g" > "$out/fill.txt"
sed "s|@OUT@|$out|g" "$here/map-box.txt" > "$out/box.txt"

run() {  # run <name> <seed>
    "$game" --headless --developer --seed "$2" --coins 1000000 --machine "$machine" --profile "$profile" \
        --script "$out/$1.txt" --seconds 200 >"$out/$1.out" 2>"$out/$1.log" ||
        { echo "map: the $1 run failed (see $out/$1.log)" >&2; tail -3 "$out/$1.log" >&2; exit 1; }
}
run fill 11
run box 12
"$game" --journal --profile "$profile" >"$out/journal.jsonl"

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
def state(name): return json.load(open(f"{out}/{name}.json"))
def fail(why): sys.exit(f"map: {why}")

counts = [state(f"fill-{n}")["treasureMap"]["count"] for n in range(0, 10)]
if counts != list(range(0, 10)): fail(f"the count went {counts}, not 0 ... 9")
if not state("fill-0")["treasureMap"]["count"] == 0: fail("the first fragment was counted before its tip's button")

b0, b1, b2, b3 = (state(f"box-{n}") for n in range(4))
m1, m2, m3 = b1["treasureMap"], b2["treasureMap"], b3["treasureMap"]
if b0["treasureMap"]["count"] != 9: fail(f"the second run started at {b0['treasureMap']['count']} fragments")
if not (m1["count"] == 10 and m1["boxGame"]): fail(f"the full map did not wait for its box: {m1}")
if m2["count"] != 0: fail(f"the count was not emptied with the pick: {m2}")
bet = b2["bet"]
if not (1 <= m2["multiplier"] <= 30) or m2["win"] != m2["multiplier"] * bet:
    fail(f"the box's win {m2['win']} is not its multiplier {m2['multiplier']} x the total bet {bet}")
if b2["coins"] != b1["coins"]: fail("the win reached the wallet before Collect")
if b3["coins"] != b2["coins"] + m2["win"]: fail(f"Collect paid {b3['coins'] - b2['coins']}, not {m2['win']}")
if m3["count"] != 0 or m3["boxGame"] or b3["machineState"] != "Idle": fail(f"the machine did not go on: {m3}")

rows = [json.loads(l) for l in open(f"{out}/journal.jsonl") if l.strip()]
if not rows: fail("the journal is empty")
balance = None
for r in rows:
    if balance is not None and r["balance"] != balance + r["amount"]:
        fail(f"the journal breaks its chain at {r}")
    balance = r["balance"]
if balance != b3["coins"]: fail(f"the journal ends at {balance}, the wallet holds {b3['coins']}")
box = [r for r in rows if r["reason"] == "bonusWin" and r["amount"] == m2["win"]]
if len(box) != 1: fail(f"the box's win stands {len(box)} times in the journal")
print(f"map: 0 -> 9 fragments, full map waited at 10, box x{m2['multiplier']} at bet {bet} paid {m2['win']} once; "
      f"journal of {len(rows)} rows chains to {balance}")
PY
