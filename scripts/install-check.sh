#!/usr/bin/env bash
# The installed game runs from anywhere: installs an already built folder to a fresh prefix, then, from the
# root folder (far from the source tree), runs the game headless for a second on its start scene and on a
# machine (which reads the reel strips), asks it for its version and the designers' tool for its help. The game
# must read its resources from the prefix, and the desktop file and the icon must be there.
# Usage: scripts/install-check.sh [BUILD]   (BUILD: a configured and built folder, default build)
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/reelwright-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "install check failed: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install $build --prefix $prefix did not succeed"
for file in bin/reelwright bin/reelwright-math share/reelwright/CardTypeData/New3atk \
            share/applications/reelwright.desktop share/icons/hicolor/256x256/apps/reelwright.png; do
  [ -s "$prefix/$file" ] || fail "$file is missing from the installed tree"
done
[ "$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/reelwright.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "the installed icon is not a PNG"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/reelwright.desktop" || fail "the desktop file does not validate"
fi

cd /
# The game's own data (profile, settings, log) go to the prefix too, never to the user's folder.
export XDG_DATA_HOME="$prefix/data" SDL_AUDIODRIVER=dummy
unset REELWRIGHT_RESOURCES

version="$("$prefix/bin/reelwright" --version)" || fail "reelwright --version exited with $?"
[[ "$version" =~ ^reelwright\ [0-9]+\.[0-9]+\.[0-9]+ ]] || fail "reelwright --version printed \"$version\""

log="$prefix/run.log"
"$prefix/bin/reelwright" --headless --seconds 1 >"$log" 2>&1 || { cat "$log" >&2; fail "the installed game did not run from /"; }
grep -qF "Resources from $prefix/share/reelwright" "$log" ||
  { cat "$log" >&2; fail "the installed game did not take its resources from $prefix/share/reelwright"; }
"$prefix/bin/reelwright" --headless --seconds 1 --machine New3atkTheLittleMermaid >"$log" 2>&1 ||
  { cat "$log" >&2; fail "the installed game could not open a machine from /"; }
if grep -qE "Resource not found|no strips" "$log"; then
  cat "$log" >&2
  fail "the installed game is missing resources"
fi

"$prefix/bin/reelwright-math" --help >/dev/null || fail "reelwright-math --help exited with $?"
"$prefix/bin/reelwright-math" strips --mode New3atk >/dev/null || fail "the installed reelwright-math cannot read the strips"

echo "install check passed: $version runs from / out of $prefix"
