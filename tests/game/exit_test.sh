#!/usr/bin/env bash
# The real game's ends (run under tests/support/xvfb.sh): with sound captured by OpenAL Soft's
# wave backend, F4 and the window's close button end it with status 0, nothing on standard error,
# a whole capture file and no source or buffer left for OpenAL Soft to delete (the audio device
# was closed cleanly). A game started without its data folder names the folder in one line on
# standard error and ends by itself with status 1, before any window; one whose data folder holds
# a tune cut in half, a cut picture and sound and lacks a sound, or a tune with noise in its
# middle, names each file in one line, once, and plays on into a game.
# Usage: exit_test.sh <zarnoflicker> <x_window_tool>
set -euo pipefail
. "$(dirname "$0")/../support/game_window.sh"
. "$(dirname "$0")/../support/stop_child.sh"
game=$1
tool=$2
work=$(mktemp -d)
pid=""

# Whatever state the game is in, the work folder goes.
trap 'stop_child "$pid" "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts a game binary in its own folder with the wave backend, OpenAL Soft's warnings going to
# a log of their own, and waits for its window.
start() {  # binary, folder
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s/out.wav\n' "$2" >"$2/alsoft.conf"
  (cd "$2" && ALSOFT_CONF="$2/alsoft.conf" ALSOFT_LOGLEVEL=2 ALSOFT_LOGFILE="$2/openal.log" \
    exec "$1" >"$2/out" 2>"$2/err") &
  pid=$!
  await_game_window "$pid"
  sleep 1.5  # into the loading screen, the jingle sounding
}

# The lines of OpenAL Soft's log on sources and buffers the game left for it to delete at close:
# "Deleted 1 Source", "Deleted 4 Buffers", or in newer versions "2 Sources not deleted".
left_at_close() { grep -E "Deleted [0-9]+ (Source|Buffer)|[0-9]+ (Source|Buffer)s? not deleted"; }
# Each form is tried first, so that a pattern missing one fails here.
for line in "Deleted 1 Source" "Deleted 1 Buffer" "Deleted 4 Sources" "1 Source not deleted" \
  "2 Buffers not deleted"; do
  left_at_close <<<"AL lib: (WW) $line" >/dev/null || fail "the log check misses '$line'"
done

# Waits for the game to end; checks status 0, a silent standard error, nothing that OpenAL Soft
# had to delete itself at close, and a whole capture.
ended_cleanly() {  # folder, what ended it
  await_game_end "$2"
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
  [ ! -s "$1/err" ] || fail "$2: standard error: $(cat "$1/err")"
  [ -f "$1/openal.log" ] || fail "$2: no OpenAL Soft log"
  ! left_at_close <"$1/openal.log" ||
    fail "$2: OpenAL Soft deleted what the game left at close"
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

# 4 KiB that look random, the same on every run.
fixed_noise() {
  local i
  for ((i = 0; i < 128; i++)); do
    printf '%b' "$(printf 'noise %d' "$i" | sha256sum | cut -c1-64 | sed 's/../\\x&/g')"
  done
}

# Copies the game and its data folder into a folder of its own, into $data.
copy_game() {  # folder
  mkdir "$1"
  cp "$game" "$1/zarnoflicker"
  data="$1/data"
  cp -r "$(dirname "$game")/data" "$data"
}

# Starts the copy in FOLDER and a game in it, whose tune the data folder holds broken; checks
# that standard error names FILES, each once, in the order of the loads (the tune when the game
# starts it), that nothing goes to standard output and that the game plays on; then ends it
# with F4.
play_broken() {  # folder, files...
  local folder=$1 file said lines=""
  shift
  start "$folder/zarnoflicker" "$folder"
  wait_for "end of loading" loading_over
  sleep 1
  hold Return 0.2  # "Start Game"
  sleep 0.5
  hold Return 0.2  # "Normal": the game starts with its tune
  wait_for "line naming the tune" grep -q "533/sfx/Cake.ogg" "$folder/err"
  sleep 0.5  # any further line
  said=$(cat "$folder/err")
  for file in "$@"; do
    lines+="Data file not loaded: $file (data folder: $folder/data)"$'\n'
  done
  [ "$said" = "${lines%$'\n'}" ] || fail "standard error with broken files: '$said', not '$lines'"
  [ ! -s "$folder/out" ] || fail "standard output with broken files: $(cat "$folder/out")"
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself with broken files"
  : >"$folder/err"
  xdotool key --window "$window" F4
  ended_cleanly "$folder" "F4 with broken files"
}

tune="$(dirname "$game")/data/533/sfx/Cake.ogg"
middle=$(($(stat -c %s "$tune") / 2))

# A tune cut in half, sprites and a sound cut short and a sound missing.
copy_game "$work/partial"
head -c "$middle" "$tune" >"$data/533/sfx/Cake.ogg"
head -c 1000 "$(dirname "$game")/data/533/gfx.png" >"$data/533/gfx.png"
head -c 20000 "$(dirname "$game")/data/533/sfx/002.wav" >"$data/533/sfx/002.wav"
rm "$data/533/sfx/014.wav"
play_broken "$work/partial" 533/gfx.png 533/sfx/002.wav 533/sfx/014.wav 533/sfx/Cake.ogg

# A tune whose middle 4 KiB are noise.
copy_game "$work/noisy"
{
  head -c $((middle - 2048)) "$tune"
  fixed_noise
  tail -c +$((middle + 2048 + 1)) "$tune"
} >"$data/533/sfx/Cake.ogg"
play_broken "$work/noisy" 533/sfx/Cake.ogg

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
