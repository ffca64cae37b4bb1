#!/usr/bin/env bash
# The NDK's configure step, as far as a machine without the NDK can take it: this CMake project
# configured for an Android target whose root holds only what the NDK's sysroot gives (jni.h,
# libGLESv2), with ANDROID set as the NDK's toolchain file sets it, no pkg-config and no JDK, and
# the arguments and target that android/app/build.gradle passes. The target must link
# libcoffeeshop.so and nothing else (the runner's program is called coffeeshop too).
# Usage: check_ndk_configure.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1
work=$2
rm -rf "$work"
root=$work/sysroot
mkdir -p "$root/usr/include" "$root/usr/lib"
# Only their presence is looked at when configuring.
: >"$root/usr/include/jni.h"
: >"$root/usr/lib/libGLESv2.so"
cat >"$work/toolchain.cmake" <<TOOLCHAIN
# A stand-in for the NDK's android.toolchain.cmake: a target root of its own, searched alone.
set(CMAKE_SYSTEM_NAME Linux)
set(ANDROID TRUE)
set(CMAKE_FIND_ROOT_PATH "$root")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE "$work/no-pkg-config" CACHE FILEPATH "")
TOOLCHAIN

gradle=$src/android/app/build.gradle
mapfile -t arguments < <(sed -n "s/^ *arguments //p" "$gradle" | grep -o "'-D[^']*'" | tr -d "'")
target=$(sed -n "s/^ *targets '\([^']*\)'.*/\1/p" "$gradle")
[ -n "$target" ] || { echo "FAIL: no native target in $gradle" >&2; exit 1; }

if ! env -u JAVA_HOME cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release "${arguments[@]}" \
  >"$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  echo "FAIL: the Android configure step failed (gradle arguments: ${arguments[*]})" >&2
  exit 1
fi
found=$(sed -n 's/^COFFEESHOP_GLESV2_LIBRARY:FILEPATH=//p' "$work/build/CMakeCache.txt")
[ "$found" = "$root/usr/lib/libGLESv2.so" ] || {
  echo "FAIL: GLES 2.0 came from '$found', not from the target's root" >&2
  exit 1
}
# What a ninja target builds: its rule and its explicit inputs (`phony libcoffeeshop.so` for a
# target's alias, the linker's rule and objects for a file of that name).
query() {
  ninja -C "$work/build" -t query "$1" | awk '
    /^  input: / { rule = $2; on = 1; next }
    /^  outputs:/ { on = 0 }
    on && $1 != "|" && $1 != "||" { files = files " " $1 }
    END { print rule files }'
}
made=$(query "$target")
[ "$made" = "phony libcoffeeshop.so" ] && [[ $(query libcoffeeshop.so) == CXX_SHARED_LIBRARY_LINKER* ]] || {
  echo "FAIL: target '$target' of $gradle is '$made', not libcoffeeshop.so alone" >&2
  exit 1
}
echo "the Android configure step makes target '$target': libcoffeeshop.so"
