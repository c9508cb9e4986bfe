#!/usr/bin/env bash
# Plays the real game in a real window (run under tests/support/xvfb.sh): loading screen, title,
# name entry, difficulty page, a little play (move, charge and drop a bomb), pause, the options
# page opened from the pause menu, end the game, back at the title, quit with F4. Screenshots of
# each stage go to the folder given; the saved state is checked.
# Usage: window_test.sh <zarnoflicker> <screenshot folder>
set -euo pipefail
. "$(dirname "$0")/../support/game_window.sh"
. "$(dirname "$0")/../support/stop_child.sh"
game=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
pid=""
# Whatever the game is doing, or if it has ended already: the work folder always goes.
trap 'stop_child "$pid" "$work"' EXIT

# Sound through OpenAL Soft's null backend; the score server is never reached (no name is set).
use_null_audio

cd "$work"
"$game" >"$work/out" 2>"$work/err" &
pid=$!

fail() {
  echo "FAIL: $*" >&2
  echo "--- game output:" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}

await_game_window "$pid"

shot() { import -window root "$shots/$1.png"; }

state="$work/.vorlanstate"
# The Normal block of the score table starts at score 40 (the best five, then the last five).
field() { state_field "$state" "$1"; }
effects=$(setting_field "$kSetEffects")
games=$(setting_field "$kSetGamesPlayed")
game_number=$(setting_field "$kSetGameNumber")
name_saved() { [ "$(field "$(name_field 0)")" = 47 ]; }  # "O"
effects_saved() { [ "$(field "$effects")" = 6 ]; }      # one step below the first start's 7
game_counted() { [ "$(field "$games")" = 1 ]; }

wait_for "loading screen" loading_shown
sleep 0.3
shot 1-loading
wait_for "end of loading" loading_over
sleep 1
shot 2-title
# The name: the cursor goes down to "Name - ...", the page opens on its first box; Up steps the
# "N" of the starting name to "O", Enter finishes and saves.
hold Down 0.2
hold Return 0.2
sleep 0.5
shot 3-name-entry
hold Up 0.2
sleep 0.3
shot 4-name-stepped
hold Return 0.2
wait_for "the name saved" name_saved
hold Up 0.2         # back to "Start Game"
hold Return 0.2
sleep 0.5
shot 5-difficulty
hold Return 0.2     # "Normal", the cursor's starting place
sleep 1
shot 6-play
hold Right 0.2      # move
hold space 2.5      # charge past 60 updates: the bomb drops while the key is held
sleep 0.3
shot 7-blast
sleep 2
hold Escape 0.2     # pause
sleep 0.8
shot 8-pause
# Options over the paused game: its list shows "Back" selected; down to "SFX", one step left,
# and Escape closes the page (saving) back to the pause menu.
hold Down 0.2       # from "resume" to "options"
hold Return 0.2
sleep 1
shot 9-options
hold Down 0.2
hold Down 0.2
hold Left 0.2
sleep 0.3
shot 10-options-sfx
hold Escape 0.2
wait_for "the effects level saved" effects_saved
sleep 0.3
shot 11-pause-again
hold Up 0.2         # from "options" to "resume"
hold Up 0.2         # to "end game"
hold Return 0.2
sleep 1.2
shot 12-game-over
# The return to the title ranks the score and saves the state.
wait_for "the game counted in the saved state" game_counted
sleep 1
shot 13-title-again
hold F4 0.2
await_game_end F4
[ "$status" -eq 0 ] || fail "exit status $status"

[ -f "$state" ] || fail "no saved state"
grep -q '^TOVA_v2.0|' "$state" || fail "saved state does not start with TOVA_v2.0|: $(head -c 80 "$state")"
[ "$(field "$games")" = 1 ] || fail "games played is '$(field "$games")', not 1"
[ "$(field "$game_number")" = 533 ] || fail "game number is '$(field "$game_number")'"
name=$(for i in 0 1 2 3; do printf "\\$(printf %o $(($(field "$(name_field $i)") + 32)))"; done)
[ "$name" = Oame ] || fail "the saved name starts '$name', not 'Oame'"
[ "$(field "$effects")" = 6 ] || fail "the effects level is '$(field "$effects")', not 6"
best=$(field "$(score_field 40)")
last=$(field "$(score_field 45)")
[ "$best" = "$last" ] || fail "the one Normal game's score is $last but the best is $best"
cp "$state" "$shots/vorlanstate.txt"
echo "PASS"
