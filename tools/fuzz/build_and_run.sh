#!/usr/bin/env bash
# Builds the save-reader fuzz target with clang (only the reader's own sources) and runs it.
# Usage: build_and_run.sh SOURCE_DIR WORK_DIR [SECONDS]   (exit 77 = skipped: no clang++)
set -euo pipefail
src=$1
work=$2
seconds=${3:-20}
cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
    echo "clang++ not found: fuzz run skipped"
    exit 77
fi
mkdir -p "$work/corpus" "$work/artifacts"
bin="$work/fuzz_save_reader"
"$cxx" -std=c++20 -O1 -g -Wall -Wextra -ffp-contract=off \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$src/src" \
    "$src/src/game/account/NrbfReader.cpp" "$src/src/game/account/NrbfWriter.cpp" \
    "$src/src/game/account/PlayerData.cpp" "$src/tests/fuzz/fuzz_save_reader.cc" -o "$bin"
# New inputs go to the work folder; the seeds in the source tree are only read.
exec "$bin" "$work/corpus" "$src/tests/fuzz/corpus/save_reader" \
    -dict="$src/tests/fuzz/save_reader.dict" -max_total_time="$seconds" -timeout=5 \
    -rss_limit_mb=1024 -malloc_limit_mb=64 -artifact_prefix="$work/artifacts/" -print_final_stats=1
