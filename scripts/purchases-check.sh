#!/usr/bin/env bash
# Purchases grant what the store shows, once:
#   - with every purchase approved (--purchases approve), each coin pack is bought at levels 1, 15, 39, 40
#     and 55 through the developer's purchase counter (key B, one buy control per product): a shown pack
#     grants the store's amount for the level, a pack the level hides is not sold; one diamond pack too;
#   - on the 15th of a month (a sale) a coin pack grants three times its coins;
#   - declined and deferred purchases grant nothing;
#   - a store that delivers each completion twice (--purchases duplicate) has each purchase granted once;
#   - a game killed with SIGKILL after the store took the payment and before the grant grants the purchase
#     once at the next start, and a further start grants nothing more;
# and after each run the money journal's balances chain row by row to the stored wallet, and its purchase
# rows are exactly the granted rows of the purchase journal.
# Usage: scripts/purchases-check.sh [path/to/reelwright] [OUT]
# PURCHASES_ALLOW_NO_SALE=1 accepts a build without a sale calendar (the sale run then expects no bonus).
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="${2:-$(dirname "$game")/purchases-check}"
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0

source "$(dirname "${BASH_SOURCE[0]}")/lib/store-profile.sh"

# A script that opens the purchase counter, buys each product given and lets the store answer.
buy_script() {  # FILE STATE PRODUCT...
    local file="$1" state="$2"
    shift 2
    { echo "wait 1"; echo "key B"
      for product in "$@"; do echo "tap devBuy_$product"; echo "wait 2"; done
      echo "wait 2"; echo "state $state"; echo "quit"; } > "$file"
}

# Checks a profile: the journal chains, purchase rows match the granted purchases, and the expectations
# given as JSON: {"coins": gained, "diamonds": gained, "granted": n, "states": {state: n}}.
check() {  # NAME PROFILE EXPECT_JSON [START_COINS START_DIAMONDS]
    "$game" --journal --profile "$2" > "$out/$1-journal.jsonl"
    python3 - "$1" "$2" "$out/$1-journal.jsonl" "$3" <<'PY' || failed=1
import json, sqlite3, sys
name, profile, journal, expect = sys.argv[1], sys.argv[2], sys.argv[3], json.loads(sys.argv[4])
problems = []
db = sqlite3.connect(profile)
def value(key, default):
    row = db.execute("select ivalue, tvalue from kv where key = ?", (key,)).fetchone()
    return int(row[1] if row[1] is not None else row[0]) if row else default
coins, diamonds = value("TotalCoins", 1000), value("Diamond", 10)
rows = [json.loads(line) for line in open(journal) if line.strip()]
for wallet, start in (("coins", 1000), ("diamonds", 10)):
    moves = [r for r in rows if r["wallet"] == wallet]
    balance = start
    for r in moves:
        if r["balance"] != balance + r["amount"]:
            problems.append(f"{wallet} row {r['seq']} does not follow the row before it")
            break
        balance = r["balance"]
    stored = coins if wallet == "coins" else diamonds
    if balance != stored:
        problems.append(f"the {wallet} journal ends at {balance}, the wallet holds {stored}")
purchases = [json.loads(r[0]) for r in db.execute("select data from records where tbl = 'purchases' order by seq")]
granted = [p for p in purchases if p["state"] == "granted"]
paid = sorted((r["wallet"], r["amount"]) for r in rows if r["reason"] == "purchase")
if paid != sorted((p["wallet"], p["amount"]) for p in granted):
    problems.append(f"the money journal's purchases {paid} are not the granted purchases "
                    f"{[(p['product'], p['amount']) for p in granted]}")
gained_coins = sum(a for w, a in paid if w == "coins")
gained_diamonds = sum(a for w, a in paid if w == "diamonds")
if gained_coins != expect.get("coins", 0):
    problems.append(f"purchases granted {gained_coins} coins, expected {expect.get('coins', 0)}")
if gained_diamonds != expect.get("diamonds", 0):
    problems.append(f"purchases granted {gained_diamonds} diamonds, expected {expect.get('diamonds', 0)}")
if "granted" in expect and len(granted) != expect["granted"]:
    problems.append(f"{len(granted)} purchases granted, expected {expect['granted']}")
for state, n in expect.get("states", {}).items():
    have = sum(p["state"] == state for p in purchases)
    if have != n:
        problems.append(f"{have} purchases {state}, expected {n}")
if problems:
    sys.exit(f"{name}: " + "; ".join(problems))
print(f"{name}: {len(purchases)} purchases, {len(granted)} granted, +{gained_coins} coins, "
      f"+{gained_diamonds} diamonds: sound")
PY
}

# The coin store's packs by level, as the store shows them (None: hidden at that level).
expected_coins() {  # LEVEL
    python3 - "$1" <<'PY'
import sys
level = int(sys.argv[1])
bands = {1: [10000, 18000, None, 38000, 58000, 80000, 130000, None, None],
         10: [20000, 36000, None, 76000, 116000, 160000, 260000, None, None],
         40: [32000, None, 64000, 121000, None, 256000, None, 900000, 3000000],
         50: [51000, None, 102000, 194000, None, 409000, None, 1441000, 4800000]}
band = bands[max(b for b in bands if b <= level)]
print(sum(c for c in band if c), sum(1 for c in band if c))
PY
}

