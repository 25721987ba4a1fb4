#!/usr/bin/env bash
# The timed collect through a whole cycle on one profile: runs of the real game three hours (and a little)
# apart on the device's clock, each collecting once: four coin collects, then the wheel (Spin, Collect).
# Checks the coins of every step, the waits, the wheel's prize against the state's total (and the same
# prize for the same seed), and that the money journal chains to the wallet.
# Usage: scripts/rewards/collect.sh [path/to/reelwright] [OUT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-build/reelwright}")"
out="$(mkdir -p "${2:-$(dirname "$game")/collect-check}" && realpath "${2:-$(dirname "$game")/collect-check}")"
rm -f "$out"/*.json "$out"/*.png "$out"/*.db* "$out"/*.txt "$out"/*.log
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
seed=11
start="2025-03-08 09:00:00"
stride=$((3 * 3600 + 30))   # one wait and half a minute, so each run finds the collect ready

at() {  # at <seconds after the start>: the local date-time
    python3 -c "import datetime,sys; print((datetime.datetime.fromisoformat(sys.argv[1]) + datetime.timedelta(seconds=int(sys.argv[2]))).strftime('%Y-%m-%d %H:%M:%S'))" "$start" "$1"
}
run() {  # run <script> <name> <seconds after the start> [profile]
    local profile="${4:-$out/profile.db}"
    sed -e "s|OUT|$out|g" -e "s|NAME|$2|g" "$here/collect-$1.txt" > "$out/$2.txt"
    if ! "$game" --headless --developer --seed "$seed" --now "$(at "$3")" --profile "$profile" \
        --script "$out/$2.txt" 2> "$out/$2.log"; then
        echo "collect.sh: the run $2 failed (log: $out/$2.log)" >&2
        tail -5 "$out/$2.log" >&2
        exit 1
    fi
}

run start start 0
run look early $((stride - 120))            # two minutes before the wait ends
for step in 0 1 2 3; do run step "step$step" $(((step + 1) * stride)); done
cp "$out/profile.db" "$out/again.db"
run wheel wheel $((5 * stride))
run wheel again $((5 * stride)) "$out/again.db"   # the same profile, seed and moment spin again

"$game" --journal --profile "$out/profile.db" > "$out/journal.jsonl"

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
def state(name):
    return json.load(open(f"{out}/{name}.json"))
def fail(message):
    sys.exit(f"collect.sh: {message}")

first = state("start")
tc = first["timedCollect"]
amounts = tc["amounts"]
if tc["step"] != 0 or tc["ready"] or not 10790 <= tc["secondsLeft"] <= 10799:
    fail(f"the first wait is not three hours less a second: {tc}")
if amounts[4] != 0 or any(a <= 0 for a in amounts[:4]) or amounts != sorted(amounts[:4]) + [0]:
    fail(f"the steps' amounts do not grow to the wheel: {amounts}")
early = state("early")["timedCollect"]
if early["ready"] or not 60 <= early["secondsLeft"] <= 125:
    fail(f"two minutes before the wait ends the collect is not waiting two minutes: {early}")

labels = [f"${a}" for a in amounts[1:4]] + ["WHEEL"]
for step in range(4):
    before, after = state(f"step{step}-before"), state(f"step{step}-after")
    b, a = before["timedCollect"], after["timedCollect"]
    if not b["ready"] or b["step"] != step:
        fail(f"step {step}: the collect is not ready at its step: {b}")
    gained = after["coins"] - before["coins"]
    if gained != amounts[step]:
        fail(f"step {step}: {gained} coins gained, {amounts[step]} expected (a double tap pays once)")
    if a["step"] != step + 1 or a["ready"] or not 10790 <= a["secondsLeft"] <= 10799 or a["label"] != labels[step]:
        fail(f"step {step}: after the collect the next wait or step is wrong: {a}")
    print(f"step {step}: +{gained} coins, next {a['label']} in {a['secondsLeft']} s, {a['left']} left")

before, spun, after = state("wheel-before"), state("wheel-spun"), state("wheel-after")
if before["timedCollect"]["step"] != 4 or not before["timedCollect"]["ready"]:
    fail(f"the fifth collect is not the wheel's: {before['timedCollect']}")
if not state("wheel-open")["collectWheel"]["open"] or state("wheel-open")["timedCollect"]["step"] != 4:
    fail("opening the wheel did not open it, or used the step up before the spin")
w = spun["collectWheel"]
if not w["spun"] or w["total"] != w["bet"] * (w["collect"] + w["bonus"]) or w["collect"] not in w["segments"] \
        or w["bet"] not in w["multipliers"]:
    fail(f"the wheel's total is not its multiplier times its prize: {w}")
if spun["timedCollect"]["step"] != 0 or not 10790 <= spun["timedCollect"]["secondsLeft"] <= 10799:
    fail(f"the spin did not start the next cycle's wait: {spun['timedCollect']}")
gained = after["coins"] - before["coins"]
if gained != w["total"]:
    fail(f"the wheel paid {gained}, its total is {w['total']}")
if after["collectWheel"]["open"]:
    fail("the wheel's panel did not close after Collect")
again = state("again-spun")["collectWheel"]
if (again["collect"], again["bet"], again["total"]) != (w["collect"], w["bet"], w["total"]):
    fail(f"the same seed spun another prize: {again['total']} against {w['total']}")
print(f"wheel: {w['collect']} x {w['bet']} = {w['total']} coins, the same for the same seed")

rows = [json.loads(line) for line in open(f"{out}/journal.jsonl") if line.strip()]
coins = [r for r in rows if r.get("wallet") == "coins"]
balance = coins[0]["balance"] - coins[0]["amount"]
for r in coins:
    balance += r["amount"]
    if r["balance"] != balance:
        fail(f"the journal breaks at row {r['seq']}: balance {r['balance']}, {balance} by the amounts")
if balance != after["coins"]:
    fail(f"the journal ends at {balance}, the wallet holds {after['coins']}")
rewards = [r["amount"] for r in coins if r["reason"] == "reward"]
if rewards[-5:] != amounts[:4] + [w["total"]]:
    fail(f"the journal's rewards {rewards} are not the collects {amounts[:4]} and the wheel {w['total']}")
print(f"journal: {len(coins)} coin rows chain to the wallet's {balance}")
PY
echo "collect.sh: the timed collect's cycle checks out ($out)"
