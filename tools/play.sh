#!/usr/bin/env bash
# Plays the game: installs what is missing, builds a Release build into build/, and opens the
# window when there is a display and the window mode was built. Otherwise it says so and runs a
# headless demo in which the autoplay bot plays the first levels, printing a line per level.
#   bash tools/play.sh [coffeeshop options...]     e.g. --scale 3, --mute
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh play
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target coffeeshop_runner
exe=$build/coffeeshop

if "$exe" --help | grep -q "window mode: available"; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe" "$@"
  fi
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the headless demo."
else
  echo "This build has no window (SDL2 was not found): running the headless demo."
fi

# The headless demo: the autoplay bot walks from the splash through the title menu and the
# chooser to a new normal run and plays it, printing a line as each level ends, then a summary.
# The options given go to the demo too: the program refuses what it does not know (--bogus), and
# a window's own options (--scale, --fullscreen, --mute) have nothing to change without one.
seconds=${DEMO_SECONDS:-90}
echo "Autoplay: the bot plays the coffee shop for $seconds seconds of game time."
exec "$exe" --headless --autoplay --autoplay-seconds "$seconds" "$@"
