// libFuzzer target: any bytes as the saved-state file, read as the game reads it at creation,
// then used as the game uses it: the title page with the name and the score boards, the score
// record built for sending, the name-entry, options and credits pages over the loaded values, a
// game started, played (with the scores to beat) and quit from the pause menu, and its game-over
// sequence run to its end (which ranks the score, counts the game and saves). The text saved then
// must load whole and save again unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "host/keys.h"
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

// One update with exactly these keys down and hit.
void update(std::initializer_list<int> down, std::initializer_list<int> hit = {}) {
    fuzz_recorder->down = down;
    fuzz_recorder->hits.clear();
    for (int key : hit) fuzz_recorder->hits[key] = 1;
    UpdateFuzzGame(fuzz_game);
    fuzz_recorder->hits.clear();
}

// The title's main page, which shows "Name - " and the name, and the boards; with the frame-rate
// key, which flips the loaded switch.
void show_title() {
    bb_tova_TOVA_GameMode = 0;
    bb_tova_TOVA_OptCred = 0;
    bb_tova_TOVA_MenuPos[kMenuPage] = 1;
    update({}, {kKeyF1});
}

// The record as the score send builds, scrambles and escapes it; the name in it is the title's.
void build_record() {
    String record = game_ScoreRecord(0);
    String sent = game_EscapeScore(bb_tova_Scramble(record));
    if (record.Slice(18, 18 + kNameShownChars) != bb_tova_MyName()) __builtin_trap();
    if (sent.Length() < record.Length()) __builtin_trap();
}

// The name-entry page's boxes over the loaded name, and one step down and one up of a character.
void enter_name(size_t size) {
    bb_tova_TOVA_OptCred = 3;
    bb_tova_TOVA_MenuPos[kMenuNameCursor] = static_cast<int>(size % kNameShownChars);
    update({kKeyArrowDown});
    update({});
    update({kKeyArrowUp});
    update({});
    bb_tova_TOVA_OptCred = 0;
}

// The options page with each toggle row whose slot the saved state fills flipped by a press on
// its value, before anything clamps the loaded value.
void toggle_options() {
    bb_tova_TOVA_OptCred = 1;
    const int kY = 300;  // the row's middle and the press, in device pixels (no render yet)
    const struct {
        int row, slot;
    } toggles[] = {{4, kSetInvertStick0}, {5, kSetInvertStick1}, {7, kSetDebug}};
    for (const auto& t : toggles) {
        Array<int>& menu = bb_tova_TOVA_MenuPos;
        menu[kMenuOptionsRow] = 0;  // the row clamps its slot once it is selected
        menu[kMenuOptionsVelocity] = 0;
        menu[kMenuOptionsTarget] = menu[kMenuOptionsPosition] = kY - 116 * t.row;
        update({});  // releases the page's pointer latches
        menu[kMenuOptionsRow] = t.row;
        fuzz_recorder->touchX[0] = static_cast<float>(bb_tova_jscrw / 2 + 72);
        fuzz_recorder->touchY[0] = static_cast<float>(kY);
        update({kKeyTouch0});
        // The press flipped the value (the latch shows it) and the row then clamped it.
        int value = bb_tova_TOVA_Set[t.slot];
        if (bb_tova_kdis[kLatchToggle] != 1 || value < 0 || value > 1) __builtin_trap();
    }
    update({});
    bb_tova_TOVA_OptCred = 2;  // the credits show the count of games played
    update({});
    bb_tova_TOVA_OptCred = 0;
}

// Quits the game from the pause menu as a player does: the back key pauses, up moves the cursor
// from resume to end game, button 1 presses it. Then the game-over sequence runs update by update:
// it returns the game to the title, which ranks the score, counts the game and saves, and it
// clears itself over the title.
void quit_game() {
    update({kKeyEscape});
    update({});  // the pause menu's keys act once released
    update({kKeyArrowUp});
    update({});
    update({'Z'});
    if (bb_tova_TOVA_EndofGame == 0 || bb_tova_TOVA_EndReason != 2) __builtin_trap();
    const int games = bb_tova_TOVA_Set[kSetGamesPlayed];
    const int kSequenceUpdates = 161;  // the counter runs from 1 and clears itself past 160
    for (int n = 0; bb_tova_TOVA_EndofGame != 0 || bb_tova_TOVA_GameMode != 0; ++n) {
        if (n == kSequenceUpdates) __builtin_trap();
        update({});
    }
    if (bb_tova_TOVA_Set[kSetGamesPlayed] != WrappingAdd(games, 1)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clear_saved_tables();
    fuzz_recorder->stored = file_text(data, size);
    bb_tova_Load();

    show_title();
    build_record();
    DrawScoreBoards();
    enter_name(size);
    toggle_options();

    bb_tova_TOVA_GameType = 1 + static_cast<int>(size % 3);
    bb_tova_TOVA_GameMode = 11;
    UpdateFuzzGame(fuzz_game);  // starts the game
    UpdateFuzzGame(fuzz_game);  // plays, with the scores to beat; the pause key's latch opens
    fuzz_recorder->saved.clear();
    quit_game();
    const std::string saved = fuzz_recorder->saved;
    if (saved.empty()) __builtin_trap();
    if (load_and_save(file_text(saved.data(), saved.size())) != saved) __builtin_trap();
    fuzz_recorder->calls.clear();
    collect_everything();
    return 0;
}
