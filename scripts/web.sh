#!/usr/bin/env bash
# Builds the game as a web page into build/web/site (WebAssembly, Emscripten from Debian).
#
#   scripts/web.sh                 install what is missing, build
#   scripts/web.sh --serve [PORT]  build, then serve the page on http://127.0.0.1:PORT/ (8000)
#   scripts/web.sh --deps          only install the Debian packages (emscripten, chromium, fonttools)
#
# Emscripten's ports (SDL2, SDL2_ttf, SDL2_mixer, SDL2_image and what they use) are fetched by
# Emscripten itself, and Box2D 2.4.1 from its release, unless BRASSWICK_WEB_PORTS names a folder that
# holds their sources (install-ports.sh and box2d-2.4.1.tar.gz): then nothing is downloaded.
# Everything that gets written, Emscripten's cache included, stays under build/web.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/web

serve=""
port=8000
deps_only=""
while [ $# -gt 0 ]; do
    case $1 in
        --serve) serve=1; if [ $# -gt 1 ] && [[ $2 =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
        --deps) deps_only=1 ;;
        -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

# ---- Debian packages: the desktop build's (the host half of the build), emscripten, fonttools for the
# fonts' subsets, chromium for the tests ----------------------------------------------------------------
bash scripts/deps.sh --web
[ -n "$deps_only" ] && exit 0

jobs=${BRASSWICK_JOBS:-$(nproc)}
ports=${BRASSWICK_WEB_PORTS:-}
if [ -n "$ports" ]; then
    ports=$(cd "$ports" && pwd)
    [ -f "$ports/install-ports.sh" ] || { echo "web.sh: $ports has no install-ports.sh" >&2; exit 1; }
fi
mkdir -p "$out"

# ---- Emscripten with a cache of our own ----------------------------------------------------------
# Debian's configuration freezes the prebuilt cache, where no port can be built.
em=$out/emscripten
mkdir -p "$em"
sed -e "s#^FROZEN_CACHE.*#FROZEN_CACHE = False#" -e "/^CACHE *=/d" /usr/share/emscripten/.emscripten > "$em/config.new"
printf "\nCACHE = '%s'\n" "$em/cache" >> "$em/config.new"
cmp -s "$em/config.new" "$em/config" && rm "$em/config.new" || mv "$em/config.new" "$em/config"
export EM_CONFIG=$em/config
export NODE_PATH=/usr/share/nodejs  # Emscripten's JavaScript tools need Debian's acorn
export EMCC_CORES=$jobs
# Each compile emcc makes (the game's and the ports') through ccache when there is one.
command -v ccache >/dev/null && export EM_COMPILER_WRAPPER=ccache
if [ -n "$ports" ] && [ ! -f "$em/cache/ports.installed" ]; then
    rm -rf "$em/cache"
    sh "$ports/install-ports.sh" "$em/cache" >/dev/null
    touch "$em/cache/ports.installed"
fi
# Debian's prebuilt system libraries (libc, libc++ and the rest, each variant) copied into a new cache:
# otherwise the first link compiles them all again there, which is most of a cold page build.
prebuilt=/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten
libs=$em/cache/sysroot/lib/wasm32-emscripten
if [ -d "$prebuilt" ] && [ ! -f "$em/cache/prebuilt.copied" ]; then
    mkdir -p "$libs"
    find "$prebuilt" -maxdepth 1 -type f -exec cp -p -n -t "$libs" {} +
    touch "$em/cache/prebuilt.copied"
fi

# ---- Box2D's source ----------------------------------------------------------------------------
box2d=$out/box2d-2.4.1
if [ ! -f "$box2d/CMakeLists.txt" ]; then
    if [ -n "$ports" ]; then
        tar -xzf "$ports/box2d-2.4.1.tar.gz" -C "$out"
    else
        curl -fsSL https://github.com/erincatto/box2d/archive/refs/tags/v2.4.1.tar.gz | tar -xz -C "$out"
    fi
fi
# nlohmann-json alone, not the host's whole include folder; its times kept, so nothing rebuilds for it.
mkdir -p "$out/include"
cp -a /usr/include/nlohmann "$out/include/"

# ---- the art and sound, generated on the host ------------------------------------------------------
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DBRASSWICK_TESTS=OFF -DBRASSWICK_BENCH=OFF \
    "${launcher[@]}" >/dev/null
# The music at a lower Vorbis quality than the desktop's: about a third less to download.
music_quality=0.0
if [ "$(cat "$out/host/music-quality" 2>/dev/null)" != "$music_quality" ]; then
    rm -f "$out/host/generated/.stamp"
    echo "$music_quality" > "$out/host/music-quality"
fi
BRASSWICK_MUSIC_QUALITY=$music_quality cmake --build "$out/host" -j "$jobs" --target generated_assets

# ---- the page ----------------------------------------------------------------------------------
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DBRASSWICK_TESTS=OFF -DBRASSWICK_BENCH=OFF \
    -DBRASSWICK_BOX2D_SOURCE="$box2d" -DBRASSWICK_JSON_INCLUDE="$out/include" \
    -DBRASSWICK_GENERATED_DIR="$out/host/generated" >/dev/null
cmake --build "$out/game" -j "$jobs" --target brasswick
rm -rf "$out/site"
cp -r "$out/game/site" "$out/site"

size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
total=0
total_gz=0
for f in "$out"/site/index.*; do
    total=$((total + $(size "$f")))
    total_gz=$((total_gz + $(gz "$f")))
done
echo "web page: build/web/site ($((total / 1024)) KiB, $((total_gz / 1024)) KiB gzip-compressed)"

if [ -n "$serve" ]; then
    echo "serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/site"
fi
