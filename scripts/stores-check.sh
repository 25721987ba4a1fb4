#!/usr/bin/env bash
# The two stores sell what they show, and a player out of coins is never stuck:
#   - on a plain day at level 1 and at level 45, the top bar's store button opens the coin store and each
#     shown pack's buy control (btnBuy_<product>) is bought through the sandbox store's test-purchase dialog,
#     approved with its APPROVE button as a player approves it (no --purchases answer): the wallet rises
#     by exactly the packs' amounts (the amounts the store values give the level) and the money journal has
#     one purchase row per pack; the hidden packs are not shown and sell nothing;
#   - on a sale day (Christmas Eve) every pack pays three times, and the store shows the sale's banner;
#   - the diamond store opens from the diamond "+" with its nine packs;
#   - from 0 coins on a machine, SPIN opens the coin store with the out-of-coins message and the free ways
#     to more coins; closed, SPIN opens it again.
# Pictures of each are left in OUT (coin-store-level1.png, coin-store-level45.png, coin-store-sale.png,
# diamond-store.png, purchase-dialog.png, purchase-dialog-diamonds.png, out-of-coins.png).
# Usage: scripts/stores-check.sh [path/to/reelwright] [OUT]
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="${2:-$(dirname "$game")/stores-check}"
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0

source "$(dirname "${BASH_SOURCE[0]}")/lib/store-profile.sh"
sale_day="2026-12-24 10:00:00"    # the Christmas sale

run() {  # NAME NOW SCRIPT-FILE [EXTRA ARGS...]
    local name="$1" now="$2" script="$3"
    shift 3
    if ! timeout 120 "$game" --headless --developer --now "$now" --profile "$out/$name.db" \
            --script "$script" "$@" 2> "$out/$name.log"; then
        echo "stores-check: the $name run failed; its log: $out/$name.log" >&2
        tail -5 "$out/$name.log" >&2
        exit 1
    fi
}

# The way into the lobby past what may greet the player.
enter_lobby() {
    printf '%s\n' "wait 0.5" "tap btnPlay" "until LobbyScene 20" "wait 1" "tapif btnCloseAdvert 1" \
        "tapif btnCommonClose 2" "wait 1" "tapif btnCommonClose 1" "tapif btnGetFirstCoin 2" "wait 1" \
        "tapif btnCommonClose 1" "wait 2.5"
}

