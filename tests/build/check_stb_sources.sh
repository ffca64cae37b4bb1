#!/usr/bin/env bash
# Where the build takes stb's headers from, with the system's copy hidden from CMake
# (CMAKE_IGNORE_PATH) as on a machine without libstb-dev: COFFEESHOP_STB_DIR naming a copy is
# used and compiles; one naming a folder without the headers stops the configure with the header
# it lacks; without the option the pinned stb is fetched (here FetchContent is pointed at a local
# copy, as there is no network, and with neither the configure stops saying what is missing); with
# nothing hidden the system's headers are taken.
# Usage: check_stb_sources.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
system=/usr/include/stb
commit=8b5f1f37b5b75829fc72d38e7b5d4bcbf8a26d55
rm -rf "$work"
mkdir -p "$work/copy" "$work/empty"
[ -f "$system/stb_image.h" ] || { echo "FAIL: no $system (libstb-dev) to copy from" >&2; exit 1; }
cp "$system/stb_image.h" "$system/stb_image_write.h" "$system/stb_truetype.h" "$work/copy/"
hide=(-DCMAKE_IGNORE_PATH="$system" -DFETCHCONTENT_FULLY_DISCONNECTED=ON)
failed=0

# check NAME ok|fail TEXT [CMAKE_ARG...]: the configure succeeds or fails and prints TEXT; one that
# succeeds compiles stb from the folder TEXT names, and the compiler sees no other stb folder.
check() {
  local name=$1 expect=$2 text=$3 dir=$work/$1 got
  shift 3
  if cmake -S "$src" -B "$dir" -G Ninja -DCOFFEESHOP_SDL=OFF -DCOFFEESHOP_TESTS=OFF \
    -DCOFFEESHOP_SCALED_IMAGES=OFF "$@" >"$dir.log" 2>&1; then got=ok; else got=fail; fi
  # CMake wraps its error messages: the text is looked for with the lines joined.
  if [ "$got" != "$expect" ] || ! tr -s ' \n' '  ' <"$dir.log" | grep -qF -- "$text"; then
    echo "FAIL: $name: the configure should $expect and print '$text'; it did $got:" >&2
    grep -i stb "$dir.log" >&2 || tail -20 "$dir.log" >&2
    failed=1
    return
  fi
  if [ "$got" = ok ]; then
    local folder used
    folder=$(sed 's/^stb: the headers in \([^ ]*\) .*/\1/' <<<"$text")
    ninja -C "$dir" engine/CMakeFiles/engine_core.dir/stb/StbImplementation.c.o >>"$dir.log" 2>&1 || {
      echo "FAIL: $name: stb does not compile from $folder" >&2
      failed=1
      return
    }
    used=$(grep -o -- '-isystem [^ ]*stb[^ "]*' "$dir/compile_commands.json" | sort -u | tr '\n' ' ')
    if [ "$used" != "-isystem $folder " ]; then
      echo "FAIL: $name: the compiler is given '${used:-no stb folder}', not $folder" >&2
      failed=1
      return
    fi
  fi
  echo "ok: $name"
}

check copy ok "stb: the headers in $work/copy (from COFFEESHOP_STB_DIR)" \
  "${hide[@]}" -DCOFFEESHOP_STB_DIR="$work/copy"
check copy-without-headers fail "stb: no stb_image.h in $work/empty (from COFFEESHOP_STB_DIR)" \
  "${hide[@]}" -DCOFFEESHOP_STB_DIR="$work/empty"
check fetched ok "stb: the headers in $work/copy (from stb $commit)" \
  "${hide[@]}" -DFETCHCONTENT_SOURCE_DIR_COFFEESHOP_STB="$work/copy"
check nothing-to-fetch fail "stb: no stb_image.h in $work/nothing-to-fetch/_deps/coffeeshop_stb-src (from stb $commit): the fetch did not bring it" \
  "${hide[@]}"
check system ok "stb: the headers in $system (from the system)"
exit $failed
