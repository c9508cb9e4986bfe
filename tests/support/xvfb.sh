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
server=""  # the server's pid; its job is %setpriv, the only job started here

# Whether the server still runs: its pid is a live process that this script started. Bash reaps
# the server as soon as it ends, and a reaped pid may already be another process's.
server_running() {
  local stat
  read -r stat 2>/dev/null <"/proc/$server/stat" || return 1
  # shellcheck disable=SC2086
  set -- ${stat##*) }  # the fields after the command's name: its state, then its parent
  [ "$1" != Z ] && [ "$2" = "$$" ]
}

# Ends the server and waits for it; one still running ten seconds on is killed. Signals go to
# the job, not its pid: bash sends none to a job it has reaped.
stop_server() {
  [ -n "$server" ] || return 0
  kill -TERM %setpriv 2>/dev/null
  for _ in $(seq 1 100); do
    server_running || break
    sleep 0.1
  done
  if server_running; then
    kill -KILL %setpriv 2>/dev/null
    echo "Xvfb did not end on SIGTERM; killed" >&2
  fi
  wait "$server" 2>/dev/null
}
trap 'stop_server; rm -f "$number"' EXIT

setpriv --pdeathsig TERM Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1366x768x24 3>"$number" 2>/dev/null &
server=$!
for _ in $(seq 1 600); do
  [ "$(wc -l <"$number")" -ge 1 ] && break
  server_running || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=$(head -n 1 "$number")
rm -f "$number"  # now, so that nothing is left should this script be killed
[ -n "$display" ] || { echo "Xvfb did not name its display" >&2; exit 1; }

DISPLAY=":$display" "$@"
