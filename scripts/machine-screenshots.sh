#!/usr/bin/env bash
# An idle screenshot of each of the twelve machines, as a new player first sees it (1,000 coins, level 1,
# every machine opened with --machine), and contact-sheet.png with the twelve side by side.
# Usage: scripts/machine-screenshots.sh [path/to/reelwright] [folder]
set -euo pipefail
game="$(realpath "${1:-build/reelwright}")"
out="$(mkdir -p "${2:-docs/screenshots/machines}" && realpath "${2:-docs/screenshots/machines}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
machines=$("$game" --list-machines)
for machine in $machines; do
    printf 'wait 2\ntapif btnCommonClose\nscreenshot %s\nquit\n' "$out/$machine.png" > "$work/$machine.txt"
    "$game" --developer --seed 1 --machine "$machine" --profile "$work/$machine.db" --script "$work/$machine.txt" \
        2> "$work/$machine.log" || { cat "$work/$machine.log" >&2; exit 1; }
done
# The twelve side by side, a quarter of their size, in the order of the machine list.
python3 "$(dirname "${BASH_SOURCE[0]}")/lib/contact-sheet.py" "$out/contact-sheet.png" 4 4 \
    $(for machine in $machines; do echo "$out/$machine.png"; done)
echo "$(wc -w <<< "$machines") machines in $out (contact-sheet.png)"
