#!/usr/bin/env bash
# The real game's saved-state file (run under tests/support/xvfb.sh), saved through the name
# entry. Start-up removes the stale temporary files of its own saves and copies and leaves the
# copies a player made of the state, however old. In a folder where the state can be neither
# read nor written (.vorlanstate is a folder there), the start says so; the first refused save
# says so in one line on standard error and the next ones do not; once a save has worked, a new
# failure says so again; the game goes on with its name and ends with status 0.
# A damaged state found at start is kept byte for byte beside it under the first free name of
# .vorlanstate.unreadable, -2, -3 ..., never replacing an earlier copy, and standard error says
# where. While every name is taken, the saves are refused and said; once one is free, the next
# save keeps the copy there, then writes, and the state it wrote is read whole at the next start.
# A state cut short and found again at later starts is copied once, each start naming that copy.
# A FIFO at .vorlanstate is said at start without waiting for a writer and never saved over.
# A damaged state behind a link is copied to a regular file beside the link, passing over a link
# at a copy name, and saved through the link, which stays; a state linked to a copy name is copied
# all the same. Start-up never removes the state's own file, whatever its name, nor anything in or
# beside a folder it links to. A loop of links is said and stays.
# Usage: state_test.sh <zarnoflicker>
set -euo pipefail
. "$(dirname "$0")/../support/game_window.sh"
. "$(dirname "$0")/../support/stop_child.sh"
game=$1
work=$(mktemp -d)
pid=""
folder=""
# Whatever the game is doing, or if it has ended already: the work folder always goes.
trap 'stop_child "$pid" "$work"' EXIT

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

# Starts the game in a folder whose .vorlanstate links to a damaged state and saves a name
# through the link: one line names the copy, .vorlanstate.unreadable-2, a regular file holding
# the damaged bytes; the save went where the link leads, and the link stays.
save_through_link() {  # folder
  start "$1"
  local target line
  target=$(readlink "$folder/.vorlanstate")
  line="Saved state not read whole; a copy of it is kept as $(cd "$folder" && pwd -P)/.vorlanstate.unreadable-2"
  wait_for "the copy said" lines_are 1
  hold Down 0.2
  enter_name 1  # "N" to "O"
  wait_for "the save through the link" first_character_is 47
  quit
  [ "$(cat "$folder/err")" = "$line" ] || fail "standard error is not: $line"
  [ "$(readlink "$folder/.vorlanstate")" = "$target" ] || fail "the state's link was replaced"
  [ -f "$folder/.vorlanstate.unreadable-2" ] && [ ! -L "$folder/.vorlanstate.unreadable-2" ] ||
    fail "the copy is no regular file"
  cmp -s "$folder/.vorlanstate.unreadable-2" "$work/damaged.bytes" || fail "the copy is not the damaged bytes"
}

# The copies a player made and the game kept stay however old; the game's stale temporary files
# go.
mkdir -p "$work/blocked/.vorlanstate"
copies=".vorlanstate.backup .vorlanstate.before .vorlanstate.old123 .vorlanstate.unreadable.backup
  .vorlanstate.unreadable .vorlanstate.unreadable-2"
temporaries=".vorlanstate.tmp-abc123 .vorlanstate.unreadable.tmp-abc123 .vorlanstate.unreadable-2.tmp-abc123"
for name in $copies $temporaries; do
  echo "$name" >"$work/blocked/$name"
  touch -d '1 day ago' "$work/blocked/$name"
done

# Reading fails and is said; saving is refused, is said once, works, fails again and is said again.
start "$work/blocked"
for name in $copies; do [ "$(cat "$folder/$name")" = "$name" ] || fail "start-up took $name"; done
for name in $temporaries; do [ ! -e "$folder/$name" ] || fail "start-up left $name"; done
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

