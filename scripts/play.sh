#!/usr/bin/env bash
# Installs what is missing, builds Reelwright and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target reelwright reelwright-math
exec ./build/reelwright "$@"
