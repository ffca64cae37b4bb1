#!/usr/bin/env bash
# The shipped library stands alone on a phone: the shared libraries it needs (readelf -d) are GL ES,
# the C and C++ runtimes, the NDK's log library, and in a sanitizer build the sanitizers' runtimes;
# no SDL, FFmpeg, FreeType, stb, X11, desktop GL or Java VM.
# Usage: check_library_needs.sh <libcoffeeshop.so>
set -euo pipefail
lib=$1
mapfile -t needed < <(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
((${#needed[@]} > 0)) || { echo "FAIL: readelf found no NEEDED entries in $lib" >&2; exit 1; }
bad=0
for name in "${needed[@]}"; do
  case $name in
  libGLESv2.so* | libc.so* | libm.so* | libdl.so* | libpthread.so* | libstdc++.so* | libc++_shared.so | \
    libgcc_s.so* | ld-linux*.so* | liblog.so | libasan.so* | libubsan.so*) ;;
  *) echo "FAIL: $lib needs $name, which a phone does not have" >&2; bad=1 ;;
  esac
done
((bad == 0)) || exit 1
echo "libcoffeeshop.so needs only: ${needed[*]}"
