#!/usr/bin/env bash
# Installs what is missing, builds txq and starts it in this terminal.
# Arguments are passed to txq (a picture to load, --keys, --help ...).
# With --config first, builds and starts the configuration program txqcfg
# instead, with the arguments after it (/IMPORT=FILE, --help).
set -euo pipefail
cd "$(dirname "$0")/.."
program=txq
if [ "${1:-}" = "--config" ]; then
  program=txqcfg
  shift
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTXQ_TESTS=OFF -DTXQ_BENCH=OFF >/dev/null
cmake --build build --target "$program"
exec "./build/$program" "$@"
