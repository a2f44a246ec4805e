#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. Extra options go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target brasswick
exec ./build/release/brasswick "$@"
