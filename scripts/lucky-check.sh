#!/usr/bin/env bash
# The lucky card played in the real game: a forced big win is gambled, one colour guessed, and the run ends in
# the middle of the round — once by quitting, once killed with SIGKILL. Either way the stake on the table is
# settled exactly once: at the quit, or at the next start after the kill. The money journal must chain to the
# wallet and hold the gamble's stake out and back once.
# Pictures of the entry, the open round and the round after the guess are left in OUT.
# Usage: scripts/lucky-check.sh [path/to/reelwright] [OUT]   (default OUT: <its folder>/lucky-check)
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="${2:-$(dirname "$game")/lucky-check}"
mkdir -p "$out"
out="$(realpath "$out")"
rm -f "$out"/*.json "$out"/*.jsonl "$out"/*.txt "$out"/*.log "$out"/*.db*
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

# spin a forced big win, open the lucky card, guess red once, write the state, then END (quit or a long wait)
round() {  # FILE STATE END
    cat > "$1" <<SCRIPT
wait 1
tap SpinButton
until idle 30
wait 0.5
tapif btnStartCollectMap
wait 5
until idle 30
screenshot $out/lucky-card-entry.png
tap BtnLuckyCard
wait 1
screenshot $out/lucky-card-open.png
tap btnRed
wait 1.2
screenshot $out/lucky-card-guessed.png
state $2
$3
SCRIPT
}

check() {  # NAME PROFILE STATE
    "$game" --journal --profile "$2" > "$out/$1.jsonl"
    python3 - "$1" "$out/$1.jsonl" "$3" <<'PY'
import json, sys
name, journal, state = sys.argv[1], sys.argv[2], sys.argv[3]
rows = [json.loads(l) for l in open(journal) if l.strip()]
s = json.load(open(state))["luckyCard"]
coins = [r for r in rows if r["wallet"] == "coins"]
for a, b in zip(coins, coins[1:]):
    if b["balance"] != a["balance"] + b["amount"]:
        sys.exit(f"{name}: the journal does not chain at row {b['seq']}")
gamble = [r["amount"] for r in coins if r["reason"] == "gamble"]
win = [r["amount"] for r in coins if r["reason"] == "spinWin"][-1]
if len(gamble) != 2 or gamble[0] != -win or gamble[1] != s["stake"]:
    sys.exit(f"{name}: expected the win {win} out and the stake {s['stake']} back once, found {gamble}")
print(f"{name}: the win {win} went on the table, the stake {s['stake']} came back once")
PY
}

# Quitting mid-round settles the round as it stands.
round "$out/quit.txt" "$out/quit.json" quit
"$game" --headless --developer --seed 4 --coins 1000000 --force bigwin --machine New2FishmanTheNightingale \
    --profile "$out/quit.db" --script "$out/quit.txt" --seconds 120 2>"$out/quit.log"
"$game" --headless --seconds 2 --profile "$out/quit.db" 2>"$out/quit-restart.log"
check quit "$out/quit.db" "$out/quit.json"

# Killed mid-round: the next start pays the stake, once.
round "$out/kill.txt" "$out/kill.json" "wait 600"
"$game" --developer --seed 4 --coins 1000000 --force bigwin --machine New2FishmanTheNightingale \
    --profile "$out/kill.db" --script "$out/kill.txt" 2>"$out/kill.log" &
pid=$!
for ((t = 0; t < 1200; t++)); do [ -s "$out/kill.json" ] && break; sleep 0.05; done
sleep 0.3
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -s "$out/kill.json" ] || { echo "kill: the round was never reached (see $out/kill.log)" >&2; exit 1; }
for restart in 1 2; do
    "$game" --headless --seconds 2 --profile "$out/kill.db" 2>"$out/kill-restart$restart.log"
done
check kill "$out/kill.db" "$out/kill.json"
