#!/usr/bin/env bash
# Fuzzes the settings file parser and the font reader with libFuzzer (Debian's clang 14).
#   bash tools/fuzz.sh [SECONDS] [settings|font]   default 60 seconds for each target; CI runs a
#                                                 short bounded run of each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
only=${2:-}
out=${FUZZ_BUILD_DIR:-build-fuzz}
flags=(-std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined)

fuzz() {  # name, max input length, seed files; the sources come after --
    local name=$1 max_len=$2
    shift 2
    local seeds=()
    while [ "$1" != -- ]; do seeds+=("$1"); shift; done
    shift
    mkdir -p "$out/$name-corpus"
    cp -n "${seeds[@]}" "$out/$name-corpus/" 2>/dev/null || true
    "$@" -o "$out/$name"
    "$out/$name" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
      "$out/$name-corpus"
}

mkdir -p "$out"
if [ -z "$only" ] || [ "$only" = settings ]; then
  fuzz settings_parser_fuzz 4096 tests/fuzz/corpus/* -- \
    clang++-14 "${flags[@]}" tests/fuzz/settings_parser_fuzz.cpp engine/SettingsStore.cpp engine/Log.cpp
fi
if [ -z "$only" ] || [ "$only" = font ]; then
  # stb_truetype is built here with the sanitizers, unlike in the game's own build, so that a
  # read outside the font is caught.
  stb=$(pkg-config --cflags stb 2>/dev/null || echo -I/usr/include/stb)
  clang-14 -O1 -g $stb -fsanitize=fuzzer-no-link,address,undefined -c \
    engine/stb/StbImplementation.c -o "$out/stb.o"
  fuzz font_reader_fuzz 200000 assets/fonts/LeckerliOne-Regular.ttf -- \
    clang++-14 "${flags[@]}" $stb tests/fuzz/font_reader_fuzz.cpp platform/text/Font.cpp \
    platform/text/FontCheck.cpp engine/Utf8.cpp "$out/stb.o"
fi
