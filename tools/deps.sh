#!/usr/bin/env bash
# Installs what building and testing needs on a Debian 12 machine, if it is missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  libstb-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev
  openjdk-17-jdk-headless
  clang-14 libclang-rt-14-dev
  # checks of the desktop install and window: AppStream and launcher validators, the manual
  # page's renderer, an X server with a tool to list its windows for the screen-size and title tests
  appstream desktop-file-utils groff-base xvfb x11-utils
  # the browser build and its test in headless Chromium (tools/web.sh)
  emscripten chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser test drives Chromium from Node.js; a Node.js from elsewhere serves as well.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
