#!/usr/bin/env bash
# The same game on a phone's processor: builds the runner for 64-bit ARM with Debian's cross
# compiler, plays the runner's scripts and bot runs with it under qemu-user and with the x86-64
# runner, and compares every snapshot byte for byte. The game's float arithmetic is specified to
# the last bit, so both builds compile with floating-point contraction off (the top CMake file
# sets -ffp-contract=off); with it on, the ARM build fuses multiply-adds and the runs drift apart.
#
#   bash tools/arm64.sh [--quick] [--against RUNNER] [--build-dir DIR]
#
# The runs: every runner script under tests/, and bot runs of the three games (shop, hard,
# minigame) with a snapshot every 10 seconds of play: 300 s with five seeds, or with --quick (what
# the test suite runs) 120 s with two seeds, which still shows a build with contraction on.
# --against RUNNER compares with that x86-64 runner (the test suite gives its own, built with the
# sanitizers: the game's arithmetic does not depend on them or on the optimisation level) instead
# of building a Release one. Builds go to DIR (default build-arm64/: x86-64/ and aarch64/,
# Release, warnings as errors, no window, no tests). Exit status 0 when every run matches, 1 when
# one differs, 2 when a build or a run fails.
#   JOBS=N sets the build's parallel jobs, KEEP=1 keeps the runs for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source tools/lib/runner-runs.sh

quick=
reference=
out=build-arm64
while (($#)); do
  case "$1" in
  --quick) quick=1; shift ;;
  --against) reference=${2:?arm64: --against needs a runner}; shift 2 ;;
  --build-dir) out=${2:?arm64: --build-dir needs a folder}; shift 2 ;;
  -h | --help) sed -n '2,18p' "$0"; exit 0 ;;
  *) echo "arm64: unknown option $1" >&2; exit 2 ;;
  esac
done
jobs=${JOBS:-$(nproc)}
sysroot=/usr/aarch64-linux-gnu
for tool in aarch64-linux-gnu-g++ qemu-aarch64 readelf; do
  command -v "$tool" >/dev/null || { echo "arm64: $tool is missing (bash tools/deps.sh)" >&2; exit 2; }
done
[ -e "$sysroot/lib/ld-linux-aarch64.so.1" ] || {
  echo "arm64: no aarch64 C library under $sysroot (bash tools/deps.sh)" >&2
  exit 2
}
machine() { readelf -h "$1" 2>/dev/null | sed -n 's/^ *Machine: *//p'; }
if [ -n "$reference" ]; then
  reference=$(realpath -e "$reference" 2>/dev/null) || {
    echo "arm64: no runner at the path given to --against" >&2
    exit 2
  }
  [ "$(machine "$reference")" = "Advanced Micro Devices X86-64" ] || {
    echo "arm64: $reference is not an x86-64 program" >&2
    exit 2
  }
fi

mkdir -p "$out"
out=$(realpath "$out")
build() {  # BUILD_DIR [CMAKE_ARG]...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOFFEESHOP_SDL=OFF \
    -DCOFFEESHOP_TESTS=OFF -DCOFFEESHOP_WERROR=ON "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" -j "$jobs" --target coffeeshop_runner >>"$dir.log" 2>&1
}
started=$SECONDS
status=0
if [ -z "$reference" ]; then
  echo "arm64: building the runner for x86-64 and for aarch64 in $out"
  build "$out/x86-64" & native=$!
  reference=$out/x86-64/coffeeshop
else
  echo "arm64: building the runner for aarch64 in $out"
  native=
fi
build "$out/aarch64" -DCMAKE_TOOLCHAIN_FILE="$root/tools/cmake/aarch64-linux-gnu.cmake" & cross=$!
if [ -n "$native" ]; then
  wait "$native" || { echo "arm64: the x86-64 build failed; see $out/x86-64.log" >&2; status=2; }
fi
wait $cross || { echo "arm64: the aarch64 build failed; see $out/aarch64.log" >&2; status=2; }
((status == 0)) || exit 2
arm=$out/aarch64/coffeeshop
[ "$(machine "$arm")" = AArch64 ] || { echo "arm64: $arm is not an aarch64 program" >&2; exit 2; }
emulated=(qemu-aarch64 -L "$sysroot" "$arm")
"${emulated[@]}" --version >/dev/null 2>&1 || {
  echo "arm64: the aarch64 runner does not start under qemu-aarch64:" >&2
  "${emulated[@]}" --version >&2 || true
  exit 2
}
built=$((SECONDS - started))

runs=$(mktemp -d "${TMPDIR:-/tmp}/arm64-runs-XXXXXX")
if [ -n "${KEEP:-}" ]; then echo "arm64: the runs stay in $runs"; else trap 'rm -rf "$runs"' EXIT; fi
seconds=300
seeds="1 2 3 7 42"
[ -z "$quick" ] || { seconds=120; seeds="1 3"; }
started=$SECONDS
record_runs "$root" "$runs/x86-64" "$seconds" "$seeds" "" "$reference" &
record_runs "$root" "$runs/aarch64" "$seconds" "$seeds" "" "${emulated[@]}" &
wait

count=$(find "$runs/x86-64" -mindepth 1 -maxdepth 1 -type d | wc -l)
files=$(find "$runs/x86-64" -type f | wc -l)
failed=$(grep -L -x 'exit 0' "$runs"/x86-64/*/stdout || true)
if [ -n "$failed" ]; then
  echo "arm64: these runs of the x86-64 runner did not end well (KEEP=1 keeps them):" >&2
  echo "$failed" | sed "s|^$runs/x86-64/||; s|/stdout$||" >&2
  exit 2
fi
if diff -r -q "$runs/x86-64" "$runs/aarch64"; then
  echo "arm64: $count runs, $files files byte-identical on x86-64 and aarch64" \
    "(build ${built} s, play $((SECONDS - started)) s)"
else
  echo "arm64: the aarch64 runs differ from the x86-64 ones (KEEP=1 keeps them)" >&2
  exit 1
fi
