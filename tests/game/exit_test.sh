#!/usr/bin/env bash
# The real game's ends (run under tests/support/xvfb.sh): with sound captured by OpenAL Soft's
# wave backend, F4 and the window's close button end it with status 0, nothing on standard error
# and a whole capture file (the audio device was closed). A game started without its data folder
# names the folder in one line on standard error and ends by itself with status 1, before any
# window; one whose data folder holds a broken tune and picture and lacks a sound names each file
# in one line, once, and plays on into a game.
# Usage: exit_test.sh <zarnoflicker> <x_window_tool>
set -euo pipefail
. "$(dirname "$0")/../support/game_window.sh"
game=$1
tool=$2
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts a game binary in its own folder with the wave backend, waits for its window.
start() {  # binary, folder
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s/out.wav\n' "$2" >"$2/alsoft.conf"
  (cd "$2" && ALSOFT_CONF="$2/alsoft.conf" exec "$1" >"$2/out" 2>"$2/err") &
  pid=$!
  await_game_window "$pid"
  sleep 1.5  # into the loading screen, the jingle sounding
}

# Waits for the game to end; checks status 0, a silent standard error and a whole capture.
ended_cleanly() {  # folder, what ended it
  await_game_end "$2"
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
  [ ! -s "$1/err" ] || fail "$2: standard error: $(cat "$1/err")"
  local size riff at data
  size=$(stat -c %s "$1/out.wav")
  riff=$(od -An -tu4 -j4 -N4 "$1/out.wav" | tr -d ' ')
  at=$(grep -obUa data "$1/out.wav" | head -n 1 | cut -d: -f1)
  data=$(od -An -tu4 -j$((at + 4)) -N4 "$1/out.wav" | tr -d ' ')
  [ "$riff" -eq $((size - 8)) ] || fail "$2: RIFF size $riff in a file of $size bytes"
  [ "$data" -eq $((size - at - 8)) ] || fail "$2: data size $data in a file of $size bytes"
  [ "$data" -gt 0 ] || fail "$2: nothing captured"
}

mkdir "$work/f4" "$work/close" "$work/bare"
start "$game" "$work/f4"
xdotool key --window "$window" F4
ended_cleanly "$work/f4" "F4"

start "$game" "$work/close"
"$tool" close "$window"
ended_cleanly "$work/close" "the close button"

# A data folder whose tune is random bytes, whose sprites are cut short and which lacks a sound:
# each file is named once on standard error, in the order of the loads (the tune when a game
# starts it), nothing goes to standard output, and the game plays on.
mkdir "$work/partial"
cp "$game" "$work/partial/zarnoflicker"
data="$work/partial/data"
cp -r "$(dirname "$game")/data" "$data"
head -c 65536 /dev/urandom >"$data/533/sfx/Cake.ogg"
head -c 1000 "$(dirname "$game")/data/533/gfx.png" >"$data/533/gfx.png"
rm "$data/533/sfx/014.wav"
start "$work/partial/zarnoflicker" "$work/partial"
wait_for "end of loading" loading_over
sleep 1
hold Return 0.2  # "Start Game"
sleep 0.5
hold Return 0.2  # "Normal": the game starts with its tune
wait_for "line naming the tune" grep -q "533/sfx/Cake.ogg" "$work/partial/err"
sleep 0.5  # any further line
said=$(cat "$work/partial/err")
lines=""
for file in 533/gfx.png 533/sfx/014.wav 533/sfx/Cake.ogg; do
  lines+="Data file not loaded: $file (data folder: $data)"$'\n'
done
[ "$said" = "${lines%$'\n'}" ] || fail "standard error with broken files: '$said', not '$lines'"
[ ! -s "$work/partial/out" ] || fail "standard output with broken files: $(cat "$work/partial/out")"
kill -0 "$pid" 2>/dev/null || fail "the game ended by itself with broken files"
: >"$work/partial/err"
xdotool key --window "$window" F4
ended_cleanly "$work/partial" "F4 with broken files"

# No data folder beside the executable: no window is awaited; the game ends by itself.
cp "$game" "$work/bare/zarnoflicker"
(cd "$work/bare" && exec ./zarnoflicker >"$work/bare/out" 2>"$work/bare/err") &
pid=$!
await_game_end "a start without data"
[ "$status" -eq 1 ] || fail "without data: exit status $status"
line="Data folder not found: $work/bare/data (the game cannot start without it)"
said=$(cat "$work/bare/err")
[ "$said" = "$line" ] || fail "standard error without data: '$said', not '$line'"
[ ! -s "$work/bare/out" ] || fail "standard output without data: $(cat "$work/bare/out")"
echo "PASS"
