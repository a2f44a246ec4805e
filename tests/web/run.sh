#!/usr/bin/env bash
# run.sh build | run.sh page SITE DESKTOP_EXE WORK_DIR — the web tests, skipped (77) without Emscripten.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v emcc >/dev/null; then
    echo "Emscripten is not installed (scripts/web.sh --deps installs it): skipped"
    exit 77
fi
case $1 in
    build) exec bash "$here/../../scripts/web.sh" ;;
    page) shift; exec python3 "$here/web_test.py" "$@" ;;
esac
echo "run.sh: build or page" >&2
exit 2
