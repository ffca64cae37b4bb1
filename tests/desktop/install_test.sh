#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks what a desktop expects to find there (the
# program, its assets, the launcher, the icons, the AppStream metadata, the manual page), then
# moves the whole prefix elsewhere and runs the installed program headless from there.
#   install_test.sh BUILD_DIR APP_ID GAME_NAME
set -euo pipefail
build=$1 id=$2 name=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/coffeeshop-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }
p=$scratch/usr

[ -x "$p/bin/coffeeshop" ] || fail "no bin/coffeeshop"
[ -f "$p/share/coffeeshop/images/zu_title.png" ] || fail "no assets in share/coffeeshop"
[ -f "$p/share/coffeeshop/fonts/fontmap.txt" ] || fail "no fonts in share/coffeeshop"

desktop=$p/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no $id.desktop"
grep -qx "Name=$name" "$desktop" || fail "the launcher is not named $name"
grep -qx "Exec=coffeeshop" "$desktop" || fail "the launcher does not start coffeeshop"
grep -qx "Icon=$id" "$desktop" || fail "the launcher's icon is not $id"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi

# Each icon is a PNG of its folder's size.
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$p/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  header=$(od -An -tx1 -j12 -N12 "$icon" | tr -d ' \n')
  want=$(printf '49484452%08x%08x' "$size" "$size")
  [ "$header" = "$want" ] || fail "$icon is not a ${size}x${size} PNG ($header)"
done

metainfo=$p/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
grep -q "<name>$name</name>" "$metainfo" || fail "the metainfo does not name $name"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not point at the launcher"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
else
  echo "appstreamcli is not installed: the metainfo is not validated"
fi

man=$p/share/man/man6/coffeeshop.6
[ -f "$man" ] || fail "no manual page"
for term in '\-\-scale N' '\-\-headless' '\-\-autoplay\-seconds N' 'F11' '\- and ='; do
  grep -qF ".B $term" "$man" || fail "the manual page lacks $term"
done

# Moved as a whole, the install still finds its assets from the program's own place.
mv "$p" "$scratch/elsewhere"
exe=$scratch/elsewhere/bin/coffeeshop
"$exe" --help >"$scratch/help.txt"
grep -qx "assets: $scratch/elsewhere/share/coffeeshop" "$scratch/help.txt" ||
  fail "the moved program looks for its assets elsewhere: $(grep '^assets:' "$scratch/help.txt")"
# An installed program uses its installed files only: without its 2x and 4x pictures it draws the
# 1x ones larger rather than take those of the build it came from.
grep -qx "pictures at 2x and 4x: in the assets" "$scratch/help.txt" ||
  fail "the moved program's scaled pictures: $(grep '^pictures' "$scratch/help.txt")"
mv "$scratch/elsewhere/share/coffeeshop/images@2x" "$scratch/images@2x-aside" 2>/dev/null || true
mv "$scratch/elsewhere/share/coffeeshop/images@4x" "$scratch/images@4x-aside" 2>/dev/null || true
"$exe" --help >"$scratch/help-1x.txt"
grep -qx "pictures at 2x and 4x: none (the 1x pictures are drawn larger)" "$scratch/help-1x.txt" ||
  fail "the moved program found scaled pictures outside its install: $(grep '^pictures' "$scratch/help-1x.txt")"
mv "$scratch/images@2x-aside" "$scratch/elsewhere/share/coffeeshop/images@2x" 2>/dev/null || true
mv "$scratch/images@4x-aside" "$scratch/elsewhere/share/coffeeshop/images@4x" 2>/dev/null || true

# --assets naming a folder that is missing, or one without the game's pictures, is refused with
# a message and status 2, headless and windowed alike, before anything is played or saved.
mkdir -p "$scratch/not-assets"
modes=("--headless --autoplay --autoplay-seconds 1")
grep -q "window mode: available" "$scratch/help.txt" && modes+=("--mute")
for assets in "$scratch/no-such-folder" "$scratch/not-assets"; do
  for mode in "${modes[@]}"; do
    status=0
    # shellcheck disable=SC2086
    "$exe" $mode --assets "$assets" --data-dir "$scratch/refused" >"$scratch/refused.txt" 2>&1 ||
      status=$?
    [ "$status" = 2 ] || { cat "$scratch/refused.txt"; fail "--assets $assets ($mode): status $status"; }
    grep -q "coffeeshop: the assets directory '$assets' " "$scratch/refused.txt" ||
      { cat "$scratch/refused.txt"; fail "--assets $assets ($mode): no message naming it"; }
  done
done
[ ! -e "$scratch/refused" ] || fail "a refused run made its data folder"

cd "$scratch"
"$exe" --headless --autoplay --autoplay-seconds 40 --data-dir "$scratch/data" >"$scratch/run.txt" ||
  { cat "$scratch/run.txt"; fail "the installed program did not run headless"; }
grep -q "level 1 passed" "$scratch/run.txt" || { cat "$scratch/run.txt"; fail "no level was played"; }
echo "installed, moved and played: $(tail -1 "$scratch/run.txt")"