# ---- every coin pack at a few levels, and a diamond pack ----
for level in 1 15 39 40 55; do
    profile="$out/level$level.db"
    new_profile "$profile" "$level"
    buy_script "$out/level$level.txt" "$out/level$level-state.json" "${coin_packs[@]}" zel_gem_9p9
    "$game" --headless --developer --now "$plain_day" --purchases approve --profile "$profile" --script "$out/level$level.txt" \
        2>"$out/level$level.log" || { echo "level $level: the run failed (see $out/level$level.log)" >&2; failed=1; continue; }
    read -r coins shown < <(expected_coins "$level")
    check "level $level" "$profile" "{\"coins\": $coins, \"diamonds\": 40, \"granted\": $((shown + 1))}"
    refused=$(grep -c "grants nothing now" "$out/level$level.log" || true)
    if [ "$refused" -ne $((9 - shown)) ]; then
        echo "level $level: $refused hidden packs refused, expected $((9 - shown))" >&2
        failed=1
    fi
done

# ---- a sale: the 15th of a month, level 15, the 2.99 pack ----
profile="$out/sale.db"
new_profile "$profile" 15
buy_script "$out/sale.txt" "$out/sale-state.json" zel_coin2_2p9
"$game" --headless --developer --now "2024-03-15 12:00:00" --purchases approve --profile "$profile" \
    --script "$out/sale.txt" 2>"$out/sale.log" || { echo "sale: the run failed" >&2; failed=1; }
# The sale bonus the purchase was started with, as its journal row keeps it.
bonus=$(python3 - "$profile" <<'PY'
import json, sqlite3, sys
rows = [json.loads(r[0]) for r in sqlite3.connect(sys.argv[1]).execute(
    "select data from records where tbl = 'purchases' order by seq")]
print(rows[-1]["saleBonus"] if rows else "none")
PY
)
if [ "$bonus" = 2 ] || [ "$bonus" = 2.0 ]; then
    check "sale" "$profile" '{"coins": 60000, "granted": 1}'
elif [ "${PURCHASES_ALLOW_NO_SALE:-0}" = 1 ]; then
    echo "sale: no sale bonus on the 15th in this build (no sale calendar); checked without it"
    check "sale (no calendar)" "$profile" '{"coins": 20000, "granted": 1}'
else
    echo "sale: the store's sale bonus on 2024-03-15 is $bonus, not 2: a pack would not pay three times" >&2
    failed=1
fi

# ---- declined and deferred purchases grant nothing ----
for mode in decline defer; do
    profile="$out/$mode.db"
    new_profile "$profile" 15
    buy_script "$out/$mode.txt" "$out/$mode-state.json" zel_coin2_2p9 zel_gem_2p9
    "$game" --headless --developer --now "$plain_day" --purchases "$mode" --profile "$profile" --script "$out/$mode.txt" \
        2>"$out/$mode.log" || { echo "$mode: the run failed" >&2; failed=1; continue; }
    state=$([ "$mode" = decline ] && echo failed || echo started)
    check "$mode" "$profile" "{\"granted\": 0, \"states\": {\"$state\": 2}}"
done

# ---- every completion delivered twice: granted once, the second refused ----
profile="$out/duplicate.db"
new_profile "$profile" 1
buy_script "$out/duplicate.txt" "$out/duplicate-state.json" zel_coin3_9p9 zel_gem_9p9
"$game" --headless --developer --now "$plain_day" --purchases duplicate --profile "$profile" \
    --script "$out/duplicate.txt" 2>"$out/duplicate.log" || { echo "duplicate: the run failed" >&2; failed=1; }
check "duplicate" "$profile" '{"coins": 38000, "diamonds": 40, "granted": 2}'
repeated=$(grep -c "the transaction was seen before and granted" "$out/duplicate.log" || true)
if [ "$repeated" -ne 2 ]; then
    echo "duplicate: $repeated repeated completions refused, expected 2 (see $out/duplicate.log)" >&2
    failed=1
fi

# ---- killed between the payment and the grant ----
# A windowed run (offscreen) keeps real time, so the store's second between the payment and its delivery
# is a second of the clock: the kill lands in it.
profile="$out/kill.db"
new_profile "$profile" 1
printf 'wait 1\nkey B\ntap devBuy_zel_coin3_9p9\nwait 60\n' > "$out/kill.txt"
"$game" --developer --now "$plain_day" --purchases approve --profile "$profile" --script "$out/kill.txt" 2>"$out/kill-run.log" &
pid=$!
for ((t = 0; t < 600; t++)); do
    grep -q "Purchase store: paid" "$out/kill-run.log" 2>/dev/null && break
    sleep 0.02
done
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
if ! grep -q "Purchase store: paid" "$out/kill-run.log"; then
    echo "kill: the purchase was never paid (see $out/kill-run.log)" >&2
    failed=1
elif grep -q "Purchase granted" "$out/kill-run.log"; then
    echo "kill: the kill came after the grant; the window was missed" >&2
    failed=1
else
    check "killed before the grant" "$profile" '{"granted": 0, "states": {"started": 1}}'
    for restart in 1 2; do
        "$game" --headless --purchases approve --seconds 3 --profile "$profile" 2>"$out/kill-restart$restart.log" ||
            { echo "kill: restart $restart failed" >&2; failed=1; }
        check "restart $restart after the kill" "$profile" '{"coins": 38000, "granted": 1}'
    done
fi

if [ "$failed" -eq 0 ]; then echo "purchases check passed"; else echo "purchases check FAILED" >&2; fi
exit $failed
