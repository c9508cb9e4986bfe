#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build of the unit tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/install-deps.sh"
jobs=$(nproc)

cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$top/build/release" -j "$jobs"
cmake -S "$top" -B "$top/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address
cmake --build "$top/build/asan" -j "$jobs"

status=0
(cd "$top/build/asan" && ctest --output-on-failure -j "$jobs" -L unit) || status=1
(cd "$top/build/release" && ctest --output-on-failure -j "$jobs") || status=1
exit $status
