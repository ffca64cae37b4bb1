#!/usr/bin/env bash
# The APK's pictures are those of the desktop build: runs the picture step's command as
# android/app/build.gradle writes it (drawScaledImages) and compares what it draws, the atlas
# pages of every scale included, with the build's own scaled pictures, byte for byte.
#   check_apk_pictures.sh SOURCE_DIR SCALED_DIR WORK_DIR
set -euo pipefail
src=$1 scaled=$2 work=$3
gradle=$src/android/app/build.gradle
line=$(grep -o "hiresScript.path, [^]]*" "$gradle") ||
  { echo "check_apk_pictures: no hires.py command in $gradle"; exit 1; }
read -r -a args <<<"$(sed -e "s|hiresScript.path|$src/tools/assets/hires.py|" \
  -e "s|scaledImages.path|$work/scaled-images|" -e "s/[',]//g" <<<"$line")"
rm -rf "$work"
mkdir -p "$work"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "${args[@]}" >"$work/step.log" 2>&1 || { cat "$work/step.log"; exit 1; }
status=0
for dir in "$work"/scaled-images/images@*x; do
  name=$(basename "$dir")
  if ! diff -r "$dir" "$scaled/$name"; then
    echo "check_apk_pictures: the APK's $name differs from the build's"
    status=1
  fi
done
for want in images@1x/atlas/atlas.txt images@2x/atlas/atlas.txt images@4x/atlas/atlas.txt; do
  [ -f "$work/scaled-images/$want" ] || { echo "check_apk_pictures: the APK lacks $want"; status=1; }
done
[ $status = 0 ] && echo "check_apk_pictures: the APK's pictures and atlas pages are the build's ($(ls "$work"/scaled-images | tr '\n' ' '))"
exit $status
