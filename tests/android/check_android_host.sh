#!/usr/bin/env bash
# Checks the Android host's Java sources as far as this machine can (no Android SDK here):
#   1. they compile with the JDK, lint warnings as errors, against the compile-only stand-ins of
#      the Android classes they use (tests/android/standins);
#   2. every method the library calls or binds is declared with its exact JNI signature: the
#      bridge's methods on CoffeeShopActivity, the platform's on GamePlatform (public static),
#      the renderer's natives on GameRenderer (static native);
#   3. `javac -h` on GameRenderer names exactly the native symbols libcoffeeshop.so exports;
#   4. a host that takes Back through OnBackInvokedDispatcher opts in to it in the manifest (without
#      it Android 13 and later never call the callback, and Back closes the app).
# Usage: check_android_host.sh <source dir> <libcoffeeshop.so> <java_names_dump> <work dir>
set -euo pipefail
src=$1 lib=$2 dump=$3 work=$4
rm -rf "$work"
mkdir -p "$work/classes" "$work/headers" "$work/native"
fail() { echo "FAIL: $*" >&2; exit 1; }

mapfile -t standins < <(find "$src/tests/android/standins" -name '*.java' | sort)
mapfile -t host < <(find "$src/android/app/src/main/java" -name '*.java' | sort)
((${#host[@]} >= 4)) || fail "the host's Java sources are missing"
javac -Xlint:all -Werror -encoding UTF-8 --release 11 -d "$work/classes" "${standins[@]}" "${host[@]}" \
  || fail "the host's Java sources do not compile"

# 2. The contract, method by method, read from the compiled classes.
checked=0
declare -A listings
while read -r cls method signature kind; do
  if [ -z "${listings[$cls]:-}" ]; then
    listings[$cls]=$(javap -p -s -cp "$work/classes" "${cls//\//.}" 2>/dev/null) || fail "no class $cls"
  fi
  listing=${listings[$cls]}
  declaration=$(awk -v m="$method" -v sig="$signature" '
    /^  [^ ]/ { decl = $0 }
    $1 == "descriptor:" && $2 == sig && decl ~ ("[ .]" m "\\(") { print decl; found = 1 }
    END { exit !found }' <<<"$listing") || fail "$cls has no $method $signature"
  case $kind in
    public-static) [[ $declaration == *"public static"* ]] || fail "$cls.$method is not public static: $declaration" ;;
    static-native) [[ $declaration == *static* && $declaration == *native* ]] || fail "$cls.$method is not static native: $declaration" ;;
  esac
  checked=$((checked + 1))
done < <("$dump")
((checked > 0)) || fail "no names to check"

# 3. The natives javac derives from the renderer class against the library's exports.
javac -h "$work/headers" -d "$work/native" -cp "$work/classes" \
  "$src/android/app/src/main/java/com/lumostudio/coffeeshop/GameRenderer.java" \
  || fail "javac -h failed on GameRenderer"
header="$work/headers/com_lumostudio_coffeeshop_GameRenderer.h"
[ -f "$header" ] || fail "javac -h wrote no header for GameRenderer"
grep -o 'Java_[A-Za-z0-9_]*' "$header" | sort -u >"$work/declared.txt"
nm -D --defined-only "$lib" | awk '{ print $NF }' | grep '^Java_' | sort -u >"$work/exported.txt"
[ -s "$work/declared.txt" ] || fail "GameRenderer declares no natives"
if ! diff -u "$work/declared.txt" "$work/exported.txt"; then
  fail "GameRenderer's natives (-) and libcoffeeshop.so's Java_ exports (+) differ"
fi
# 4. The manifest's opt-in for the dispatcher's Back.
manifest="$src/android/app/src/main/AndroidManifest.xml"
if grep -q 'OnBackInvokedDispatcher' "${host[@]}"; then
  grep -q 'android:enableOnBackInvokedCallback="true"' "$manifest" \
    || fail "the host registers an OnBackInvokedCallback but the manifest does not enable it"
fi
echo "android host: compiles against the stand-ins; $checked contract methods declared;" \
  "$(wc -l <"$work/declared.txt") natives match the library's exports"
