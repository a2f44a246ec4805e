#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: once in the release build,
# then once more under AddressSanitizer and UndefinedBehaviorSanitizer (leaks detected), then the
# fuzz preset (clang) with a short run of each data and script reader's fuzz target, side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs" --target brasswick brasswick_tests jsonfmt
ctest --preset sanitize -j "$jobs"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
