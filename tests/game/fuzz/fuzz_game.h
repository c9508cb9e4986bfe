// The game as its fuzz targets drive it: created once per process by the fuzzer's initializer
// over a recorder, through creation and its loading screen, with nothing ever sent to a score
// server.
#pragma once

#include "game/game.h"
#include "tests/support/recorder.h"

extern Recorder* fuzz_recorder;
extern c_MyGame* fuzz_game;
// One update of the game; a score send it asks for is dropped.
void UpdateFuzzGame(c_MyGame* game);
// The title's local and online boards of every difficulty.
void DrawScoreBoards();
