#!/usr/bin/env bash
# The sandbox advert network in the real program, headless: with --adverts fill an interstitial meets the
# player on the way into the lobby and a rewarded video from the top bar pays its coins once, after its
# countdown and not before (nor when it is closed early); with nofill the wait panel closes by itself; with
# late=3 the interstitial comes three seconds after it was asked for and is shown from the wait panel.
# Pictures of the test advert and of the wait panel are left in OUT.
# Usage: scripts/adverts-check.sh [path/to/reelwright] [OUT]
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="$(mkdir -p "${2:-$(dirname "$game")/adverts-check}" && realpath "${2:-$(dirname "$game")/adverts-check}")"
rm -f "$out"/*.json "$out"/*.png "$out"/*.db* "$out"/*.txt "$out"/*.log "$out"/*.jsonl
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() {  # run <name> <mode> : plays $out/<name>.txt on a fresh profile
    local name="$1" mode="$2"
    sed -i "s|DIR|$out|g" "$out/$name.txt"
    if ! "$game" --headless --adverts "$mode" --profile "$out/$name.db" --script "$out/$name.txt" 2> "$out/$name.log"; then
        echo "adverts-check: the $name run ($mode) failed; its log: $out/$name.log" >&2
        tail -5 "$out/$name.log" >&2
        exit 1
    fi
}

# ---- fill: the interstitial on the way in, then a video watched to the end, then one closed early ----
cat > "$out/fill.txt" <<'SCRIPT'
wait 0.5
tap btnPlay
until LobbyScene 20
wait 0.5
state DIR/fill-1.json
screenshot DIR/test-advert-interstitial.png
wait 5
tap btnCloseAdvert
wait 0.5
# The welcome offer of a new player, when it shows.
tapif btnCommonClose
wait 0.6
tap btnGetFirstCoin
wait 2
state DIR/fill-2.json
tap btnAd
wait 0.6
tap btnWatch
wait 3
state DIR/fill-3.json
screenshot DIR/test-advert-video.png
wait 12.5
state DIR/fill-4.json
screenshot DIR/test-advert-video-done.png
tap btnCloseAdvert
wait 1
state DIR/fill-5.json
wait 1.5
tap btnAd
wait 0.6
tap btnWatch
wait 5
key Escape
wait 1
state DIR/fill-6.json
quit
SCRIPT
run fill fill
"$game" --journal --profile "$out/fill.db" > "$out/fill-journal.jsonl"
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
s = [None] + [json.load(open(f"{out}/fill-{i}.json")) for i in range(1, 7)]
def fail(msg): sys.exit(f"adverts-check (fill): {msg}")
a = [None] + [x["adverts"] for x in s[1:]]
if a[1]["mode"] != "fill": fail(f"mode {a[1]['mode']!r}, not fill")
if a[1]["showing"] != "interstitial": fail(f"no interstitial on the way into the lobby: {a[1]}")
if a[2]["showing"] is not None or not a[2]["loaded"]["video"]: fail(f"no video ready in the lobby: {a[2]}")
before, reward = s[2]["coins"], a[2]["rewardCoins"]
if reward <= 0: fail(f"a video is worth {reward} coins")
if a[3]["showing"] != "video" or not 0 < a[3]["secondsLeft"] < 15: fail(f"the video is not counting down: {a[3]}")
if s[3]["coins"] != before or a[3]["rewarded"] != 0: fail(f"paid while the video ran: {s[3]['coins']} vs {before}")
if a[4]["showing"] != "video" or a[4]["secondsLeft"] != 0: fail(f"the countdown has not ended: {a[4]}")
if s[4]["coins"] != before: fail("paid before the video was closed")
if a[5]["showing"] is not None: fail(f"the video did not close: {a[5]}")
if s[5]["coins"] != before + reward or a[5]["rewarded"] != 1:
    fail(f"the watched video paid {s[5]['coins'] - before} coins, not {reward}")
if a[6]["showing"] is not None or a[6]["rewarded"] != 1 or s[6]["coins"] != s[5]["coins"]:
    fail(f"a video closed early paid something: {s[6]['coins'] - s[5]['coins']} coins, {a[6]}")
rows = [json.loads(line) for line in open(f"{out}/fill-journal.jsonl") if line.strip()]
paid = [r for r in rows if r["reason"] == "reward" and r["amount"] == reward]
if len(paid) != 1: fail(f"the journal holds {len(paid)} rows of {reward} reward coins, not one")
print(f"fill: interstitial on the way in; the video paid {reward} coins once, after its countdown; "
      f"closed early it paid nothing")
PY

# ---- nofill: the wait panel on the way in closes by itself after its ten seconds ----
cat > "$out/nofill.txt" <<'SCRIPT'
wait 0.5
tap btnPlay
until LobbyScene 20
wait 0.5
state DIR/nofill-1.json
screenshot DIR/wait-panel.png
wait 10
state DIR/nofill-2.json
quit
SCRIPT
run nofill nofill
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
s1, s2 = (json.load(open(f"{out}/nofill-{i}.json")) for i in (1, 2))
a1, a2 = s1["adverts"], s2["adverts"]
def fail(msg): sys.exit(f"adverts-check (nofill): {msg}")
if not a1["waitPanel"] or a1["showing"] is not None: fail(f"no wait panel on the way into the lobby: {a1}")
if a2["waitPanel"] or a2["showing"] is not None: fail(f"the wait panel is still up after 10 s: {a2}")
if not 9.9 <= a2["lastWait"] <= 10.1: fail(f"the wait panel stayed {a2['lastWait']} s, not 10")
if s2["scene"] != "LobbyScene": fail(f"not in the lobby: {s2['scene']}")
print(f"nofill: the wait panel closed by itself after {a2['lastWait']:.2f} s, the lobby open")
PY

# ---- late=3: the interstitial comes 3 s after it was asked for, shown from the wait panel ----
cat > "$out/late.txt" <<'SCRIPT'
wait 0.5
tap btnPlay
until LobbyScene 20
state DIR/late-1.json
wait 2
state DIR/late-2.json
quit
SCRIPT
run late late=3
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
s1, s2 = (json.load(open(f"{out}/late-{i}.json")) for i in (1, 2))
a1, a2 = s1["adverts"], s2["adverts"]
def fail(msg): sys.exit(f"adverts-check (late=3): {msg}")
if a1["showing"] is not None or not a1["waitPanel"]: fail(f"something came early, or nobody waits: {a1}")
if a2["showing"] != "interstitial": fail(f"no interstitial 2 s later: {a2}")
load = a2["loadSeconds"]["interstitial"]
if not 2.95 <= load <= 3.1: fail(f"the interstitial loaded {load} s after it was asked for, not 3")
if a2["waitPanel"] or not 0 < a2["lastWait"] < 10: fail(f"the wait panel did not give way to the advert: {a2}")
print(f"late=3: the interstitial loaded {load:.2f} s after it was asked for and replaced the wait panel "
      f"after {a2['lastWait']:.2f} s")
PY
echo "adverts-check: all good; pictures in $out"
