#!/bin/sh
# Writes data/TXQ.CFG afresh: the configuration writer's output for the
# default settings. Run after a setting or its default changes, then commit
# the file.
#   tools/regenerate_txq_cfg.sh [build-dir]   (default: build)
set -e
build=${1:-build}
cmake --build "$build" --target txq_tests
TXQ_REGENERATE_DATA=1 "$build/tests/txq_tests" \
  --gtest_filter='ConfigFileWriterTest.ShippedConfigurationIsTheDefaultsAsWritten'
