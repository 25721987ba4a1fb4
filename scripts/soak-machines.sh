#!/usr/bin/env bash
# Soak run of every machine: 2000 spins on auto spin, headless, from a wallet of 1,000,000 coins in a fresh
# profile. Each run prints one JSON line; the ledger must balance (coinsEnd = coinsStart - bet + won +
# rewards), the run must end "done" or "store", and the profile's TotalCoins must equal coinsEnd.
# Usage: scripts/soak-machines.sh [path/to/reelwright] [spins]
set -euo pipefail
game="${1:-build/reelwright}"
spins="${2:-2000}"
out="${SOAK_DIR:-$(dirname "$game")/soak}"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

machines=$("$game" --list-machines)
[ -n "$machines" ] || { echo "soak: could not list the machines" >&2; exit 1; }

failed=0
for machine in $machines; do
    profile="$out/$machine.db"
    rm -f "$profile"*
    line=$("$game" --headless --machine "$machine" --autospin "$spins" --developer --coins 1000000 \
        --seed 7 --profile "$profile" 2>"$out/$machine.log") || { echo "$machine: exit $?" >&2; failed=1; continue; }
    echo "$line"
    python3 - "$line" "$profile" <<'PY' || failed=1
import json, sqlite3, sys
r = json.loads(sys.argv[1])
problems = []
if r["coinsEnd"] != r["coinsStart"] - r["bet"] + r["won"] + r["rewards"]:
    problems.append("the ledger does not balance")
if r["stopped"] not in ("done", "store"):
    problems.append("stopped: " + r["stopped"])
row = sqlite3.connect(sys.argv[2]).execute("select tvalue from kv where key = 'TotalCoins'").fetchone()
if row is None or int(row[0]) != r["coinsEnd"]:
    problems.append(f"profile TotalCoins {row[0] if row else None} != coinsEnd {r['coinsEnd']}")
if problems:
    sys.exit(r["machine"] + ": " + "; ".join(problems))
PY
done
exit $failed
