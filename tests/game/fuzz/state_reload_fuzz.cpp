// libFuzzer target: any bytes as the saved-state file, loaded as the game loads it at creation and
// saved at once; the text saved must load whole and save again unchanged. It plays nothing, so
// it runs many inputs a second and reaches the reader's faults (a number of many digits, a field
// cut short) within a short run; game_state_fuzz plays the loaded state through the game.
#include <cstdint>

#include "tests/game/fuzz/fuzz_game.h"
#include "tests/game/fuzz/state_file.h"
#include "tests/support/test_application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClearSavedTables();
    LoadStateFile(data, size);
    CheckReloads(SaveState());
    collect_everything();
    return 0;
}
