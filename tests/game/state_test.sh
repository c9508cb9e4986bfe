#!/usr/bin/env bash
# The real game's saved-state file (run under tests/support/xvfb.sh), saved through the name
# entry. In a folder where the state cannot be written (.vorlanstate is a folder there), the
# first failed save says so in one line on standard error and the next ones do not; once a save
# has worked, a new failure says so again; the game goes on with its name and ends with status 0.
# Usage: state_test.sh <zarnoflicker>
set -euo pipefail
. "$(dirname "$0")/../support/game_window.sh"
game=$1
work=$(mktemp -d)
pid=""
folder=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -n "$folder" ] && cat "$folder/err" >&2
  exit 1
}

printf '[general]\ndrivers=null\n' >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"

# Starts the game in a folder and waits for the title.
start() {  # folder
  folder=$1
  (cd "$folder" && exec "$game" >"$folder/out" 2>"$folder/err") &
  pid=$!
  await_game_window "$pid"
  wait_for "the loading screen" loading_shown
  wait_for "the end of loading" loading_over
  sleep 1
}

# Quits with F4 and checks status 0.
quit() {
  hold F4 0.2
  await_game_end F4
  [ "$status" -eq 0 ] || fail "exit status $status"
}

# Opens the name entry from the title's "Name" item (where the cursor stays after the first
# time), steps the first character up as often as asked, and finishes it, which saves.
enter_name() {  # steps up
  hold Return 0.2
  sleep 0.5
  for _ in $(seq 1 "$1"); do hold Up 0.2; done
  hold Return 0.2
}

lines() { wc -l <"$folder/err"; }
lines_are() { [ "$(lines)" -eq "$1" ]; }
# Field 203 of the saved state is the name's first character, as its code - 32 (awk counts from 1).
first_character_is() { [ -f "$folder/.vorlanstate" ] && [ "$(awk -F'|' '{ print $204 }' "$folder/.vorlanstate")" = "$1" ]; }

# Saving fails, is said once, works, fails again and is said again.
mkdir -p "$work/blocked/.vorlanstate"
start "$work/blocked"
line="Saved state not written to $(cd "$folder" && pwd -P)/.vorlanstate: Is a directory"
hold Down 0.2 # from "Start Game" to "Name"
enter_name 1  # "N" to "O"
wait_for "the failed save said" lines_are 1
enter_name 1  # "O" to "P"
sleep 0.5
rmdir "$folder/.vorlanstate"
enter_name 0
wait_for "a save that works" first_character_is 48  # "P": the name kept through the failures
lines_are 1 || fail "$(lines) lines on standard error for a run of failed saves"
rm "$folder/.vorlanstate"
mkdir "$folder/.vorlanstate"
enter_name 0
wait_for "the new failure said" lines_are 2
quit
[ "$(sort -u "$folder/err")" = "$line" ] || fail "standard error is not '$line' twice"

echo "PASS"
