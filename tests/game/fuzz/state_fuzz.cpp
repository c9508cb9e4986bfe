// libFuzzer target: any bytes as the saved-state file, read as the game reads it at creation,
// then used as the game uses it: the title page with the name and the score boards, the score
// record built for sending, the name-entry, options and credits pages over the loaded values, a
// game started, played (with the scores to beat) and quit from the pause menu, and its game-over
// sequence run to its end (which ranks the score, counts the game and saves). The text saved then
// must load whole and save again unchanged. game_state_reload_fuzz checks the reading alone, many
// times faster.
#include <cstdint>
#include <initializer_list>

#include "host/keys.h"
#include "tests/game/fuzz/fuzz_game.h"
#include "tests/game/fuzz/state_file.h"
#include "tests/support/test_application.h"

namespace {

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
// from resume to end game, button 1 presses it. Then the game-over sequence runs to its end: it
// returns the game to the title, which ranks the score, counts the game and saves, and it clears
// itself over the title.
void quit_game() {
    update({kKeyEscape});
    update({});  // the pause menu's keys act once released
    update({kKeyArrowUp});
    update({});
    update({'Z'});
    if (bb_tova_TOVA_EndofGame == 0 || bb_tova_TOVA_EndReason != 2) __builtin_trap();
    const int games = bb_tova_TOVA_Set[kSetGamesPlayed];
    // The sequence's counter runs from 1: the music stops at 60, the jingle sounds at 70, the game
    // returns to the title at 90 (the update after ranks, counts and saves) and it clears itself
    // past 160. The updates between move only the banner and the crawlers, which no loaded value
    // steers: the counter skips them, so that an input takes a few updates, not 160.
    for (int next : {60, 70, 90, 91, 161}) {
        bb_tova_TOVA_EndofGame = next - 1;
        update({});
    }
    if (bb_tova_TOVA_EndofGame != 0 || bb_tova_TOVA_GameMode != 0) __builtin_trap();
    if (bb_tova_TOVA_Set[kSetGamesPlayed] != WrappingAdd(games, 1)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClearSavedTables();
    LoadStateFile(data, size);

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
    CheckReloads(saved);
    fuzz_recorder->calls.clear();
    collect_everything();
    return 0;
}
