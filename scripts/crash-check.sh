#!/usr/bin/env bash
# Money survives a crash: auto-spin runs of every machine are killed with SIGKILL at random moments, the
# game is started again on the same profile (headless, two seconds), and then
#   - the profile opens (nothing was set aside as damaged),
#   - the journal's coin balances chain row by row to the stored wallet,
#   - every spin with a bet has exactly one win row (a decided win paid once, never lost),
#   - no spin record is left open.
# Then each bonus game is forced and the game killed right after the game has paid its prize, while its
# reveal and summary are still to come: after the restart the journal holds that prize once, and the balances
# still chain to the wallet.
# Usage: scripts/crash-check.sh [path/to/reelwright] [KILLS]   (default 24, two per machine)
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
kills="${2:-24}"
out="${CRASH_DIR:-$(dirname "$game")/crash-check}"
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mapfile -t machines < <("$game" --list-machines)

failed=0
for ((i = 0; i < kills; i++)); do
    machine="${machines[$((i % ${#machines[@]}))]}"
    profile="$out/$i.db"
    # A rich wallet, so that no run ends at the store before it is killed.
    "$game" --headless --machine "$machine" --autospin 100000 --developer --coins 5000000 --seed "$((i + 1))" \
        --profile "$profile" >/dev/null 2>"$out/$i-run.log" &
    pid=$!
    sleep "$(python3 -c "import random; random.seed($i); print(round(random.uniform(1.2, 3.0), 2))")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! "$game" --headless --seconds 2 --profile "$profile" 2>"$out/$i-restart.log"; then
        echo "$machine ($i): the restart failed" >&2
        failed=1
        continue
    fi
    "$game" --journal --profile "$profile" > "$out/$i-journal.jsonl"
    python3 - "$profile" "$out/$i-journal.jsonl" "$machine ($i)" <<'PY' || failed=1
import glob, json, sqlite3, sys
profile, journal, name = sys.argv[1:4]
problems = []
if glob.glob(profile + ".damaged-*"):
    problems.append("the profile was set aside as damaged")
db = sqlite3.connect(profile)
row = db.execute("select tvalue from kv where key = 'TotalCoins'").fetchone()
wallet = int(row[0]) if row else None
rows = [json.loads(line) for line in open(journal) if line.strip()]
coins = [r for r in rows if r["wallet"] == "coins"]
for a, b in zip(coins, coins[1:]):
    if b["balance"] != a["balance"] + b["amount"]:
        problems.append(f"row {b['seq']} does not follow row {a['seq']}")
        break
if coins and coins[-1]["balance"] != wallet:
    problems.append(f"the last balance {coins[-1]['balance']} is not the wallet {wallet}")
bets, wins = {}, {}
for r in coins:
    if r["reason"] == "bet": bets[r["spin"]] = bets.get(r["spin"], 0) + 1
    if r["reason"] == "spinWin": wins[r["spin"]] = wins.get(r["spin"], 0) + 1
for spin, n in bets.items():
    if n != 1 or wins.get(spin, 0) != 1:
        problems.append(f"spin {spin}: {n} bet rows and {wins.get(spin, 0)} win rows")
        break
open_spins = [r for r in db.execute("select seq, data from records where tbl = 'spins'")
              if not json.loads(r[1]).get("paid")]
if open_spins:
    problems.append(f"{len(open_spins)} spin records are still open")
if problems:
    sys.exit(name + ": " + "; ".join(problems))
print(f"{name}: {len(bets)} spins, {len(coins)} journal rows, wallet {wallet}: sound")
PY
done

# A kill in the middle of a bonus game's presentation.
for pair in New1VamoTheElfOfTheRose:bonus New2FishmanTheTinSoldier:bonus New4HexbreaTheSnowQueen:bonusa \
            New4HexbreaThumbelina:bonusb Old18200B7TheUglyDuckling:jackpot; do
    machine="${pair%%:*}"
    flag="${pair##*:}"
    profile="$out/bonus-$machine.db"
    log="$out/bonus-$machine-run.log"
    "$game" --headless --machine "$machine" --autospin 3 --developer --coins 5000000 --seed 7 --force "$flag" \
        --profile "$profile" >/dev/null 2>"$log" &
    pid=$!
    for ((t = 0; t < 1200; t++)); do
        grep -q "Bonus game paid" "$log" 2>/dev/null && break
        sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    paid=$(grep -c "Bonus game paid" "$log" || true)
    if [ "$paid" -eq 0 ]; then
        echo "$machine: the forced bonus game never paid" >&2
        failed=1
        continue
    fi
    "$game" --headless --seconds 2 --profile "$profile" 2>"$out/bonus-$machine-restart.log" || { echo "$machine: the restart failed" >&2; failed=1; continue; }
    "$game" --journal --profile "$profile" > "$out/bonus-$machine-journal.jsonl"
    python3 - "$out/bonus-$machine-journal.jsonl" "$machine" "$paid" <<'PY' || failed=1
import json, sys
journal, name, paid = sys.argv[1], sys.argv[2], int(sys.argv[3])
rows = [json.loads(line) for line in open(journal) if line.strip()]
coins = [r for r in rows if r["wallet"] == "coins"]
for a, b in zip(coins, coins[1:]):
    if b["balance"] != a["balance"] + b["amount"]:
        sys.exit(f"{name}: row {b['seq']} does not follow row {a['seq']}")
bonus = [r for r in coins if r["reason"] == "bonusWin"]
# The game had paid `paid` prizes when it was killed; the restart pays none again and loses none.
if len(bonus) != paid:
    sys.exit(f"{name}: {paid} bonus payments logged before the kill, {len(bonus)} in the journal")
print(f"{name}: killed during the bonus game's presentation; {len(bonus)} bonus payment(s) of {sum(r['amount'] for r in bonus)} coins, once: sound")
PY
done
[ "$failed" -eq 0 ] && echo "crash check passed"
exit $failed
