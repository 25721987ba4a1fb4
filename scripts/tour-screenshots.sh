#!/usr/bin/env bash
# Screenshots of the way from PLAY to the machines, as a new player meets it: the title, the loading scene,
# the lobby with its welcome offer and welcome gift, both lobby pages, the avatar chooser, a machine with its unlock banner, the
# pay table's pays and paylines pages and the fixed page of a three-reel machine. The real renderer draws them
# in a window under SDL's offscreen driver; nothing needs a display.
# Usage: scripts/tour-screenshots.sh [path/to/reelwright] [OUT]   (default OUT: <its folder>/tour-screenshots)
set -euo pipefail
game="${1:-build/reelwright}"
out="${2:-$(dirname "$game")/tour-screenshots}"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.db* "$out"/*.txt
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cat >"$out/lobby.txt" <<EOF
wait 0.5
screenshot $out/01-title.png
tap btnPlay
wait 0.4
screenshot $out/02-loading.png
until LobbyScene 20
wait 1.5
screenshot $out/03-welcome-offer.png
tap btnCommonClose
wait 0.8
screenshot $out/03-welcome-gift.png
tap btnGetFirstCoin
wait 3
screenshot $out/04-lobby-page1.png
tap btnPortrait
wait 1
screenshot $out/05-avatar-chooser.png
tap Tou3
wait 1
tap btnNextPage
wait 3
screenshot $out/06-lobby-page2.png
quit
EOF
"$game" --profile "$out/tour.db" --script "$out/lobby.txt" --seconds 120

# The unlock banner: a player one spin short of level 5, where Thumbelina opens.
python3 - "$out/tour.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO kv(key, ivalue, tvalue) VALUES ('PlayerLevel', 4, NULL)")
db.execute("INSERT OR REPLACE INTO kv(key, ivalue, tvalue) VALUES ('PlayerExp', NULL, '3490')")
db.commit()
PY
cat >"$out/machine.txt" <<EOF
wait 0.5
tap btnPlay
until LobbyScene 20
wait 1
tap New1VamoTheElfOfTheRose
until New1VamoTheElfOfTheRose 20
wait 1
tap SpinButton
until idle 30
wait 1
screenshot $out/07-machine-unlock-banner.png
tap btnCollect
wait 5
tap btnMenu
wait 1
tap Paytable
wait 1
screenshot $out/08-paytable-pays.png
tap LineButton
wait 1
screenshot $out/09-paytable-lines.png
quit
EOF
"$game" --profile "$out/tour.db" --script "$out/machine.txt" --seconds 120

cat >"$out/old.txt" <<EOF
wait 1
tap btnMenu
wait 1
tap Paytable
wait 1
screenshot $out/10-three-reel-paytable.png
quit
EOF
"$game" --machine Old18200B7TheUglyDuckling --profile "$out/old.db" --script "$out/old.txt" --seconds 60
ls "$out"/*.png
