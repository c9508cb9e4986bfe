# Driving the real game's window with xdotool, for the scripts that source this file (the game's
# window tests and tools/frame-gaps.sh). They define fail MESSAGE, which ends them, and keep the
# game's process id in $pid.

# Sound through OpenAL Soft's null backend for the games started after it (no sound card here),
# from the config file the C++ tests and benchmarks read too.
null_audio_conf="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/alsoft_null.conf"
use_null_audio() { export ALSOFT_CONF=$null_audio_conf; }

# The saved state's layout, from framework/tova.h, which fixes it: each integer constant there
# whose value is plain arithmetic on numbers and earlier constants becomes a shell variable of the
# same name (kFieldName, kScoresPerChecksum, kSetGamesPlayed, ...).
while read -r constant value; do
  declare -g "$constant=$((value))"
done < <(sed -n 's|^constexpr int \(k[A-Za-z0-9]*\) = \([-A-Za-z0-9 +*/()]*\);.*|\1 \2|p' \
  "$(dirname "${BASH_SOURCE[0]}")/../../framework/tova.h")

# Reading the saved state the game wrote: fields split on "|" and counted from 0 (the header).
state_field() {  # file, field
  awk -F'|' -v f="$2" '{ print $(f + 1) }' "$1" 2>/dev/null
}
setting_field() { echo $((kFieldSettings + $1)); }  # slot
name_field() { echo $((kFieldName + $1)); }  # character (its code - 32)
score_field() { echo $((kFieldScores + $1 + $1 / kScoresPerChecksum)); }  # score

# Waits up to a minute for the window of the game running as process PID, into $window, and
# points the mouse into it: keys go to the window under the pointer (there is no window manager).
await_game_window() {  # pid
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --name '^Zarnoflicker$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$1" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled Zarnoflicker"
  xdotool mousemove --window "$window" 600 20
}

# Waits up to ten seconds for the game to end (what ended it names it in a failure); its exit
# status is then in $status, and $pid is cleared.
await_game_end() {  # what ended it
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$1 did not end the game"
  status=0
  wait "$pid" || status=$?
  pid=""
}

# Holds a key for a while, then lets the game see it released.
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

# The loading screen's background, seen at the window's corner.
loading_shown() { [ "$(pixel 5 5)" = "#B4A078" ]; }
loading_over() { [ "$(pixel 5 5)" != "#B4A078" ]; }
