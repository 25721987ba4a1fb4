#!/usr/bin/env bash
# Installs what is missing, builds Reelwright, and runs every test: the unit and scene tests, the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer, a screenshot check of the real renderer, a
# scripted spin headless and in a real window, the rewards and offers over their dates, the purchases, the
# adverts and the rate prompt, an installed copy, and auto-spin runs killed at random moments whose profiles
# must keep every coin.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

bash scripts/install-deps.sh

echo "== build"
# Warnings are errors here whatever an older build folder chose.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREELWRIGHT_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

echo "== installed to a prefix, the game runs from anywhere"
bash scripts/install-check.sh build

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
# Optimised a little (sanitized code at -O0 is very slow), and run as a few shards of the whole test binary
# rather than a process per test: each process makes the generated art once, not once per test.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DREELWRIGHT_SANITIZE=ON -DREELWRIGHT_FRONTEND=OFF -DREELWRIGHT_BENCH=OFF -DREELWRIGHT_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs" --target reelwright_tests
shards=$(( jobs < 4 ? jobs : 4 ))
mkdir -p build-sanitize/test-tmp
pids=()
for ((i = 0; i < shards; i++)); do
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    REELWRIGHT_TEST_TMP="$PWD/build-sanitize/test-tmp" GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    ./build-sanitize/reelwright_tests --gtest_brief=1 > "build-sanitize/shard-$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < shards; i++)); do
  if ! wait "${pids[$i]}"; then failed=1; fi
  cat "build-sanitize/shard-$i.log"
done
if [ "$failed" -ne 0 ]; then
  echo "sanitizer tests failed"
  exit 1
fi

echo "== screenshot of the real renderer"
bash scripts/screenshot-check.sh build/reelwright

echo "== the test driver, headless and in a window under Xvfb"
bash scripts/driver-check.sh build/reelwright
bash scripts/autoplay-check.sh build/reelwright

echo "== real pointer and keys under Xvfb: spin, stop early, skip a celebration, the pay table"
bash scripts/keys-check.sh build/reelwright

echo "== the rewards, the offers, the purchases, the adverts and the rate prompt, played over the dates they depend on"
bash scripts/rewards-check.sh build/reelwright

echo "== money survives a crash: auto-spin runs killed at random moments, then started again"
bash scripts/crash-check.sh build/reelwright "${CRASH_KILLS:-24}"
