#!/usr/bin/env bash
# The browser build: installs what it needs (Debian's Emscripten), builds the game to WebAssembly
# and writes a static site into build-web/site/ (index.html with status.js, coffeeshop.js,
# coffeeshop.wasm, coffeeshop.data with the packed assets, the pictures at 1x and 2x in one pack
# each, the manifest with its icons, the service worker sw.js, and .gz/.br twins; docs/web.md).
#   bash tools/web.sh                 build the site
#   bash tools/web.sh --serve [PORT]  build it, then serve it on 127.0.0.1 (default port 8480)
#   bash tools/web.sh --test          build it, then play it in headless Chromium (tests/web/)
#   BUILD_DIR=... (default build-web), JOBS=... (default: every core), SCALED_IMAGES_FROM=...
#   (another build's scaled-images/ folder of this tree: its 2x pictures are not drawn again)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=build
port=8480
case "${1:-}" in
"") ;;
--serve) mode=serve; port=${2:-8480} ;;
--test) mode=test ;;
-h | --help) sed -n '2,10p' "$0"; exit 0 ;;
*) echo "web.sh: unknown option '$1' (expected --serve [PORT] or --test)" >&2; exit 2 ;;
esac
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((port < 1 || port > 65535)); then
  echo "web.sh: the port must be a number from 1 to 65535, got '$port'" >&2
  exit 2
fi

if [ "$mode" = test ]; then bash tools/deps.sh web-test; else bash tools/deps.sh web; fi

build=${BUILD_DIR:-build-web}
# Debian's Emscripten needs its node modules found at -O2 and above.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# SCALED_IMAGES_FROM: a build folder's scaled-images/ drawn from this tree, used instead of
# drawing the 2x pictures again (the test build's, when CTest runs the browser test).
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSTB_INCLUDE_DIR=/usr/include/stb -DCOFFEESHOP_SCALED_FROM="${SCALED_IMAGES_FROM:-}" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target coffeeshop_site
site=$build/site
echo "The site is in $site/:"
ls -l "$site" | awk 'NR > 1 { printf "  %-20s %9d bytes\n", $9, $5 }'

case "$mode" in
serve)
  echo "Serving $site on http://127.0.0.1:$port/ (Ctrl-C stops it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
  ;;
test)
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  node tests/web/browser_test.mjs "$site"
  ;;
esac
