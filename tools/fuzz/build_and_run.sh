#!/usr/bin/env bash
# Builds a fuzz target with clang (only the sources its reader needs) and runs it.
# Usage: build_and_run.sh SOURCE_DIR WORK_DIR [SECONDS] [TARGET]   (exit 77 = skipped: no clang++)
# TARGET: save_reader (the default) or replay_reader; tests/fuzz/fuzz_TARGET.cc, its corpus in
# tests/fuzz/corpus/TARGET and its dictionary tests/fuzz/TARGET.dict.
set -euo pipefail
src=$1
work=$2
seconds=${3:-20}
target=${4:-save_reader}
case "$target" in
    save_reader)
        sources=("$src/src/game/account/NrbfReader.cpp" "$src/src/game/account/NrbfWriter.cpp"
                 "$src/src/game/account/PlayerData.cpp") ;;
    replay_reader)
        sources=("$src/src/engine/replay/ReplayFile.cpp") ;;
    *)
        echo "unknown fuzz target $target"
        exit 2 ;;
esac
cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
    echo "clang++ not found: fuzz run skipped"
    exit 77
fi
mkdir -p "$work/corpus" "$work/artifacts"
bin="$work/fuzz_$target"
"$cxx" -std=c++20 -O1 -g -Wall -Wextra -ffp-contract=off \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$src/src" \
    "${sources[@]}" "$src/tests/fuzz/fuzz_$target.cc" -o "$bin"
# New inputs go to the work folder; the seeds in the source tree are only read.
exec "$bin" "$work/corpus" "$src/tests/fuzz/corpus/$target" \
    -dict="$src/tests/fuzz/$target.dict" -max_total_time="$seconds" -timeout=5 \
    -rss_limit_mb=1024 -malloc_limit_mb=64 -artifact_prefix="$work/artifacts/" -print_final_stats=1
