#!/usr/bin/env bash
# Plays the real game in a real window (run under xvfb-run): loading screen, title, difficulty
# page, a little play (move, charge and drop a bomb), pause, end the game, back at the title,
# quit with F4. Screenshots of each stage go to the folder given; the saved state is checked.
# Usage: window_test.sh <zarnoflicker> <screenshot folder>
set -euo pipefail
game=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# Sound through OpenAL Soft's null backend; the score server is never reached (no name is set).
printf '[general]\ndrivers=null\n' >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"

cd "$work"
"$game" >"$work/out" 2>"$work/err" &
pid=$!

fail() {
  echo "FAIL: $*" >&2
  echo "--- game output:" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}

window=""
for _ in $(seq 1 600); do
  window=$(xdotool search --name '^Zarnoflicker$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled Zarnoflicker"
# Keys go to the window under the pointer (there is no window manager).
xdotool mousemove --window "$window" 600 20

shot() { import -window root "$shots/$1.png"; }
hold() {  # key, seconds
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.2
}

# The colour of one pixel of the window, as #RRGGBB.
pixel() { import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1; }
# Waits up to a minute for a condition, so that a loaded machine does not fail the test.
wait_for() {  # description, command...
  local what=$1
  shift
  for _ in $(seq 1 600); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $what"
    sleep 0.1
  done
  fail "no $what within a minute"
}
loading_shown() { [ "$(pixel 5 5)" = "#B4A078" ]; }
loading_over() { [ "$(pixel 5 5)" != "#B4A078" ]; }
state_saved() { [ -f "$work/.vorlanstate" ]; }

wait_for "loading screen" loading_shown
sleep 0.3
shot 1-loading
wait_for "end of loading" loading_over
sleep 1
shot 2-title
hold Return 0.2     # "Start Game"
sleep 0.5
shot 3-difficulty
hold Return 0.2     # "Normal", the cursor's starting place
sleep 1
shot 4-play
hold Right 0.2      # move
hold space 2.5      # charge past 60 updates: the bomb drops while the key is held
sleep 0.3
shot 5-blast
sleep 2
hold Escape 0.2     # pause
sleep 0.8
shot 6-pause
hold Up 0.2         # from "resume" to "end game"
hold Return 0.2
sleep 1.2
shot 7-game-over
# The return to the title ranks the score and saves the state.
wait_for "saved state" state_saved
sleep 1
shot 8-title-again
hold F4 0.2
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "F4 did not end the game"; fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"

state="$work/.vorlanstate"
[ -f "$state" ] || fail "no saved state"
grep -q '^TOVA_v2.0|' "$state" || fail "saved state does not start with TOVA_v2.0|: $(head -c 80 "$state")"
# Field 1 + s holds settings slot s: slot 5 counts the games played, slot 6 is the game number.
# Score i of the table stands in field 222 + i + i / 32: the Normal block starts at score 40.
# awk numbers the fields from 1.
read -r played number best last < <(awk -F'|' '{ print $7, $8, $264, $269 }' "$state")
[ "$played" = 1 ] || fail "games played is '$played', not 1"
[ "$number" = 533 ] || fail "game number is '$number'"
[ "$best" = "$last" ] || fail "the one Normal game's score is $last but the best is $best"
cp "$state" "$shots/vorlanstate.txt"
echo "PASS"
