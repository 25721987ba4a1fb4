#!/usr/bin/env bash
# The autoplay panel in the real program, headless: a counted run set up through the machine menu's AUTOPLAY
# stops where its settings say. A forced bonus on the first spin ends a run that stops on a bonus after that
# one spin; a loss limit stops the run before the spin that could take the balance past it; the spin key
# stops a run; Escape closes the panel; the choices are still there in the next run of the program.
# Usage: scripts/autoplay-check.sh [path/to/reelwright]
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="${AUTOPLAY_DIR:-$(dirname "$game")/autoplay-check}"
mkdir -p "$out"
rm -f "$out"/*.json "$out"/*.txt "$out"/*.log "$out"/*.db*
export SDL_AUDIODRIVER=dummy

play() {  # play <name> <machine> <seed> <extra options...>; the script is $out/<name>.txt
    local name="$1" machine="$2" seed="$3"; shift 3
    "$game" --headless --developer --machine "$machine" --coins 100000 --seed "$seed" --profile "$out/$name.db" \
        --script "$out/$name.txt" "$@" 2> "$out/$name.log" || { tail -20 "$out/$name.log" >&2; exit 1; }
}

# Stop on a bonus: the forced chest pick of the first spin ends the run of 25; the game is then played out
# and no second spin starts.
cat > "$out/bonus.txt" <<SCRIPT
wait 1
tapif btnCommonClose
tap btnMenu
wait 0.6
tap btnAutoPlay
wait 0.6
tap btnAutoSpins25
tap btnAutoTurbo
tap btnAutoStart
until bonus 60
state $out/bonus-1.json
play 60
tapif OK 10
until idle 60
wait 2
state $out/bonus-2.json
quit
SCRIPT
play bonus New1VamoTheElfOfTheRose 5 --force bonus

# A loss limit of 10x the bet, turbo, no stop on bonus; the run goes until it stops by itself. One payline
# of the machine's fifty (the bet stays the same) makes the balance fall fast, and this seed meets no
# reward panel that waits for the player before the limit.
cat > "$out/loss.txt" <<SCRIPT
wait 1
tapif btnCommonClose
tapif SubRewardLine
tapif SubRewardLine
tapif SubRewardLine
tapif SubRewardLine
tapif SubRewardLine
tap btnMenu
wait 0.6
tap btnAutoPlay
wait 0.6
key Escape
wait 0.6
state $out/loss-0.json
tap btnMenu
wait 0.6
tap btnAutoPlay
wait 0.6
tap btnAutoSpinsUntilStop
tap btnAutoLoss10
tap btnAutoStopBonus
tap btnAutoTurbo
tap btnAutoStart
until idle 240
state $out/loss-1.json
quit
SCRIPT
play loss New3atkTheLittleMermaid 1

# The spin key ends a run; the choices of the last run are kept in the profile.
cat > "$out/key.txt" <<SCRIPT
wait 1
tapif btnCommonClose
state $out/key-0.json
tap btnMenu
wait 0.6
tap btnAutoPlay
wait 0.6
tap btnAutoSpins100
tap btnAutoStart
wait 3
key Space
until idle 30
wait 1
state $out/key-1.json
quit
SCRIPT
cp "$out/loss.db" "$out/key.db"
play key New3atkTheLittleMermaid 5

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
def load(name):
    return json.load(open(f"{out}/{name}.json"))
def fail(what, s):
    sys.exit(f"autoplay check: {what}: {json.dumps(s.get('autoPlay', s))}")

b1, b2 = load("bonus-1"), load("bonus-2")
a = b1["autoPlay"]
if a["running"] or a["stopReason"] != "bonus" or a["spinsPlayed"] != 1 or a["spinsLeft"] != 24:
    fail("the run did not stop at the forced bonus of its first spin", b1)
if b2["spins"] != 1 or b2["autoPlay"]["running"] or b2["autoSpin"]:
    fail(f"a spin started after the bonus ({b2['spins']} spins)", b2)
print(f"bonus: stopped after {a['spinsPlayed']} spin at the bonus, {b2['spins']} spin in all")

l0, l1 = load("loss-0"), load("loss-1")
if "AutoPlayPanel" in l0["openPanels"]:
    fail("Escape did not close the panel", l0)
a = l1["autoPlay"]
bet = l1["bet"]
lost = a["startCoins"] - a["stopCoins"]
if l1["lines"] != 1 or a["running"] or a["stopReason"] != "loss" or a["lossLimit"] != 10 * bet or not a["turbo"]:
    fail("the run did not stop at its loss limit", l1)
# Never past the limit, and stopped only because the next spin could have gone past it.
if not (lost <= a["lossLimit"] < lost + bet):
    fail(f"lost {lost} against a limit of {a['lossLimit']} at a bet of {bet}", l1)
print(f"loss: {a['spinsPlayed']} spins, lost {lost} of a limit of {a['lossLimit']} at a bet of {bet}")

k0, k1 = load("key-0"), load("key-1")
if k0["autoPlay"]["settings"] != {"spins": 0, "stopOnBonus": False, "winMultiple": 0, "lossMultiple": 10} \
        or not k0["autoPlay"]["turbo"]:
    fail("the choices of the last run were not kept", k0)
a = k1["autoPlay"]
if a["running"] or a["stopReason"] != "player" or not (1 <= a["spinsPlayed"] < 100) or k1["autoSpin"]:
    fail("the spin key did not stop the run", k1)
if k1["keyboard"]["autoStops"] != 1:
    fail("the key's stop was not counted", k1)
print(f"key: the spin key stopped the run after {a['spinsPlayed']} spins")
PY
echo "autoplay check passed"
