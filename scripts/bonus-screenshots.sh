#!/usr/bin/env bash
# Screenshots of every bonus game at its start, in the middle and at its summary, as a player meets them: the
# developer forcing flag puts the game's symbols on the next spin, the spin is tapped, and `pick` makes the
# player's choices. The real renderer draws them in a window under SDL's offscreen driver.
# Usage: scripts/bonus-screenshots.sh [path/to/reelwright] [OUT]   (default OUT: <its folder>/bonus-screenshots)
set -euo pipefail
game="${1:-build/reelwright}"
out="${2:-$(dirname "$game")/bonus-screenshots}"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.db* "$out"/*.txt
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# shoot NAME MACHINE FLAG START_WAIT MID_PICKS MID_WAIT END_PICKS SUMMARY_WAIT
#   START_WAIT: seconds after the game first asks for a choice before the start picture;
#   MID_PICKS picks, MID_WAIT seconds, the middle picture; END_PICKS more picks, then the game played to its
#   summary (at most SUMMARY_WAIT seconds) and the summary picture.
shoot() {
    local name="$1" machine="$2" flag="$3" startWait="$4" midPicks="$5" midWait="$6" endPicks="$7" summaryWait="$8"
    local script="$out/$name.txt"
    {
        echo "wait 1"
        echo "tap SpinButton"
        echo "until bonus 60"
        echo "wait $startWait"
        echo "screenshot $out/$name-1-start.png"
        for ((i = 0; i < midPicks; i++)); do echo "pick $((i % 3 + 1)) 30"; echo "wait 1.2"; done
        echo "wait $midWait"
        echo "screenshot $out/$name-2-middle.png"
        for ((i = 0; i < endPicks; i++)); do echo "pick $((i % 4 + 2)) 30"; echo "wait 1.2"; done
        echo "play $summaryWait"
        echo "wait 1"
        echo "screenshot $out/$name-3-summary.png"
        echo "quit"
    } >"$script"
    "$game" --developer --seed 3 --coins 1000000 --force "$flag" --machine "$machine" --profile "$out/$name.db" \
        --script "$script" --seconds 400 >/dev/null 2>"$out/$name.log" || { echo "$name: the script failed, see $out/$name.log" >&2; return 1; }
}

shoot elf-of-the-rose New1VamoTheElfOfTheRose bonus 0.5 1 0.5 0 10
shoot trod-on-the-loaf New1VamoTrodOnTheLoaf bonus 0.5 1 0.5 0 10
shoot nightingale New2FishmanTheNightingale bonus 0.5 1 2 4 20
shoot tin-soldier New2FishmanTheTinSoldier bonus 0.5 1 2 4 20
shoot snow-queen-treasure New4HexbreaTheSnowQueen bonusa 0.5 2 0.5 3 30
shoot thumbelina-treasure New4HexbreaThumbelina bonusa 0.5 2 0.5 3 30
shoot snow-queen-walk New4HexbreaTheSnowQueen bonusb 0.5 1 2.5 0 60
shoot thumbelina-wheel New4HexbreaThumbelina bonusb 0.5 1 2.5 0 60
shoot ugly-duckling-coin-grab Old18200B7TheUglyDuckling jackpot 0.5 4 2 8 60
ls "$out"/*.png | wc -l
