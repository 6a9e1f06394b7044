#!/usr/bin/env bash
# Installs what is missing, builds txq and starts it in this terminal.
# Arguments are passed to txq (a picture to load, --keys, --help ...).
# With --config first, builds and starts the configuration program txqcfg
# instead, with the arguments after it (/IMPORT=FILE, --help).
# The program starts in the directory the script was called from, so that
# file names are taken from there and new pictures are saved there, not in
# the checkout.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=txq
if [ "${1:-}" = "--config" ]; then
  program=txqcfg
  shift
fi
(
  cd "$repo"
  bash scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTXQ_TESTS=OFF -DTXQ_BENCH=OFF >/dev/null
  cmake --build build --target "$program"
) >&2
exec "$repo/build/$program" "$@"
