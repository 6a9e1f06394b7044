#!/usr/bin/env bash
# Installs what is missing, builds txq and starts it in this terminal.
# Arguments are passed to txq (a picture to load, --keys, --help ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTXQ_TESTS=OFF -DTXQ_BENCH=OFF >/dev/null
cmake --build build --target txq
exec ./build/txq "$@"
