#!/usr/bin/env bash
# Plays the game: installs what is missing, builds a Release build into build/, and opens the
# window when there is a display and the window mode was built. Otherwise it says so and runs a
# short headless demo through the splash and the title menu, printing a summary of what it saw.
#   bash tools/play.sh [coffeeshop options...]     e.g. --scale 3, --mute
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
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

"$exe" --headless --script - <<'SCRIPT'
# The headless demo: the splash screen, then the title menu with its buttons.
frames 1
expect-scene SplashScreen
summary
advance 1.5     # the splash hands over after one second
expect-scene MainMenu
advance 4.5     # the buttons come in four seconds after the title
expect-scene MainMenu
summary
SCRIPT
