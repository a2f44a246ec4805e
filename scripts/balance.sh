#!/bin/sh
# Full autoplay runs of one profile over the balance seeds, then the tries-per-stage table of them.
#   scripts/balance.sh PROFILE OUT_DIR [SEED...]
# Runs from the repository root with the release build; BRASSWICK (the executable) and JOBS (runs at
# once, default 4) can be set. Each run's report (rounds.csv, progress.png) goes into
# OUT_DIR/PROFILE-SEED, and the table is written to OUT_DIR/PROFILE.md as well as shown.
set -eu
if [ $# -lt 2 ]; then
    echo "usage: $0 perfect|average|novice OUT_DIR [SEED...]" >&2
    exit 2
fi
profile=$1
out=$2
shift 2
[ $# -gt 0 ] || set -- 7 11 23 31 47 53 61 79
game=${BRASSWICK:-build/release/brasswick}
jobs=${JOBS:-4}
here=$(dirname "$0")

mkdir -p "$out"
dirs=""
running=0
for seed in "$@"; do
    dir="$out/$profile-$seed"
    rm -rf "$dir"
    mkdir -p "$dir/data"
    dirs="$dirs $dir"
    # A run that ends at the round limit exits 1 and still writes its report.
    nice -n 5 "$game" --autoplay --headless --profile "$profile" --seed "$seed" --data-dir "$dir/data" \
        --report "$dir" >"$dir/out.txt" 2>&1 &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait
# shellcheck disable=SC2086
python3 "$here/balance.py" $dirs | tee "$out/$profile.md"
