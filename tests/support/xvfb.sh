#!/usr/bin/env bash
# Runs a command under an X server of its own. Xvfb picks a free display itself and names it
# through -displayfd, so tests started side by side never race for a display number (as
# `xvfb-run -a` does, which checks for a free number before its server takes it). -noreset: by
# default the server resets when its last client leaves, and a client connecting during the reset
# is turned away (a test that starts the game again after it quit failed now and then).
# Usage: xvfb.sh COMMAND [ARGUMENTS...]; the screen is 1366 x 768 x 24.
set -u
number=$(mktemp)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -f "$number"' EXIT

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1366x768x24 3>"$number" 2>/dev/null &
server=$!
for _ in $(seq 1 600); do
  [ "$(wc -l <"$number")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=$(head -n 1 "$number")
[ -n "$display" ] || { echo "Xvfb did not name its display" >&2; exit 1; }

DISPLAY=":$display" "$@"
