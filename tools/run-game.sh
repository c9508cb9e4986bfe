#!/usr/bin/env bash
# Builds the game and its data (not the tests or benchmarks) and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/install-deps.sh" game
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$top/build/release" -j "$(nproc)" --target zarnoflicker
exec "$top/build/release/game/zarnoflicker" "$@"
