#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: once in the release build,
# then once more under AddressSanitizer and UndefinedBehaviorSanitizer (leaks detected), and last the
# web page: built with Emscripten and played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs" --target brasswick brasswick_tests
ctest --preset sanitize -j "$jobs"
ctest --test-dir build/release -L web --output-on-failure
