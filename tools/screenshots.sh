#!/usr/bin/env bash
# Makes the pictures in docs/screenshots/ again: the game's own window (scale 2, 960 x 640, which
# takes the 2x pictures) on SDL's offscreen video driver, drawn by the GLES renderer on Mesa's
# software rasteriser, each shot at the end of a script; the shop and the play field also at scale
# 4 with the 4x pictures (NAME-4x.png, 1920 x 1280). With Xvfb installed, also the window as a
# desktop shows it.
#   bash tools/screenshots.sh            (BUILD_DIR=... to use another Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target coffeeshop_runner
exe=$PWD/$build/coffeeshop
out=$PWD/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# shot NAME [coffeeshop options...] < script      (SCALE=N before it: the window's scale, 2 if not)
shot() {
  local name=$1
  shift
  cat >"$work/$name.txt"
  rm -rf "$work/data-$name"
  (cd "$work" && "$exe" --scale "${SCALE:-2}" --mute --seed 3 --data-dir "data-$name" "$@" \
    --script "$name.txt" --screenshot "$out/$name.png")
  echo "docs/screenshots/$name.png"
}

shop_level='advance 5.5
start-normal
advance 7
tap-image cups_stack.png
advance 0.3
tap 330 148.5
advance 1.2'

shot splash <<<'advance 0.6'
shot menu <<<'advance 5.5
expect-scene MainMenu'
shot shop <<<"$shop_level
expect-scene GameplayScene"
shot shop-pause <<<"$shop_level
tap-image button_pause.png
advance 0.5"
# A level left to run out ends the run; its score goes into the table.
shot highscores <<<'setting highScore1Save int 420
setting highScore2Save int 260
advance 5.5
start-normal
advance 190
advance 8'
# The catch bot walks the menus from the start and plays.
shot minigame --autoplay-game minigame <<<'advance 24
expect-scene EGGameplayScene'
SCALE=4 shot shop-4x --content-scale 4 <<<"$shop_level
expect-scene GameplayScene"
SCALE=4 shot minigame-4x --content-scale 4 --autoplay-game minigame <<<'advance 24
expect-scene EGGameplayScene'
shot minigame-pause --autoplay-game minigame <<<'advance 24
tap-image button_pause_egg.png
advance 0.5'
shot eghighscores <<<'setting egHighScore1Save int 35
setting egHighScore2Save int 12
advance 5.5
tap-image zu_menu_minigame.png
advance 1
tap-text "High Scores"
advance 1.5'

# The window on a desktop: Xvfb's screen grabbed with FFmpeg.
if command -v Xvfb >/dev/null && command -v ffmpeg >/dev/null; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  (cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=x11 "$exe" --scale 2 --mute \
    --data-dir data-xvfb >/dev/null 2>&1 &
    echo $! >"$work/window.pid")
  sleep 7
  ffmpeg -loglevel error -y -f x11grab -video_size 1280x800 -i "$display" -frames:v 1 \
    "$out/play-xvfb.png" && echo "docs/screenshots/play-xvfb.png"
  kill "$(cat "$work/window.pid")" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
fi
