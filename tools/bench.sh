#!/usr/bin/env bash
# The performance figures: builds a Release build into build-bench/ and runs every measure,
# printing all five (see docs/performance.md).
#   bash tools/bench.sh            the full run (about two minutes)
#   bash tools/bench.sh --quick    a tiny amount of each, to see that every measure still runs
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOFFEESHOP_TESTS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target coffeeshop_bench coffeeshop_runner >/dev/null
echo "$(date -u "+%Y-%m-%d %H:%M UTC"), $(nproc) cores, $(grep -m1 "model name" /proc/cpuinfo | cut -d: -f2 | sed "s/^ *//"), load average $(cut -d" " -f1-3 /proc/loadavg)"
exec "$build/bench/coffeeshop_bench" "$@"
