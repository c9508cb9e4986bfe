/*
 * Sets up the one recorded game that all fuzz targets share, and gives them helpers for one update
 * and for drawing every scoreboard.
 */
#include "tests/game/fuzz/fuzz_game.h"

#include "framework/screens.h"
#include "host/game.h"

Recorder* fuzz_recorder;
c_MyGame* fuzz_game;

// Runs once per process. Updates run until loading ends, so every input starts at the title.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbInit();
    gc_mark();
    static Recorder recorder;
    fuzz_recorder = &recorder;
    tova_host = &recorder;
    tova_graphics = &recorder;
    tova_audio = &recorder;
    // Keeps the update rate the game sets; nothing else of the host runs.
    static BBGame host;
    bb_app__game = &host;
    fuzz_game = new c_MyGame();
    gc_assign(bb_app__app, fuzz_game);
    fuzz_game->p_OnCreate();
    while (bb_tova_TOVA_Loader != 0) UpdateFuzzGame(fuzz_game);
    return 0;
}

void UpdateFuzzGame(c_MyGame* game) {
    // Both send flags are cleared before each update, so no score send is started.
    bb_tova_TOVA_CanSend = 0;
    bb_tova_TOVA_ForceSend = 0;
    game->p_OnUpdate();
}

void DrawScoreBoards() {
    bb_tova_TOVA_MenuPos[kMenuListLength] = bb_tova_TOVA_Levels;
    for (int mode = 0; mode < bb_tova_TOVA_Levels; ++mode) {
        // Sprtup is reset before each difficulty, so each board draw starts from an empty record
        // list.
        bb_tova_Sprtup = 0;
        bb_tova_TOVA_MenuPos[kMenuListCursor] = mode;
        bb_tova_Draw_Scoreboard(400, 300, 0, 0);
    }
}
