#!/usr/bin/env bash
# Pictures of how the machines move and feel, drawn headless on the game's clock (so each one is taken at the
# same moment every time):
#   motion/    reels in full motion, a column turning sharp as it lands, a row-by-row drop, and two idle frames
#              1 s apart of two machines (breathing symbols, chasing lamps, drifting motes);
#   autoplay/  the menu's AUTOPLAY entry, the autoplay panel as it opens and with options chosen, a counted run;
#   faults/    the "-after" pictures of mended faults: a 10- and a 12-digit balance, the free-spin frame with no
#              base plate behind it, three Jackpots on one reel, title case in the pay table, the zooming win
#              amount over the top bar.
# Usage: scripts/finish-screenshots.sh [path/to/reelwright] [folder]   (default folder: docs/screenshots)
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="$(mkdir -p "${2:-docs/screenshots}" && realpath "${2:-docs/screenshots}")"
mkdir -p "$out/motion" "$out/autoplay" "$out/faults"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# shot NAME MACHINE "SCRIPT LINES (; between)" [OPTIONS...]: one headless run of a machine.
shot() {
    local name="$1" machine="$2" lines="$3"
    shift 3
    { echo "wait 2"; echo "tapif btnCommonClose"; tr ';' '\n' <<< "$lines"; echo; echo "quit"; } > "$work/$name.txt"
    "$game" --headless --developer --seed 1 --machine "$machine" --profile "$work/$name.db" --script "$work/$name.txt" \
        "$@" 2> "$work/$name.log" || { tail -5 "$work/$name.log" >&2; echo "finish-screenshots: $name failed" >&2; exit 1; }
}

m="$out/motion"
shot spin-elf New1VamoTheElfOfTheRose "tap SpinButton;wait 0.6;screenshot $m/spin-New1VamoTheElfOfTheRose.png;wait 0.7;screenshot $m/stopped-New1VamoTheElfOfTheRose.png"
shot spin-mermaid New3atkTheLittleMermaid "tap SpinButton;wait 0.6;screenshot $m/spin-New3atkTheLittleMermaid.png"
shot drop New2FishmanTheTinSoldier "tap SpinButton;wait 0.7;screenshot $m/drop-New2FishmanTheTinSoldier.png"
for machine in New3atkTheLittleMermaid Old18200B7TheUglyDuckling; do
    shot "idle-$machine" "$machine" "wait 2;screenshot $m/idle-$machine-1.png;wait 1;screenshot $m/idle-$machine-2.png"
done

a="$out/autoplay"
shot autoplay New1VamoTheElfOfTheRose "tap btnMenu;wait 0.8;screenshot $a/menu-autoplay-entry.png;tap btnAutoPlay;wait 0.8;screenshot $a/panel-default.png;tap btnAutoSpins50;tap btnAutoWin50;tap btnAutoLoss100;tap btnAutoStopBonus;tap btnAutoTurbo;wait 0.5;screenshot $a/panel-options-chosen.png;tap btnAutoStart;wait 4;screenshot $a/machine-auto-run.png" --coins 1000000

f="$out/faults"
shot coins10 New1VamoTheElfOfTheRose "wait 1;screenshot $f/coin-counter-10-digits-after.png" --coins 1234567890
shot coins12 New1VamoTheElfOfTheRose "wait 1;screenshot $f/coin-counter-12-digits-after.png" --coins 123456789012
shot freespin New3atkTheLittleMermaid "tap SpinButton;wait 13;screenshot $f/free-spin-plates-after.png" --force scatter --coins 1000000
shot jackpots Old18200B7TheUglyDuckling "tap SpinButton;wait 3.5;screenshot $f/three-jackpots-after.png" --force jackpot --coins 1000000
shot paytable New1VamoTheElfOfTheRose "tap btnMenu;wait 0.8;tap Paytable;wait 1;screenshot $f/title-case-paytable-after.png"
shot zoom New3atkTheLittleMermaid "tap SpinButton;wait 3;screenshot $f/win-amount-zoom-after.png" --force bigwin --coins 1000000
echo "pictures in $out/motion, $out/autoplay and $out/faults"
