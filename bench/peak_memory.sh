#!/usr/bin/env bash
# Peak resident memory of a windowed run of the game: starts it with a window (SDL's dummy video and
# audio drivers when there is no display), runs a number of frames (paced by vsync on a display, as
# fast as they draw on the dummy driver) from the title or from --scene N, and prints the peak RSS.
# Goal: under 100 MB.
#
#   bench/peak_memory.sh [BUILD_DIR] [FRAMES] [extra game options...]
#   bench/peak_memory.sh build/release 600 --scene 7
#
# Exit status: 0 under the goal, 1 over it, 2 when the game could not be run.
set -euo pipefail

build_dir=${1:-build/release}
frames=${2:-600}
shift $(( $# > 2 ? 2 : $# ))
goal_kb=$((100 * 1024))

exe="$build_dir/brasswick"
if [[ ! -x "$exe" ]]; then
    echo "peak_memory: no game at $exe (build it first)" >&2
    exit 2
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fi

data_dir=$(mktemp -d)
report=$(mktemp)
trap 'rm -rf "$data_dir" "$report"' EXIT

if [[ -x /usr/bin/time ]]; then
    if ! /usr/bin/time -v -o "$report" "$exe" --frames "$frames" --data-dir "$data_dir" "$@" >/dev/null; then
        echo "peak_memory: the game failed" >&2
        exit 2
    fi
    peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
else
    # Without GNU time: the children's peak from getrusage, in kilobytes on Linux.
    peak_kb=$(python3 - "$exe" --frames "$frames" --data-dir "$data_dir" "$@" <<'EOF'
import resource, subprocess, sys
if subprocess.call(sys.argv[1:], stdout=subprocess.DEVNULL) != 0:
    sys.exit(2)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
EOF
    ) || { echo "peak_memory: the game failed" >&2; exit 2; }
fi

echo "peak RSS: $((peak_kb / 1024)) MB ($peak_kb kB) over $frames frames; goal < 100 MB (ratio $(awk -v p="$peak_kb" -v g="$goal_kb" 'BEGIN {printf "%.2f", p / g}'))"
(( peak_kb < goal_kb ))
