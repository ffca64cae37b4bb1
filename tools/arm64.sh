#!/usr/bin/env bash
# The same game on a phone's processor: builds the runner for 64-bit ARM with Debian's cross
# compiler, plays the runner's scripts and bot runs with it under qemu-user and with the x86-64
# runner, and compares every snapshot byte for byte. The game's float arithmetic is specified to
# the last bit, so both builds compile with floating-point contraction off (the top CMake file
# sets -ffp-contract=off); with it on, the ARM build fuses multiply-adds and the runs drift apart.
#
#   bash tools/arm64.sh [--quick]
#
# --quick (what CI runs) plays the runner scripts only; the full run adds autoplay runs of both
# games with three seeds. Builds go to build-arm64/ (x86-64/ and aarch64/, Release, no window,
# no tests). Exit status 0 when every run matches, 1 when one differs, 2 when a build fails.
#   JOBS=N sets the build's parallel jobs, KEEP=1 keeps the runs for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source tools/lib/runner-runs.sh

quick=
case "${1:-}" in
--quick) quick=1 ;;
"") ;;
-h | --help) sed -n '2,13p' "$0"; exit 0 ;;
*) echo "arm64: unknown option $1" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || { echo "arm64: $tool is missing (bash tools/deps.sh)" >&2; exit 2; }
done

out=build-arm64
mkdir -p "$out"
build() {  # BUILD_DIR [CMAKE_ARG]...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOFFEESHOP_SDL=OFF \
    -DCOFFEESHOP_TESTS=OFF "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" -j "$jobs" --target coffeeshop_runner >>"$dir.log" 2>&1
}
echo "arm64: building the runner for x86-64 and for aarch64"
build "$out/x86-64" & native=$!
build "$out/aarch64" -DCMAKE_TOOLCHAIN_FILE="$root/tools/cmake/aarch64-linux-gnu.cmake" & cross=$!
status=0
wait $native || { echo "arm64: the x86-64 build failed; see $out/x86-64.log" >&2; status=2; }
wait $cross || { echo "arm64: the aarch64 build failed; see $out/aarch64.log" >&2; status=2; }
((status == 0)) || exit 2
readelf -h "$out/aarch64/coffeeshop" 2>/dev/null | grep -q AArch64 || {
  echo "arm64: $out/aarch64/coffeeshop is not an aarch64 program" >&2
  exit 2
}

runs=$(mktemp -d "${TMPDIR:-/tmp}/arm64-runs-XXXXXX")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$runs"' EXIT
seconds=120
seeds="1 7 42"
[ -z "$quick" ] || seconds=0
started=$SECONDS
record_runs "$root" "$runs/x86-64" "$seconds" "$seeds" "" "$root/$out/x86-64/coffeeshop" &
record_runs "$root" "$runs/aarch64" "$seconds" "$seeds" "" \
  qemu-aarch64 -L /usr/aarch64-linux-gnu "$root/$out/aarch64/coffeeshop" &
wait

count=$(find "$runs/x86-64" -mindepth 1 -maxdepth 1 -type d | wc -l)
files=$(find "$runs/x86-64" -type f | wc -l)
if ! grep -q '^exit 0$' "$runs"/x86-64/*/stdout; then
  echo "arm64: no run of the x86-64 runner finished well" >&2
  exit 2
fi
if diff -r -q "$runs/x86-64" "$runs/aarch64"; then
  echo "arm64: $count runs, $files files byte-identical on x86-64 and aarch64 ($((SECONDS - started)) s of play)"
else
  echo "arm64: the aarch64 runs differ from the x86-64 ones (KEEP=1 keeps them)" >&2
  exit 1
fi
