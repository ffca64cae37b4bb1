#!/usr/bin/env bash
# Installs what building needs on a Debian 12 machine, if it is missing.
#   bash tools/deps.sh           what building and testing needs (tools/test.sh, CI)
#   bash tools/deps.sh play      only what building the game to play needs (tools/play.sh)
#   bash tools/deps.sh web       only what building the browser site needs (tools/web.sh)
#   bash tools/deps.sh web-test  that, and what playing it in headless Chromium needs
set -euo pipefail
set=${1:-all}
case "$set" in
all | play | web | web-test) ;;
*) echo "deps.sh: unknown set '$set' (expected play, web or web-test)" >&2; exit 2 ;;
esac
# The browser build: Debian's Emscripten with the same stb headers and CMake with Ninja; the
# picture generator for its 2x pictures; zopfli's zopflipng (or optipng), which packs them
# smaller, webp's cwebp for the packs of lossless WebP, and zopfli and brotli for the compressed
# twins of the site's files.
web=(cmake ninja-build emscripten libstb-dev python3 python3-pil python3-numpy zopfli optipng webp brotli)
case "$set" in
web) packages=("${web[@]}") ;;
web-test) packages=("${web[@]}" chromium) ;;
*)
  packages=(
    g++ cmake ninja-build pkg-config make
    libsdl2-dev libsdl2-mixer-dev
    libstb-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libavformat-dev libavcodec-dev libavutil-dev libswresample-dev
    # the picture generator, which draws the 2x and 4x pictures at build time
    python3 python3-pil python3-numpy
  )
  ;;
esac
if [ "$set" = all ]; then
  # The tests, the benchmarks, the shipped library's Java tests and the fuzz target.
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless
    clang-14 libclang-rt-14-dev clang-format-14
    # checks of the desktop install and window: AppStream and launcher validators, the manual
    # page's renderer, an X server with a tool to list its windows for the screen-size and title
    # tests, and one to press keys in them
    appstream desktop-file-utils groff-base xvfb x11-utils xdotool
    # the browser build and its test in headless Chromium (tools/web.sh); zopflipng (or optipng)
    # packs the page's pictures smaller, cwebp packs them as lossless WebP, zopfli and brotli
    # compress the site's files
    emscripten chromium zopfli optipng webp brotli
    # the runner for 64-bit ARM and its runs under emulation (tools/arm64.sh)
    g++-aarch64-linux-gnu qemu-user
    # the hosted CI workflows' linter; JUnit for the tests of the Android host's Java classes;
    # Groovy, which runs the Gradle build's Python search outside Gradle
    yamllint junit4 groovy
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Emscripten's tools run on Node.js, and the browser test drives Chromium from it; a Node.js from
# elsewhere (a newer release) serves as well as Debian's.
if [ "$set" != play ]; then
  command -v node >/dev/null || missing+=(nodejs)
  [ "$set" = web ] || command -v npm >/dev/null || missing+=(npm)
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