# A damaged state, an earlier copy of another one and every other name for a copy taken.
mkdir "$work/damaged"
printf 'TOVA_v2.0|7|7|\377\376\000\303|\355\240\275\r\n' >"$work/damaged.bytes"
cp "$work/damaged.bytes" "$work/damaged/.vorlanstate"
echo "an earlier copy of another state" >"$work/earlier.bytes"
cp "$work/earlier.bytes" "$work/damaged/.vorlanstate.unreadable"
(cd "$work/damaged" && for n in $(seq 2 1000); do : >".vorlanstate.unreadable-$n"; done)
start "$work/damaged"
state="$(cd "$folder" && pwd -P)/.vorlanstate"
taken="beside it: all names from $state.unreadable to .vorlanstate.unreadable-1000 are taken"
said="Saved state not read whole; no copy could be kept $taken
Saved state not written to $state: no copy of the old one could be kept $taken
Saved state not read whole; a copy of it is kept as $state.unreadable-500"
wait_for "the copy not kept said" lines_are 1
hold Down 0.2
enter_name 1  # "N" to "O"
wait_for "the refused save said" lines_are 2
cmp -s "$folder/.vorlanstate" "$work/damaged.bytes" || fail "a refused save changed the damaged state"
rm "$folder/.vorlanstate.unreadable-500"
enter_name 0
wait_for "the save after the copy" first_character_is 47
cmp -s "$folder/.vorlanstate.unreadable-500" "$work/damaged.bytes" || fail "the copy is not the damaged bytes"
quit
[ "$(cat "$folder/err")" = "$said" ] || fail "standard error is not: $said"

start "$work/damaged"
quit
[ ! -s "$folder/err" ] || fail "a state the game saved was not read whole"
cmp -s "$folder/.vorlanstate.unreadable-500" "$work/damaged.bytes" || fail "a state read whole replaced the copy"
cmp -s "$folder/.vorlanstate.unreadable" "$work/earlier.bytes" || fail "the earlier copy changed"

# A state the game saved, cut short, beside an earlier copy of another state: started and quit
# twice, then started and saved.
mkdir "$work/cut"
head -c 3000 "$work/damaged/.vorlanstate" >"$work/cut.bytes"
cp "$work/cut.bytes" "$work/cut/.vorlanstate"
cp "$work/earlier.bytes" "$work/cut/.vorlanstate.unreadable"
line="Saved state not read whole; a copy of it is kept as $(cd "$work/cut" && pwd -P)/.vorlanstate.unreadable-2"
for run in 1 2 3; do
  start "$work/cut"
  wait_for "the copy said" lines_are 1
  [ "$(cat "$folder/err")" = "$line" ] || fail "standard error is not '$line' at start $run"
  [ "$run" -lt 3 ] || {
    hold Down 0.2
    enter_name 1  # "O", restored from the cut state, to "P"
    wait_for "the save" first_character_is 48
  }
  quit
done
lines_are 1 || fail "more said than the copy"
cmp -s "$folder/.vorlanstate.unreadable" "$work/earlier.bytes" || fail "the earlier copy changed"
holding=$(cd "$folder" && for name in .vorlanstate*; do if cmp -s "$name" "$work/cut.bytes"; then echo "$name"; fi; done)
[ "$holding" = ".vorlanstate.unreadable-2" ] || fail "the cut state's bytes are in: $holding"
[ "$(cd "$folder" && echo .vorlanstate*)" = ".vorlanstate .vorlanstate.unreadable .vorlanstate.unreadable-2" ] ||
  fail "beside the state: $(cd "$folder" && echo .vorlanstate*)"

# A FIFO at .vorlanstate, which no one writes to: the game starts, and no save replaces it; a
# folder put in its place gives the refused saves a new reason, which is said.
mkdir "$work/fifo"
mkfifo "$work/fifo/.vorlanstate"
start "$work/fifo"
state="$(cd "$folder" && pwd -P)/.vorlanstate"
said="Saved state not read: $state: not a regular file
Saved state not written to $state: the old one could not be read to keep a copy of it: not a regular file
Saved state not written to $state: the old one could not be read to keep a copy of it: Is a directory"
wait_for "the FIFO said" lines_are 1
hold Down 0.2
enter_name 1
wait_for "the refused save said" lines_are 2
enter_name 0
sleep 0.5
game_runs
[ -p "$folder/.vorlanstate" ] || fail "a save replaced the FIFO"
rm "$folder/.vorlanstate"
mkdir "$folder/.vorlanstate"
enter_name 0
wait_for "the new reason said" lines_are 3
quit
[ "$(cat "$folder/err")" = "$said" ] || fail "standard error is not: $said"

