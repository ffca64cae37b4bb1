#!/usr/bin/env bash
# Fuzzes the settings file parser with libFuzzer (Debian's clang 14).
#   bash tools/fuzz.sh [SECONDS]     default 60; CI runs a short bounded run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=${FUZZ_BUILD_DIR:-build-fuzz}
mkdir -p "$out/corpus"
cp -n tests/fuzz/corpus/* "$out/corpus/" 2>/dev/null || true
clang++-14 -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined \
  tests/fuzz/settings_parser_fuzz.cpp engine/SettingsStore.cpp -o "$out/settings_parser_fuzz"
"$out/settings_parser_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  "$out/corpus"
