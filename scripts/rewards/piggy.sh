#!/usr/bin/env bash
# The piggy bank and the diamond chest in the real program:
#  - the bank fed by 30 auto spins holds the sum of trunc(0.9 x bet) of the journal's bets, and further
#    spins near the cap (after ten levels up) stop it at the cap, full, its message shown once;
#  - the diamond chest forced after a spin (--force chest) takes 2 of the profile's diamonds when opened
#    and pays its prize once when collected, and the journal's rows chain to the wallet.
# Screenshots of both panels go to OUT. Exits non-zero on any mismatch.
# Usage: scripts/rewards/piggy.sh [path/to/reelwright] [OUT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-build/reelwright}")"
out="$(mkdir -p "${2:-$(dirname "$game")/piggy-check}" && realpath "${2:-$(dirname "$game")/piggy-check}")"
rm -f "$out"/*.json "$out"/*.png "$out"/*.db* "$out"/*.log "$out"/*.txt "$out"/*.jsonl
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
machine=New3atkTheLittleMermaid

# ---- the piggy bank ----
# Ten levels up (developer key V) and a raised bet, kept by the profile for the auto spins that follow.
printf 'wait 1\nkey V\nwait 3\ntap AddBet\ntap AddBet\ntap AddBet\nwait 0.5\nstate %s\nquit\n' "$out/setup.json" > "$out/setup.txt"
"$game" --headless --developer --machine "$machine" --seed 4 --coins 1000000 --profile "$out/piggy.db" \
    --script "$out/setup.txt" > /dev/null 2> "$out/setup.log" || { echo "piggy: the set-up failed, see $out/setup.log" >&2; exit 1; }
"$game" --headless --developer --machine "$machine" --seed 5 --profile "$out/piggy.db" \
    --autospin 30 > "$out/autospin.json" 2> "$out/autospin.log"
"$game" --journal --profile "$out/piggy.db" > "$out/piggy-autospin.jsonl"
sed "s|DIR|$out|g" "$here/piggy.txt" > "$out/piggy-run.txt"
"$game" --headless --developer --machine "$machine" --seed 6 --profile "$out/piggy.db" --script "$out/piggy-run.txt" \
    --seconds 200 > /dev/null 2> "$out/piggy-run.log" || { echo "piggy: the script failed, see $out/piggy-run.log" >&2; exit 1; }
"$game" --journal --profile "$out/piggy.db" > "$out/piggy-journal.jsonl"

python3 - "$out" <<'PY'
import json, struct, sys
out = sys.argv[1]
f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
share = lambda bet: int(f32(f32(bet) * f32(0.9)))  # single precision, truncated
rows = lambda name: [json.loads(l) for l in open(f"{out}/{name}") if l.strip()]
state = lambda k: json.load(open(f"{out}/piggy-{k}.json"))
fail = []
setup = json.load(open(f"{out}/setup.json"))["piggyBank"]

# The auto spins from an empty bank: the sum of the shares of the journal's bets (daily free spins pay none), up
# to the cap.
bets = [-r["amount"] for r in rows("piggy-autospin.jsonl") if r["reason"] == "bet" and r["wallet"] == "coins"]
s = [state(k)["piggyBank"] for k in range(5)]
cap = s[0]["cap"]
if cap <= 20000:
    fail.append(f"ten levels up did not raise the cap ({setup['cap']} -> {cap})")
expected = setup["balance"]
for bet in bets:
    expected = min(cap, expected + share(bet))
if not bets or s[0]["balance"] != expected:
    fail.append(f"after {len(bets)} bets the bank holds {s[0]['balance']}, the shares add up to {expected}")

# Near the cap: each spin adds its share and the bank stops at the cap, full, its message shown once.
journal = rows("piggy-journal.jsonl")
later = [-r["amount"] for r in journal if r["reason"] == "bet" and r["wallet"] == "coins"][len(bets):]
if s[1]["balance"] != cap - 100:
    fail.append(f"key P left {s[1]['balance']}, not {cap - 100}")
balance = s[1]["balance"]
for k, bet in zip(range(2, 5), later):
    balance = min(cap, balance + share(bet))
    if s[k]["balance"] != balance:
        fail.append(f"spin {k - 1} near the cap: the bank holds {s[k]['balance']}, expected {balance} (bet {bet})")
if len(later) != 3:
    fail.append(f"expected 3 paid spins near the cap, the journal has {len(later)}")
if any(x["balance"] > x["cap"] for x in s):
    fail.append("the bank went over its cap")
full = [state(k) for k in (2, 3, 4)]
if not all(x["piggyBank"]["full"] and x["piggyBank"]["fullTipShown"] and x["piggyBank"]["breakable"] for x in full):
    fail.append(f"the full bank does not say so: {[x['piggy'] for x in full]}")
if "objPiggyFullTipPanel" not in full[0]["openPanels"] or any("objPiggyFullTipPanel" in x["openPanels"] for x in full[1:]):
    fail.append(f"the full message is not shown exactly once: {[x['openPanels'] for x in full]}")

# The journal chains to the wallet.
prev = None
for r in [r for r in journal if r["wallet"] == "coins"]:
    if prev is not None and prev + r["amount"] != r["balance"]:
        fail.append(f"journal row {r['seq']} does not chain: {prev} + {r['amount']} != {r['balance']}")
        break
    prev = r["balance"]
if prev != state(4)["coins"]:
    fail.append(f"the journal ends at {prev}, the wallet holds {state(4)['coins']}")

if fail:
    sys.exit("piggy: " + "; ".join(fail))
print(f"piggy: {len(bets)} bets fed {s[0]['balance']} of {cap}; near the cap: {[x['balance'] for x in s[1:]]}, full with its message once")
PY

# ---- the diamond chest ----
cat > "$out/chest-run.txt" <<SCRIPT
wait 1
state $out/chest-0.json
tap SpinButton
until * objDiamondPanel 30
wait 1
state $out/chest-1.json
screenshot $out/chest-offered.png
tap btnOpenBox
wait 1.5
state $out/chest-2.json
screenshot $out/chest-prize.png
tap btnChestCollect
wait 3
until idle 30
state $out/chest-3.json
quit
SCRIPT
"$game" --headless --developer --force chest --machine "$machine" --seed 5 --profile "$out/chest.db" \
    --script "$out/chest-run.txt" --seconds 200 > /dev/null 2> "$out/chest-run.log" \
    || { echo "chest: the script failed, see $out/chest-run.log" >&2; exit 1; }
"$game" --journal --profile "$out/chest.db" > "$out/chest-journal.jsonl"

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
st = [json.load(open(f"{out}/chest-{k}.json")) for k in range(4)]
journal = [json.loads(l) for l in open(f"{out}/chest-journal.jsonl") if l.strip()]
fail = []
c1, c2, c3 = st[1]["diamondChest"], st[2]["diamondChest"], st[3]["diamondChest"]
reward = c2["reward"]
if not c1["open"] or c1["opened"]:
    fail.append(f"the chest was not offered after the spin: {c1}")
if st[2]["diamonds"] != st[0]["diamonds"] - 2 or st[3]["diamonds"] != st[0]["diamonds"] - 2:
    fail.append(f"diamonds {st[0]['diamonds']} -> {st[2]['diamonds']} -> {st[3]['diamonds']}, expected 2 spent")
if not c2["opened"] or reward < 500:
    fail.append(f"the opened chest shows no prize: {c2}")
if st[2]["coins"] != st[1]["coins"]:
    fail.append("the prize was paid before it was collected")
if st[3]["coins"] != st[1]["coins"] + reward or c3["open"]:
    fail.append(f"collect: coins {st[1]['coins']} -> {st[3]['coins']}, prize {reward}")
paid = [r for r in journal if r["wallet"] == "coins" and r["reason"] == "reward" and r["amount"] == reward]
spent = [r for r in journal if r["wallet"] != "coins" and r["amount"] == -2]
if len(paid) != 1 or len(spent) != 1:
    fail.append(f"the journal has {len(paid)} prize rows and {len(spent)} rows of 2 diamonds spent")
for wallet, end in (("coins", st[3]["coins"]), ("diamonds", st[3]["diamonds"])):
    prev = None
    for r in [r for r in journal if r["wallet"] == wallet]:
        if prev is not None and prev + r["amount"] != r["balance"]:
            fail.append(f"{wallet} row {r['seq']} does not chain")
            break
        prev = r["balance"]
    if prev is not None and prev != end:
        fail.append(f"the {wallet} journal ends at {prev}, the wallet holds {end}")
if st[3]["machineState"] != "Idle":
    fail.append(f"the machine did not go on after the chest: {st[3]['machineState']}")
if fail:
    sys.exit("chest: " + "; ".join(fail))
print(f"chest: 2 diamonds spent ({st[0]['diamonds']} -> {st[3]['diamonds']}), prize {reward} paid once, journal chains")
PY
echo "screenshots in $out"
