#!/usr/bin/env bash
# libcoffeeshop.so for 64-bit ARM, linked as the Android build links it, loads on a phone with
# 16 KB memory pages: every LOAD segment of the library is aligned to at least 0x4000.
#
# There is no NDK here, so the library is built by Debian's aarch64 cross compiler through this
# CMake project with ANDROID set, as the NDK's toolchain file sets it, and a stand-in target root
# holding what the NDK's sysroot gives: jni.h, the GLES 2.0 headers, and libGLESv2.so and
# liblog.so (empty libraries of the target's machine: only their presence is linked against). Its
# linker starts from 4 KB pages, as the NDK's does; the project's own Android link options decide.
# Usage: check_page_alignment.sh SOURCE_DIR WORK_DIR [JOBS]
set -euo pipefail
src=$1 work=$2 jobs=${3:-2}
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in aarch64-linux-gnu-gcc aarch64-linux-gnu-g++ readelf javac; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash tools/deps.sh)"
done
java_home=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
[ -f "$java_home/include/jni.h" ] || fail "no jni.h under $java_home/include"

rm -rf "$work"
root=$work/sysroot
mkdir -p "$root/usr/include" "$root/usr/lib"
cp "$java_home/include/jni.h" "$java_home/include/linux/jni_md.h" "$root/usr/include/"
for headers in GLES2 KHR; do
  [ -d "/usr/include/$headers" ] || fail "no /usr/include/$headers (libgles-dev)"
  cp -r "/usr/include/$headers" "$root/usr/include/"
done
: >"$work/empty.c"
for lib in GLESv2 log; do
  aarch64-linux-gnu-gcc -shared -fPIC -o "$root/usr/lib/lib$lib.so" "$work/empty.c"
done
cat >"$work/toolchain.cmake" <<TOOLCHAIN
# A stand-in for the NDK's android.toolchain.cmake on Debian's aarch64 cross compiler.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ANDROID TRUE)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH "$root")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The NDK's linker lays libraries out for 4 KB pages unless told otherwise (GNU ld for aarch64 would
# take 64 KB by itself): so only the project's own option can make the segments 16 KB aligned.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-L$root/usr/lib -Wl,-z,max-page-size=4096")
set(PKG_CONFIG_EXECUTABLE "$work/no-pkg-config" CACHE FILEPATH "")
TOOLCHAIN

gradle=$src/android/app/build.gradle
mapfile -t arguments < <(sed -n "s/^ *arguments //p" "$gradle" | grep -o "'-D[^']*'" | tr -d "'")
build=$work/build
if ! env -u JAVA_HOME cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCOFFEESHOP_SCALED_IMAGES=OFF "${arguments[@]}" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  fail "configuring the aarch64 library failed"
fi
cmake --build "$build" -j "$jobs" --target libcoffeeshop >"$work/build.log" 2>&1 || {
  tail -40 "$work/build.log" >&2
  fail "building the aarch64 library failed"
}
lib=$build/libcoffeeshop.so
[ "$(readelf -h "$lib" | sed -n 's/^ *Machine: *//p')" = AArch64 ] || fail "$lib is not an AArch64 library"

readelf -lW "$lib" | tee "$work/segments.txt"
# LOAD lines: type, offset, virtual and physical address, file and memory size, flags, alignment.
mapfile -t aligns < <(awk '$1 == "LOAD" { print $NF }' "$work/segments.txt")
((${#aligns[@]} > 0)) || fail "$lib has no LOAD segment"
for align in "${aligns[@]}"; do
  ((align >= 0x4000)) || fail "a LOAD segment of $lib is aligned to $align, less than 16 KB (0x4000)"
done
echo "libcoffeeshop.so (AArch64): ${#aligns[@]} LOAD segments, each aligned to at least 0x4000"
