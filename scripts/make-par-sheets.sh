#!/usr/bin/env bash
# Regenerates the PAR sheets of every machine family into docs/par/ from the strips in CardTypeData/: the exact
# figures, the return of the game's own play at the bet of 100 and at the smallest and largest bet of level 25,
# and the machines' payback model beside it. The simulations use a fixed seed and thread count, so the same
# strips always give the same sheets.
# BUILD_DIR picks the build folder (default build/), PAR_SPINS the simulated spins (default 100 million).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target reelwright-math -j8 >/dev/null
tool="$build/reelwright-math"
spins="${PAR_SPINS:-100000000}"
mkdir -p "$root/docs/par"
# The machine families, and the machines whose games or strips set them apart from their family's sheet.
for mode in New1Vamo New2Fishman New3atk New4Hexbrea Old18200B7 New4HexbreaThumbelina Old18200B7TheUglyDuckling; do
    echo "PAR sheet of $mode"
    "$tool" par --mode "$mode" --spins "$spins" --seed 1 --threads 8 > "$root/docs/par/$mode.md"
done
