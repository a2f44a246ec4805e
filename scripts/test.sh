#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: once in the release build,
# then once more under AddressSanitizer and UndefinedBehaviorSanitizer (leaks detected, clang), then a
# short run of each data and script reader's fuzz target from that same build, side by side, and last
# the web page: built with Emscripten and played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
jobs=$(nproc)
# A compiler cache in the home folder, when there is one: a second run on the same machine rebuilds
# little. Paths below this folder are hashed relative to it, so a clone elsewhere finds the same entries.
cache=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Line tables only: stack traces keep their files and lines, and the build does a quarter less work.
cmake --preset release "${cache[@]}" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# The sanitized build takes the release build's art and sound (clang's assetgen rounds a few
# background pixels otherwise than GCC's, which the recorded pixels are of).
cmake --preset sanitize "${cache[@]}" -DBRASSWICK_GENERATED_DIR="$PWD/build/release/generated" >/dev/null
cmake --build --preset sanitize -j "$jobs" --target brasswick brasswick_tests jsonfmt textpot fuzz_targets
ctest --preset sanitize -j "$jobs"
ctest --preset fuzz -j "$jobs"
ctest --test-dir build/release -L web --output-on-failure