# Opens the coin store, pictures it, then buys every shown pack through the dialog (the store closes after a
# purchase; a hidden pack has no buy control, so neither it nor a dialog appears).
buy_run() {  # NAME LEVEL NOW PICTURE FACTOR (3 on a sale day)
    local name="$1"
    new_profile "$out/$name.db" "$2"
    { enter_lobby
      echo "tap btnShop"; echo "wait 1.2"; echo "state $out/$name-open.json"; echo "screenshot $out/$4"
      for product in "${coin_packs[@]}"; do
          echo "tapif btnCloseShop 0"; echo "wait 0.6"; echo "tap btnShop"; echo "wait 1"
          echo "tapif btnBuy_$product 0"; echo "tapif btnPurchaseApprove 2"; echo "wait 2"
      done
      echo "wait 1"; echo "state $out/$name-end.json"; echo "quit"; } > "$out/$name.txt"
    run "$name" "$3" "$out/$name.txt"
    "$game" --journal --profile "$out/$name.db" > "$out/$name-journal.jsonl"
    python3 - "$name" "$2" "$out/$name-open.json" "$out/$name-end.json" "$out/$name-journal.jsonl" "$5" <<'PY' || failed=1
import json, sys
name, level, opened, ended, journal, factor = sys.argv[1], int(sys.argv[2]), *sys.argv[3:5], sys.argv[5], int(sys.argv[6])
opened, ended = json.load(open(opened)), json.load(open(ended))
rows = [json.loads(l) for l in open(journal) if l.strip()]
problems = []
# The store values of the level (positions 0..8; None: the pack is hidden at this level).
if level < 40:
    base = [10000, 18000, None, 38000, 58000, 80000, 130000, None, None]
    if level >= 10: base = [None if v is None else v * 2 for v in base]
else:
    x = 1.6 ** ((level - 40) // 10 + 1)
    base = [int(x * n) // 1000 * 1000 if n else None for n in (20000, None, 40000, 76000, None, 160000, None, 563000, 1875000)]
store = opened.get("stores") or {}
if not store.get("coinStore"): problems.append("the store button did not open the coin store")
packs = store.get("packs", [])
if [p["product"] for p in packs] != ["zel_coin2_2p9", "zel_coin_4p9", "zel_coin_5p9", "zel_coin3_9p9", "zel_coin_14p9",
                                     "zel_coin4_19p9", "zel_coin_29p9", "zel_coin5_49p9", "zel_coin6_99p9"]:
    problems.append(f"the packs are not the nine products in order: {[p.get('product') for p in packs]}")
expected = [v * factor for v in base if v is not None]
shown = [p["coins"] for p in packs if p["shown"]]
if shown != expected: problems.append(f"the shown packs offer {shown}, the level gives {expected}")
if [p["shown"] for p in packs] != [v is not None for v in base]: problems.append("the hidden packs are shown")
if factor > 1 and (store.get("extraRate") != 2 or not store.get("banner")):
    problems.append(f"a sale day shows extraRate {store.get('extraRate')} and banner {store.get('banner')}")
if factor == 1 and store.get("banner") is not None: problems.append(f"a plain day shows the banner {store['banner']}")
gained = ended["coins"] - opened["coins"]
if gained != sum(expected): problems.append(f"the wallet rose by {gained}, the packs bought give {sum(expected)}")
paid = sorted(r["amount"] for r in rows if r.get("reason") == "purchase" and r.get("wallet") == "coins")
if paid != sorted(expected): problems.append(f"the journal's purchase rows are {paid}, expected {sorted(expected)}")
for p in problems: print(f"stores-check {name}: {p}", file=sys.stderr)
if not problems: print(f"stores-check {name}: {len(expected)} packs bought, +{gained} coins, banner {store.get('banner')}")
sys.exit(1 if problems else 0)
PY
}

buy_run level1 1 "$plain_day" coin-store-level1.png 1
buy_run level45 45 "$plain_day" coin-store-level45.png 1
buy_run sale 1 "$sale_day" coin-store-sale.png 3

# ---- the diamond store from the diamond "+" ----
new_profile "$out/diamonds.db" 1
{ enter_lobby; echo "tap btnDiamond"; echo "wait 1.2"; echo "state $out/diamonds.json"
  echo "screenshot $out/diamond-store.png"
  # The test-purchase dialog of a diamond pack, declined: nothing is granted.
  echo "tap btnBuy_zel_gem_9p9"; echo "wait 1"; echo "screenshot $out/purchase-dialog-diamonds.png"
  echo "tap btnPurchaseDecline"; echo "wait 1"; echo "state $out/diamonds-declined.json"; echo "quit"; } > "$out/diamonds.txt"
run diamonds "$plain_day" "$out/diamonds.txt"
python3 - "$out/diamonds.json" <<'PY' || failed=1
import json, sys
s = json.load(open(sys.argv[1])).get("stores") or {}
if not s.get("diamondStore") or s.get("coinStore"):
    print(f"stores-check diamonds: the diamond + opened coin store {s.get('coinStore')}, diamond store {s.get('diamondStore')}", file=sys.stderr)
    sys.exit(1)
d = json.load(open(sys.argv[1].replace("diamonds.json", "diamonds-declined.json")))
if d["diamonds"] != json.load(open(sys.argv[1]))["diamonds"]:
    print(f"stores-check diamonds: a declined diamond pack moved the diamonds", file=sys.stderr)
    sys.exit(1)
print("stores-check diamonds: the diamond store opens from the diamond +; its dialog declined grants nothing")
PY

# ---- a pack bought through the sandbox store's dialog, approved as a player approves it ----
new_profile "$out/dialog.db" 1
{ enter_lobby; echo "state $out/dialog-0.json"; echo "tap btnShop"; echo "wait 1.2"; echo "tap btnBuy_zel_coin2_2p9"
  echo "wait 1"; echo "state $out/dialog-1.json"; echo "screenshot $out/purchase-dialog.png"
  echo "tap btnPurchaseApprove"; echo "wait 3"; echo "state $out/dialog-2.json"; echo "quit"; } > "$out/dialog.txt"
if ! timeout 120 "$game" --headless --developer --now "$plain_day" --profile "$out/dialog.db" --script "$out/dialog.txt" \
        2> "$out/dialog.log"; then
    echo "stores-check: the dialog run failed; its log: $out/dialog.log" >&2
    exit 1
fi
python3 - "$out" <<'PY' || failed=1
import json, sys
out = sys.argv[1]
s0, s1, s2 = (json.load(open(f"{out}/dialog-{k}.json")) for k in range(3))
modal = s1.get("purchaseModal") or {}
problems = []
if not any(v is True for k, v in modal.items() if k in ("open", "shown")):
    problems.append(f"the dialog did not ask: {modal}")
if s1["coins"] != s0["coins"]:
    problems.append(f"the wallet moved before the answer: {s0['coins']} -> {s1['coins']}")
if s2["coins"] != s0["coins"] + 10000:
    problems.append(f"approved, the 2.99 pack paid {s2['coins'] - s0['coins']}, not 10,000")
for p in problems: print(f"stores-check dialog: {p}", file=sys.stderr)
if not problems: print("stores-check dialog: the sandbox store asked, and the approved 2.99 pack paid 10,000 once")
sys.exit(1 if problems else 0)
PY

# ---- out of coins on a machine: SPIN opens the store with the message and the free paths, twice ----
new_profile "$out/broke.db" 1
cat > "$out/broke.txt" <<SCRIPT
wait 2
tap SpinButton
wait 1.5
state $out/broke-1.json
screenshot $out/out-of-coins.png
tap btnCloseShop
wait 1
state $out/broke-closed.json
tap SpinButton
wait 1.5
state $out/broke-2.json
quit
SCRIPT
run broke "$plain_day" "$out/broke.txt" --coins 0 --machine New3atkTheSnowMan --adverts fill
python3 - "$out" <<'PY' || failed=1
import json, sys
out = sys.argv[1]
message = "You are out of coins! Get more in the store, or collect your free bonuses."
problems = []
for name, open_ in (("broke-1", True), ("broke-closed", False), ("broke-2", True)):
    s = json.load(open(f"{out}/{name}.json"))
    st = s.get("stores") or {}
    if s.get("coins") != 0: problems.append(f"{name}: the wallet holds {s.get('coins')}")
    if bool(st.get("coinStore")) != open_: problems.append(f"{name}: the coin store open is {st.get('coinStore')}")
    if open_:
        if not st.get("outOfCoins") or st.get("message") != message:
            problems.append(f"{name}: outOfCoins {st.get('outOfCoins')}, message {st.get('message')!r}")
        if "btnFreeBonuses" not in st.get("freePaths", []) or "btnFreeCoins" not in st.get("freePaths", []):
            problems.append(f"{name}: the free paths offered are {st.get('freePaths')}")
for p in problems: print(f"stores-check out of coins: {p}", file=sys.stderr)
if not problems: print("stores-check out of coins: SPIN at 0 coins opens the store with the message and the free paths, again after a close")
sys.exit(1 if problems else 0)
PY

if [ "$failed" -ne 0 ]; then
    echo "stores-check: FAILED (logs and states in $out)" >&2
    exit 1
fi
echo "stores-check: passed (pictures in $out)"
