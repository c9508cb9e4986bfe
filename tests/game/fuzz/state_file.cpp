/*
 * Drives the game's load and save through the recorder. Bytes become the stored text that Load
 * reads, and Save's output is captured from the recorder's saved text.
 */
#include "tests/game/fuzz/state_file.h"

#include <algorithm>
#include <initializer_list>

#include "tests/game/fuzz/fuzz_game.h"

void ClearSavedTables() {
    // Zeroes every element of the three saved tables, whatever their length.
    for (Array<int>* table : {&bb_tova_TOVA_Set, &bb_tova_TOVA_Score, &bb_tova_TOVA_Username})
        std::fill_n(&(*table)[0], table->Length(), 0);
    bb_tova_TOVA_UserIDA = bb_tova_TOVA_UserIDB = 0;
    bb_tova_TOVA_ScreenshotMode = bb_tova_TOVA_DebugMode = 0;
}

void LoadStateFile(const uint8_t* data, size_t size) {
    // The text the host's LoadState gives for a file holding these bytes.
    fuzz_recorder->stored = String::FromFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    bb_tova_Load();
}

std::string SaveState() {
    fuzz_recorder->saved.clear();
    bb_tova_Save();
    return fuzz_recorder->saved;
}

void CheckReloads(const std::string& saved) {
    // keptUnreadable is counted before and after the reload, so a reload that keeps the saved text
    // as unreadable traps.
    const int kept = fuzz_recorder->keptUnreadable;
    LoadStateFile(reinterpret_cast<const uint8_t*>(saved.data()), saved.size());
    if (fuzz_recorder->keptUnreadable != kept) __builtin_trap();
    // Saving again must give back the same text byte for byte.
    if (SaveState() != saved) __builtin_trap();
}
