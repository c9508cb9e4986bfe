#!/usr/bin/env bash
# Measures how smoothly the real game runs in a real window: plays a session under Xvfb
# (loading screen, title, difficulty page, a game with a bomb and its blasts, pause, end of the
# game, back at the title, F4) and reports the longest gap between two presented frames from the
# first frame to quit, and the longest updates and render of one pass of the main loop, in wall
# and main-thread CPU time. The game is not changed: tools/frame_probe.c is preloaded into it.
# Run it on an idle machine; the figures are the machine's, not the game's alone.
# Usage: tools/frame-gaps.sh [zarnoflicker] [log file to keep]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tests/support/game_window.sh"
. "$top/tests/support/stop_child.sh"
game=$(realpath "${1:-$top/build/release/game/zarnoflicker}")
keep=${2:-}

if [ -z "${FRAME_GAPS_IN_XVFB:-}" ]; then
  FRAME_GAPS_IN_XVFB=1 exec bash "$top/tests/support/xvfb.sh" bash "$0" "$game" "$keep"
fi

work=$(mktemp -d)
pid=""
# Ends the game if it still runs and removes the work folder, whatever state the game is in.
trap 'stop_child "$pid" "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/frame_probe.so" "$top/tools/frame_probe.c" -ldl
use_null_audio

cd "$work"
FRAME_PROBE_LOG="$work/frames" LD_PRELOAD="$work/frame_probe.so" "$game" >"$work/out" 2>"$work/err" &
pid=$!

fail() {
  echo "FAIL: $*" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}
await_game_window "$pid"

sleep 3            # loading screen, then the title
hold Return 0.2    # "Start Game"
sleep 0.5
hold Return 0.2    # "Normal": the game starts with its music
sleep 1
hold Right 0.3
hold space 2.5     # a bomb charges and drops; its blasts catch crawlers
sleep 2.5
hold Escape 0.2    # pause
sleep 0.8
hold Up 0.2        # "end game"
hold Return 0.2
sleep 6            # game over, back at the title
hold F4 0.2
await_game_end F4
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$work/frames" ] || fail "no frames noted"
[ -n "$keep" ] && cp "$work/frames" "$keep"

if [ -s "$work/err" ]; then
  echo "standard error of the game:"
  sed 's/^/  /' "$work/err"
fi
sort_max() { sort -g | tail -n 1; }
p99() { sort -g | awk '{ v[NR] = $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; print v[i] }'; }
frames=$(wc -l <"$work/frames")
awk 'NR > 1 { print $1 - last, last } { last = $1 }' "$work/frames" >"$work/gaps"
start=$(head -n 1 "$work/frames" | cut -d' ' -f1)
read -r gap at < <(sort -g "$work/gaps" | tail -n 1)
echo "frames presented:           $frames over $(awk -v s="$start" 'END { printf "%.1f s", ($1 - s) / 1000 }' "$work/frames")"
printf 'longest gap between frames: %.1f ms (%.1f s after the first frame)\n' "$gap" "$(echo "($at - $start) / 1000" | bc -l)"
echo "gaps over 34 ms:            $(awk '$1 > 34' "$work/gaps" | wc -l)"
echo "99th percentile gap:        $(cut -d' ' -f1 "$work/gaps" | p99) ms"
for column in "2 updates of a pass, wall" "3 updates of a pass, CPU " "4 render, wall          " "5 render, CPU           " "6 swap, wall            "; do
  c=${column%% *}
  name=${column#* }
  echo "longest $name: $(cut -d' ' -f"$c" "$work/frames" | sort_max) ms (99th percentile $(cut -d' ' -f"$c" "$work/frames" | p99) ms)"
done
