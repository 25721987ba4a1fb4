#!/usr/bin/env bash
# Every reward and offer around the reels played in the real game, headless, on the local clock the scripts
# set: the daily bonus, the timed collect and its wheel, the treasure map, the piggy bank and the diamond
# chest, the sale calendar; then the stores (and a player out of coins), the purchases, the lucky card (a round ended by a quit and by a kill) and
# the adverts. Each check says what it found and fails
# with a clear message.
# Usage: scripts/rewards-check.sh [path/to/reelwright] [OUT]   (default OUT: <its folder>/rewards-check)
set -euo pipefail
game="${1:-build/reelwright}"
out="${2:-$(dirname "$game")/rewards-check}"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"
for check in daily collect map piggy calendar; do
    echo "-- $check"
    bash "$here/rewards/$check.sh" "$game" "$out/$check"
done
echo "-- stores"
bash "$here/stores-check.sh" "$game" "$out/stores"
echo "-- purchases"
bash "$here/purchases-check.sh" "$game" "$out/purchases"
echo "-- lucky card"
bash "$here/lucky-check.sh" "$game" "$out/lucky"
echo "-- adverts"
bash "$here/adverts-check.sh" "$game" "$out/adverts"
echo "-- rate prompt"
bash "$here/rate-check.sh" "$game" "$out/rate"
