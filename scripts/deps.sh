#!/usr/bin/env bash
# Installs the Debian packages that are missing; quiet when all are present.
#   scripts/deps.sh          what building and playing the game needs (scripts/play.sh)
#   scripts/deps.sh --web    that and what the web page needs (scripts/web.sh)
#   scripts/deps.sh --test   all of that and the test tools (scripts/test.sh)
set -euo pipefail
game=(cmake g++ make pkg-config gettext libboost-locale-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
      libbox2d-dev nlohmann-json3-dev fonts-nanum libx11-dev
      libpng-dev libvorbis-dev libebur128-dev  # the asset generator: PNG, Ogg Vorbis, loudness
      libgl1-mesa-dri)  # the accelerated renderer's GL driver
tests=(libgtest-dev libgmock-dev libbenchmark-dev
       mono-mcs mono-runtime libmono-corlib4.5-cil  # the save format checked against Mono's own
       clang libclang-rt-14-dev                     # the fuzz targets
       ccache                                       # the compiler cache of scripts/test.sh
       xvfb xdotool x11-utils openbox)              # the window tests: an X server, its pointer, a window manager
web=(emscripten fonttools  # the page's compiler, its fonts' subsets
     chromium)             # the page's tests
pkgs=("${game[@]}")
[ "${1:-}" = "--web" ] && pkgs+=("${web[@]}")
[ "${1:-}" = "--test" ] && pkgs+=("${tests[@]}" "${web[@]}")
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
