// libFuzzer target: any bytes as the saved-state file, read as the game reads it at creation,
// then used as the game uses it: the title's score boards, a game started, played and ended
// (which ranks its score and saves). The text saved then must load whole and save again unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "tests/game/fuzz/fuzz_game.h"
#include "tests/support/test_application.h"

namespace {

// The text the host's LoadState gives for a file holding these bytes.
String file_text(const void* data, size_t size) {
    if (size == 0) return String();
    FILE* file = fmemopen(const_cast<void*>(data), size, "rb");
    String text = String::Load(file);
    std::fclose(file);
    return text;
}

// The tables the saved state fills, as module initialisation leaves them before the one load.
void clear_saved_tables() {
    for (Array<int>* table : {&bb_tova_TOVA_Set, &bb_tova_TOVA_Score, &bb_tova_TOVA_Username})
        std::fill_n(&(*table)[0], table->Length(), 0);
    bb_tova_TOVA_UserIDA = bb_tova_TOVA_UserIDB = 0;
    bb_tova_TOVA_ScreenshotMode = bb_tova_TOVA_DebugMode = 0;
}

// Loads the text, saves, and gives what was saved. A text the game saved is taken whole: the
// host is never asked to keep it.
std::string load_and_save(const String& text) {
    fuzz_recorder->stored = text;
    const int kept = fuzz_recorder->keptUnreadable;
    bb_tova_Load();
    if (fuzz_recorder->keptUnreadable != kept) __builtin_trap();
    bb_tova_Save();
    return fuzz_recorder->saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clear_saved_tables();
    fuzz_recorder->stored = file_text(data, size);
    bb_tova_Load();

    DrawScoreBoards();
    bb_tova_TOVA_GameType = 1 + static_cast<int>(size % 3);
    bb_tova_TOVA_GameMode = 11;
    UpdateFuzzGame(fuzz_game);  // starts the game
    UpdateFuzzGame(fuzz_game);  // plays, with the scores to beat
    bb_tova_TOVA_GameMode = 1;
    fuzz_recorder->saved.clear();
    UpdateFuzzGame(fuzz_game);  // ends it: ranks the score and saves
    const std::string saved = fuzz_recorder->saved;
    if (bb_tova_TOVA_GameMode != 0 || saved.empty()) __builtin_trap();
    if (load_and_save(file_text(saved.data(), saved.size())) != saved) __builtin_trap();
    fuzz_recorder->calls.clear();
    collect_everything();
    return 0;
}
