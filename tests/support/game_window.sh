# Driving the real game's window with xdotool, for the scripts that source this file (the game's
# window tests and tools/frame-gaps.sh). They define fail MESSAGE, which ends them.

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

# Holds a key for a while, then lets the game see it released.
hold() {  # key, seconds
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.2
}
