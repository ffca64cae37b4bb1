#!/usr/bin/env bash
# Runs every test: installs what is missing, builds with warnings as errors under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs CTest.
#   BUILD_DIR=... (default build-test), JOBS=... (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${BUILD_DIR:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOFFEESHOP_WERROR=ON -DCOFFEESHOP_SANITIZE=ON -DCOFFEESHOP_TESTS=ON
jobs=${JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 900
