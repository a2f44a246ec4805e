#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quiet when all are present.
set -euo pipefail
pkgs=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
      libbox2d-dev nlohmann-json3-dev fonts-nanum libgtest-dev libgmock-dev libbenchmark-dev
      mono-mcs mono-runtime libmono-corlib4.5-cil clang libclang-rt-14-dev
      xvfb xdotool libgl1-mesa-dri  # the window tests: an X server, its pointer, a GL renderer
      emscripten chromium fonttools)  # the web page (scripts/web.sh), its browser tests, its fonts' subsets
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
