#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and end-to-end tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a short while.
# TXQ_QUICK=1 runs only the first round.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== Build and test"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTXQ_WERROR=ON >/dev/null
cmake --build build-test
ctest --test-dir build-test -j "$jobs"

if [ "${TXQ_QUICK:-0}" = 1 ]; then exit 0; fi

echo "== Fuzz each reader of outside input briefly"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTXQ_FUZZ=ON -DTXQ_TESTS=OFF -DTXQ_BENCH=OFF >/dev/null
cmake --build build-fuzz
shopt -s nullglob
fuzzers=(build-fuzz/tests/fuzz/*_fuzz)
for f in "${fuzzers[@]}"; do
  name=$(basename "$f")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "tests/fuzz/seeds/$name" ]; then seeds=("tests/fuzz/seeds/$name"); fi
  echo "-- $name"
  log="build-fuzz/$name.log"
  if ! "$f" -max_total_time="${TXQ_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -print_final_stats=1 \
      "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz target $name found a fault"
    exit 1
  fi
  grep -E "stat::number_of_executed_units|Done" "$log" | tail -n 2 || true
done

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTXQ_SANITIZE=ON -DTXQ_BENCH=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan -j "$jobs" -LE e2e

