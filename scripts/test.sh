#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in two
# builds: GCC with the unit and end-to-end tests (and the two programs once
# more as a Release build, where a warning fails as well); then one clang build
# instrumented for libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# which runs each fuzz target briefly (TXQ_FUZZ_SECONDS, 8 by default) and
# the unit tests again under the sanitizers. TXQ_QUICK=1 runs only the first
# build. The unit tests run in a shuffled order whose seed is printed;
# TXQ_TEST_SEED=N repeats the order of an earlier run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
shards=$((jobs * 2))
export CTEST_OUTPUT_ON_FAILURE=1
# ccache finds earlier compilations also from another clone of the tree.
export CCACHE_BASEDIR="$PWD"
seed=${TXQ_TEST_SEED:-$((RANDOM % 99999 + 1))}
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed
echo "== Unit tests shuffled with seed $seed (TXQ_TEST_SEED=$seed repeats the order)"

echo "== GCC build, unit and end-to-end tests"
# Line tables only (-g1): failures still name file and line, and the build
# takes less time than with full debugging information.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTXQ_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DTXQ_TEST_SHARDS="$shards" >/dev/null
cmake --build build-test
ctest --test-dir build-test -j "$jobs"

echo "== Release build of txq and txqcfg: a warning fails here too"
# -O3 inlines more, and GCC warns about things it sees only then.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTXQ_WERROR=ON -DTXQ_TESTS=OFF \
  -DTXQ_BENCH=OFF >/dev/null
cmake --build build-release --target txq txqcfg

if [ "${TXQ_QUICK:-0}" = 1 ]; then exit 0; fi

echo "== Clang build for the fuzz targets and the tests under the sanitizers"
# -O1 with line tables: quick to compile, fast enough to fuzz, and the
# sanitizers' reports still name file and line.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DTXQ_FUZZ=ON -DTXQ_BENCH=OFF -DTXQ_TEST_SHARDS="$shards" >/dev/null
cmake --build build-fuzz

echo "== Fuzz each reader of outside input briefly"
shopt -s nullglob
fuzzers=(build-fuzz/tests/fuzz/*_fuzz)
if ((${#fuzzers[@]} == 0)); then
  echo "no fuzz targets were built"
  exit 1
fi
# One target per processor at a time; each writes its own log.
fuzz_one() {
  local f=$1 name corpus log
  name=$(basename "$f")
  corpus="build-fuzz/corpus/$name"
  log="build-fuzz/$name.log"
  mkdir -p "$corpus"
  local seeds=()
  if [ -d "tests/fuzz/seeds/$name" ]; then seeds=("tests/fuzz/seeds/$name"); fi
  if ! "$f" -max_total_time="${TXQ_FUZZ_SECONDS:-8}" -rss_limit_mb=2048 -print_final_stats=1 \
      "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz target $name found a fault"
    return 1
  fi
  echo "-- $name: $(grep -E "stat::number_of_executed_units" "$log" | tail -n 1)"
}
export -f fuzz_one
export TXQ_FUZZ_SECONDS
printf '%s\n' "${fuzzers[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {}

echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-fuzz -j "$jobs" -LE e2e
echo "== All tests passed (seed $seed)"
