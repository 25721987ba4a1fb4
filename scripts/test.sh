#!/usr/bin/env bash
# Installs what is missing, builds Reelwright, and runs every test: the unit and scene tests, the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer, and a screenshot check of the real renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

bash scripts/install-deps.sh

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DREELWRIGHT_SANITIZE=ON -DREELWRIGHT_FRONTEND=OFF \
  -DREELWRIGHT_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs" --target reelwright_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 900

echo "== screenshot of the real renderer"
bash scripts/screenshot-check.sh build/reelwright