# A damaged state behind a link into a folder the player synchronises, and a link at the first
# copy name that leads to the state itself: the copy goes to a regular file beside the link, which
# the line names; the save goes where the link leads; both links stay.
mkdir -p "$work/linked/sync"
cp "$work/damaged.bytes" "$work/linked/sync/state"
ln -s sync/state "$work/linked/.vorlanstate"
ln -s .vorlanstate "$work/linked/.vorlanstate.unreadable"
save_through_link "$work/linked"
[ "$(readlink "$folder/.vorlanstate.unreadable")" = .vorlanstate ] || fail "the link at the copy name was replaced"
[ "$(cd "$folder" && echo .vorlanstate* sync/*)" = ".vorlanstate .vorlanstate.unreadable .vorlanstate.unreadable-2 sync/state" ] ||
  fail "beside the state: $(cd "$folder" && echo .vorlanstate* sync/*)"

# A damaged state linked to the first copy name: that file is the state, not its copy. The damaged
# bytes get a copy of their own, which the line names, and the save replaces the file the link
# leads to.
mkdir "$work/to-copy"
cp "$work/damaged.bytes" "$work/to-copy/.vorlanstate.unreadable"
ln -s .vorlanstate.unreadable "$work/to-copy/.vorlanstate"
save_through_link "$work/to-copy"

# A state kept under a name like a stale temporary file's is read, and start-up leaves it: the
# name saved above, "O", steps on to "P".
mkdir "$work/temp-named"
cp "$work/linked/sync/state" "$work/temp-named/.vorlanstate.tmp-abc123"
touch -d '1 day ago' "$work/temp-named/.vorlanstate.tmp-abc123"
ln -s .vorlanstate.tmp-abc123 "$work/temp-named/.vorlanstate"
start "$work/temp-named"
[ -f "$folder/.vorlanstate.tmp-abc123" ] || fail "start-up removed the state's own file"
hold Down 0.2
enter_name 1
wait_for "the save of the name read" first_character_is 48
quit
[ ! -s "$folder/err" ] || fail "standard error is not empty"

# A state linked to a folder: nothing in or beside it is taken for a temporary file.
for link in Sync/ Sync; do
  rm -rf "$work/folder-link"
  mkdir -p "$work/folder-link/Sync"
  for name in Sync/.tmp-a1B2c3 Sync.tmp-a1B2c3; do
    echo "$name" >"$work/folder-link/$name"
    touch -d '1 day ago' "$work/folder-link/$name"
  done
  ln -s "$link" "$work/folder-link/.vorlanstate"
  start "$work/folder-link"
  quit
  for name in Sync/.tmp-a1B2c3 Sync.tmp-a1B2c3; do
    [ "$(cat "$folder/$name" 2>/dev/null)" = "$name" ] || fail "start-up with a link to $link took $name"
  done
done

# A loop of links at .vorlanstate: the game starts, says it, and no save replaces it.
mkdir "$work/loop"
ln -s .vorlanstate "$work/loop/.vorlanstate"
start "$work/loop"
state="$(cd "$folder" && pwd -P)/.vorlanstate"
said="Saved state not read: $state: Too many levels of symbolic links
Saved state not written to $state: the old one could not be read to keep a copy of it: Too many levels of symbolic links"
wait_for "the loop said" lines_are 1
hold Down 0.2
enter_name 1
wait_for "the refused save said" lines_are 2
quit
[ "$(cat "$folder/err")" = "$said" ] || fail "standard error is not: $said"
[ "$(readlink "$folder/.vorlanstate")" = .vorlanstate ] || fail "a save replaced the loop"
echo "PASS"
