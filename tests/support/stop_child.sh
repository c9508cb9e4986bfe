# Ending a child that a test script or tool started in the background, from its exit trap:
#   trap 'stop_child "$pid" "$work"' EXIT
# Bash reaps a child as soon as it ends, and a reaped pid may already be another process's, so
# a child is signalled only while it still runs, and through its job: bash sends no signal to a
# job it has reaped.

# Whether PID is a live process that this shell started (not one ended and waiting to be reaped).
child_running() {  # pid
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  # shellcheck disable=SC2086
  set -- ${stat##*) }  # the fields after the command's name: its state, then its parent
  [ "$1" != Z ] && [ "$2" = "$$" ]
}

# Ends child PID with SIGTERM if it still runs, kills it if it still runs ten seconds on (and says
# so), and waits for it; then removes the files and folders named. An empty PID stops nothing.
stop_child() {  # pid, files and folders...
  local pid=$1 job name
  shift
  if [ -n "$pid" ]; then
    job=$(jobs -l | sed -n "s/^\[\([0-9]*\)\][-+ ]* $pid .*/\1/p")
    if [ -n "$job" ] && child_running "$pid"; then
      name=$(cat "/proc/$pid/comm" 2>/dev/null) || true
      kill -TERM "%$job" 2>/dev/null || true
      for _ in $(seq 1 100); do
        child_running "$pid" || break
        sleep 0.1
      done
      if child_running "$pid"; then
        kill -KILL "%$job" 2>/dev/null || true
        echo "$name did not end on SIGTERM; killed" >&2
      fi
    fi
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$@"
}
