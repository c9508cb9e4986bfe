#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$top/build/release" -j "$(nproc)"
game="$top/build/release/game/zarnoflicker"
if [ ! -x "$game" ]; then
  echo "The game is not built yet: only the runtime exists so far." >&2
  exit 1
fi
exec "$game" "$@"
