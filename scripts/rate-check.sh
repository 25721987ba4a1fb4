#!/usr/bin/env bash
# The rate prompt played in the real game, headless: a forced bonus game of The Elf of the Rose is played to its
# win summary and OK is tapped; for this seed the prompt's draw offers it then, not over the summary.
#   - five stars and SUBMIT lead to the store form; RATE IN STORE closes it, marks the game rated and, headless,
#     only logs the page's address ("OpenURL (headless, not opened): ...") — no program is started;
#   - a rated profile is never asked again (the same seed, the same bonus);
#   - two stars and SUBMIT close the prompt with no store form, and the game is not marked rated.
# Pictures of the stars and of the store form are left in OUT (rate-stars.png, rate-store-form.png).
# Usage: scripts/rate-check.sh [path/to/reelwright] [OUT]
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="${2:-$(dirname "$game")/rate-check}"
rm -rf "$out"
mkdir -p "$out"
out="$(realpath "$out")"
export SDL_AUDIODRIVER=dummy

# A bonus game to its summary and OK, then what follows (commands separated by ";").
bonus_then() {  # FILE AFTER
    { printf '%s\n' "wait 1" "tap SpinButton" "until bonus 30" "play 90" "wait 1" "tap OK" "wait 1.5"
      echo "state ${1%.txt}-offered.json"
      tr ';' '\n' <<< "$2"; echo; echo "quit"; } > "$1"
}
run() {  # NAME PROFILE
    if ! "$game" --headless --developer --seed 2 --coins 1000000 --force bonus --machine New1VamoTheElfOfTheRose \
            --profile "$2" --script "$out/$1.txt" --seconds 240 2> "$out/$1.log"; then
        echo "rate-check: the $1 run failed; its log: $out/$1.log" >&2
        tail -5 "$out/$1.log" >&2
        exit 1
    fi
}

bonus_then "$out/five.txt" "tap btnStar5;wait 0.3;screenshot $out/rate-stars.png;tap btnRateSubmit;wait 0.5;state $out/five-form.json;screenshot $out/rate-store-form.png;tap btnRateInStore;wait 0.5;state $out/five-done.json"
run five "$out/rated.db"
bonus_then "$out/again.txt" ""
run again "$out/rated.db"
bonus_then "$out/two.txt" "tap btnStar2;wait 0.3;tap btnRateSubmit;wait 0.5;state $out/two-done.json"
run two "$out/two.db"

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
def rate(name): return json.load(open(f"{out}/{name}.json"))["ratePrompt"]
problems = []
offered = rate("five-offered")
if not offered["open"] or offered["storeForm"] or offered["rated"]:
    problems.append(f"after the bonus's OK the prompt is not open with its stars: {offered}")
form = rate("five-form")
if not form["storeForm"] or form["stars"] != 5:
    problems.append(f"five stars did not lead to the store form: {form}")
done = rate("five-done")
if done["open"] or not done["rated"]:
    problems.append(f"RATE IN STORE did not close the prompt and mark the game rated: {done}")
log = open(f"{out}/five.log").read()
opened = [l for l in log.splitlines() if "OpenURL (headless, not opened):" in l]
if len(opened) != 1:
    problems.append(f"the headless run logged {len(opened)} store addresses, expected 1")
again = rate("again-offered")
if again["open"] or again["offeredThisRun"]:
    problems.append(f"a rated profile was asked again: {again}")
two = rate("two-done")
if two["open"] or two["storeForm"] or two["rated"]:
    problems.append(f"two stars: expected the prompt closed, no store form, not rated: {two}")
for p in problems: print(f"rate-check: {p}", file=sys.stderr)
if problems: sys.exit(1)
print(f"rate-check: offered after the bonus's OK; five stars led to the store form and {opened[0].split('OpenURL')[1].strip()}; "
      "a rated profile is not asked again; two stars close it")
PY
echo "rate check passed (pictures in $out)"
