#!/usr/bin/env bash
# The real game's saved-state file (run under tests/support/xvfb.sh), saved through the name
# entry. Start-up removes the stale temporary files of its own saves and leaves the copies a
# player made of the state, however old. In a folder where the state can be neither read nor
# written (.vorlanstate is a folder there), the start says so; the first refused save says so in
# one line on standard error and the next ones do not; once a save has worked, a new failure says
# so again; the game goes on with its name and ends with status 0.
# A damaged state found at start is kept byte for byte as .vorlanstate.unreadable, replacing an
# earlier copy, before the first save replaces it, and standard error says where; the state that
# save wrote is read whole at the next start and not copied. A state cut short whose copy cannot
# be made (a folder stands in its place) is never saved over: the saves are refused and said,
# and once the folder is gone the next save keeps the copy, then writes.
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

use_null_audio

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
# The name's first character as saved, its code - 32.
first_character_is() {
  [ -f "$folder/.vorlanstate" ] && [ "$(state_field "$folder/.vorlanstate" "$(name_field 0)")" = "$1" ]
}
game_runs() { kill -0 "$pid" 2>/dev/null || fail "the game ended"; }

# The copies a player made stay however old; a stale temporary file of the game's goes.
mkdir -p "$work/blocked/.vorlanstate"
copies=".vorlanstate.backup .vorlanstate.before .vorlanstate.old123 .vorlanstate.unreadable.backup"
for name in $copies .vorlanstate.tmp-abc123; do
  echo "$name" >"$work/blocked/$name"
  touch -d '1 day ago' "$work/blocked/$name"
done

# Reading fails and is said; saving is refused, is said once, works, fails again and is said again.
start "$work/blocked"
for name in $copies; do [ "$(cat "$folder/$name")" = "$name" ] || fail "start-up took $name"; done
[ ! -e "$folder/.vorlanstate.tmp-abc123" ] || fail "start-up left a stale temporary file"
state="$(cd "$folder" && pwd -P)/.vorlanstate"
said="Saved state not read: $state: Is a directory
Saved state not written to $state: the old one could not be read to keep a copy of it: Is a directory
Saved state not written to $state: Is a directory"
wait_for "the unreadable state said" lines_are 1
hold Down 0.2 # from "Start Game" to "Name"
enter_name 1  # "N" to "O"
wait_for "the refused save said" lines_are 2
enter_name 1  # "O" to "P"
sleep 0.5
rmdir "$folder/.vorlanstate"
enter_name 0
wait_for "a save that works" first_character_is 48  # "P": the name kept through the failures
lines_are 2 || fail "$(lines) lines on standard error for a run of refused saves"
rm "$folder/.vorlanstate"
mkdir "$folder/.vorlanstate"
enter_name 0
wait_for "the new failure said" lines_are 3
quit
[ "$(cat "$folder/err")" = "$said" ] || fail "standard error is not: $said"

# A damaged state and an earlier copy of another one.
mkdir "$work/damaged"
printf 'TOVA_v2.0|7|7|\377\376\000\303|\355\240\275\r\n' >"$work/damaged.bytes"
cp "$work/damaged.bytes" "$work/damaged/.vorlanstate"
echo "an earlier copy, longer than this one" >"$work/damaged/.vorlanstate.unreadable"
start "$work/damaged"
copy="$folder/.vorlanstate.unreadable"
cmp -s "$copy" "$work/damaged.bytes" || fail "the copy is not the damaged file's bytes: $(od -c "$copy" | head)"
line="Saved state not read whole; a copy of it is kept as $(cd "$folder" && pwd -P)/.vorlanstate.unreadable"
[ "$(cat "$folder/err")" = "$line" ] || fail "standard error is not '$line'"
hold Down 0.2
enter_name 1
wait_for "the first save" first_character_is 47  # "O"
cmp -s "$copy" "$work/damaged.bytes" || fail "the save changed the copy"
quit
lines_are 1 || fail "more said than the copy"

start "$work/damaged"
quit
[ ! -s "$folder/err" ] || fail "a state the game saved was not read whole"
cmp -s "$copy" "$work/damaged.bytes" || fail "a state read whole replaced the copy"

# A state the game saved, cut short, and a folder where its copy would go.
mkdir -p "$work/cut/.vorlanstate.unreadable"
head -c 3000 "$work/damaged/.vorlanstate" >"$work/cut.bytes"
cp "$work/cut.bytes" "$work/cut/.vorlanstate"
start "$work/cut"
state="$(cd "$folder" && pwd -P)/.vorlanstate"
said="Saved state not read whole; no copy could be kept as $state.unreadable: Is a directory
Saved state not written to $state: no copy of the old one could be kept as $state.unreadable: Is a directory"
wait_for "the copy not kept said" lines_are 1
hold Down 0.2
enter_name 1  # "O", restored from the cut state, to "P"
wait_for "the refused save said" lines_are 2
enter_name 0
sleep 0.5
game_runs
cmp -s "$folder/.vorlanstate" "$work/cut.bytes" || fail "a refused save changed the cut state"
[ "$(cat "$folder/err")" = "$said" ] || fail "standard error is not: $said"
rmdir "$folder/.vorlanstate.unreadable"
enter_name 0
wait_for "the save after the copy" first_character_is 48
cmp -s "$folder/.vorlanstate.unreadable" "$work/cut.bytes" || fail "the copy is not the cut state's bytes"
[ "$(tail -n 1 "$folder/err")" = "Saved state not read whole; a copy of it is kept as $state.unreadable" ] ||
  fail "the copy kept was not said"
quit
lines_are 3 || fail "more said than the copy"
echo "PASS"
