#!/usr/bin/env bash
# Runs a command under an X server of its own. Xvfb picks a free display itself and names it
# through -displayfd, so tests started side by side never race for a display number (as
# `xvfb-run -a` does, which checks for a free number before its server takes it). -noreset: by
# default the server resets when its last client leaves, and a client connecting during the reset
# is turned away (a test that starts the game again after it quit failed now and then).
# The server is ended with SIGTERM, on which it removes its socket and lock file; one killed
# leaves them behind. It gets SIGTERM too when this script is killed outright.
# Usage: xvfb.sh COMMAND [ARGUMENTS...]; the screen is 1366 x 768 x 24.
set -u
number=$(mktemp)
. "$(dirname "$0")/stop_child.sh"
server=""  # the server's pid
trap 'stop_child "$server" "$number"' EXIT

setpriv --pdeathsig TERM Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1366x768x24 3>"$number" 2>/dev/null &
server=$!
for _ in $(seq 1 600); do
  [ "$(wc -l <"$number")" -ge 1 ] && break
  child_running "$server" || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=$(head -n 1 "$number")
rm -f "$number"  # now, so that nothing is left should this script be killed
[ -n "$display" ] || { echo "Xvfb did not name its display" >&2; exit 1; }

DISPLAY=":$display" "$@"
