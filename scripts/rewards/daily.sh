#!/usr/bin/env bash
# The daily bonus played in the real game, day after day on one profile: eight days in a row (the seventh
# rung repeats on the eighth), a missed day (the streak starts again), the device's clock set back a day, a
# daylight-saving change, and a visit that sits with the panel open across midnight. Each visit goes from the
# start scene to the lobby, opens the panel, collects and writes the state; the coins gained, the rung, the
# readiness and the money journal are checked after every run. Pictures of the panel ready and collected
# are left in OUT (daily-ready.png, daily-collected.png).
# Usage: scripts/rewards/daily.sh [path/to/reelwright] [OUT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-build/reelwright}")"
out="${2:-$(dirname "$game")/daily-check}"
mkdir -p "$out"
out="$(realpath "$out")"
rm -f "$out"/*.json "$out"/*.txt "$out"/*.log "$out"/*.png "$out"/profile.db*
profile="$out/profile.db"
export SDL_AUDIODRIVER=dummy

# visit NAME TEMPLATE "YYYY-MM-DD HH:MM:SS" [GIFT] [EXTRA]: one run of the game (commands separated by ";").
visit() {
    local name="$1" template="$2" when="$3" gift="${4:-}" extra="${5:-}"
    python3 - "$here/daily-$template.txt" "$out" "$name" "$gift" "$extra" > "$out/$name.txt" <<'PY'
import sys
template, out, name, gift, extra = sys.argv[1:]
text = open(template).read()
for key, value in (("@GIFT@", gift), ("@EXTRA@", extra), ("@OUT@", out), ("@NAME@", name)):
    text = text.replace(key, value.replace(";", "\n"))
sys.stdout.write(text)
PY
    if ! "$game" --headless --developer --now "$when" --profile "$profile" --script "$out/$name.txt" \
        2> "$out/$name.log"; then
        echo "daily: the run $name ($when) failed; see $out/$name.log" >&2
        tail -5 "$out/$name.log" >&2
        exit 1
    fi
}

watch=""  # a state every tenth of a second for 20 s
for i in $(seq -w 0 199); do watch+="wait 0.1;state $out/midnight-w$i.json;"; done

visit d01 collect "2026-06-01 10:00:00" "tap btnGetFirstCoin;wait 2"
for d in 02 03 04 05 06 07 08; do visit "d$d" collect "2026-06-$d 10:00:00"; done
# 9 June missed.
visit d10 collect "2026-06-10 10:00:00"
visit d11 collect "2026-06-11 10:00:00"
# The clock set back a day, the panel open: nothing to collect, the collection re-dated to that day.
visit d11-back look "2026-06-11 12:00:00" "" "clock -86400;wait 1.5;state $out/d11-back-after.json"
# The next midnight of that clock: the streak goes on.
visit d11-again collect "2026-06-11 10:00:00"
# Collected at 01:30, then the clocks go forward an hour and back two: the same day all along.
visit d12 collect "2026-06-12 01:30:00" "" \
    "zone 3600;wait 1.5;state $out/d12-forward.json;zone -7200;wait 1.5;state $out/d12-back.json"
visit d13 collect "2026-06-13 10:00:00"
visit d14 collect "2026-06-14 23:59:40" "" "$watch"
"$game" --journal --profile "$profile" > "$out/journal.jsonl" 2> "$out/journal.log"
# Pictures of the panel ready and collected, on a profile of their own.
profile="$out/shots.db"
rm -f "$profile"*
visit shots shots "2026-06-01 10:00:00"

python3 - "$out" <<'PY'
import glob, json, sys
out = sys.argv[1]
def load(name): return json.load(open(f"{out}/{name}.json"))
def fail(message): sys.exit(f"daily: {message}")

first = load("d01-pre")["dailyBonus"]
amounts = first["amounts"]
if amounts != [90, 130, 160, 190, 230, 260, 330]:
    fail(f"the amounts at level {load('d01-pre')['level']} are {amounts}, expected 90 ... 330")
# run, rung collected
plan = [("d01", 0), ("d02", 1), ("d03", 2), ("d04", 3), ("d05", 4), ("d06", 5), ("d07", 6), ("d08", 6),
        ("d10", 0), ("d11", 1), ("d11-again", 2), ("d12", 3), ("d13", 4), ("d14", 5)]
gained = 0
for run, rung in plan:
    pre, post = load(f"{run}-pre"), load(f"{run}-post")
    got = post["coins"] - pre["coins"]
    want = amounts[rung]
    if got != want:
        fail(f"{run} ({pre['time']}): gained {got} coins, expected {want} (rung {rung})")
    if not pre["dailyBonus"]["ready"] or pre["dailyBonus"]["rung"] != rung:
        fail(f"{run}: before collecting expected ready at rung {rung}: {pre['dailyBonus']}")
    b = post["dailyBonus"]
    if b["ready"] or b["collectShown"] or b["rung"] != min(rung + 1, 6) or b["lastDay"] != b["today"]:
        fail(f"{run}: after collecting expected rung {min(rung + 1, 6)}, not ready, collected today: {b}")
    gained += got
    print(f"{run} {pre['time']}: rung {rung} paid {got}")

back, after = load("d11-back-pre"), load("d11-back-after")
b = after["dailyBonus"]
if back["dailyBonus"]["ready"] or b["ready"] or b["collectShown"] or after["coins"] != back["coins"]:
    fail(f"the clock set back: expected nothing to collect and no coins: {back['dailyBonus']} -> {b}")
if b["today"] != back["dailyBonus"]["today"] - 1 or b["lastDay"] != b["today"] or b["rung"] != 2:
    fail(f"the clock set back: expected the collection re-dated to {back['dailyBonus']['today'] - 1} at rung 2: {b}")
print(f"clock set back to {after['time']}: nothing to collect, re-dated to day {b['lastDay']}, rung {b['rung']}")

post = load("d12-post")["dailyBonus"]
for name in ("d12-forward", "d12-back"):
    s = load(name)
    b = s["dailyBonus"]
    if b["ready"] or b["collectShown"] or b["today"] != post["today"] or b["lastDay"] != post["today"] or b["rung"] != 4:
        fail(f"{name} ({s['time']}): a daylight-saving change moved the bonus: {b}")
    print(f"{name} {s['time']}: same day, nothing to collect")

# The panel left open across midnight turns ready within a second of game time.
watch = [json.load(open(f)) for f in sorted(glob.glob(f"{out}/midnight-w*.json"))]
before = [s for s in watch if s["time"].startswith("2026-06-14")]
after = [s for s in watch if s["time"].startswith("2026-06-15")]
if not before or not after:
    fail("the midnight watch does not span midnight")
if any(s["dailyBonus"]["collectShown"] for s in before):
    fail("the panel was ready before midnight")
midnight = before[-1]["dailyBonus"]["gameTime"]  # midnight passed after this state, by the next one
shown = next((s for s in after if s["dailyBonus"]["collectShown"]), None)
if shown is None:
    fail("the panel left open did not turn ready after midnight")
late = shown["dailyBonus"]["gameTime"] - midnight
if late > 1.15:
    fail(f"the panel turned ready {late:.2f} s after midnight (at most 1 s and a state's step)")
print(f"midnight with the panel open: ready {late:.2f} s after the last state before midnight")

rows = [json.loads(line) for line in open(f"{out}/journal.jsonl") if line.strip()]
rewards = [r["amount"] for r in rows if r["reason"] == "reward" and r.get("wallet", "coins") == "coins"]
if not rewards or rewards[0] != 50000:
    fail(f"the journal's first reward should be the welcome gift of 50,000: {rewards[:3]}")
daily = rewards[1:]
if sum(daily) != gained or len(daily) != len(plan):
    fail(f"the journal's daily-bonus rows sum to {sum(daily)} in {len(daily)} rows; the wallet gained {gained} in {len(plan)}")
print(f"journal: {len(daily)} daily-bonus rows, {sum(daily)} coins, as the wallet gained")
print("daily bonus check passed")
PY
