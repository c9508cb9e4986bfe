// Game flow during play: the pause key and on-screen pause button, the pause menu while paused,
// and the game-over banner that slides in, returns the game to the title and clears itself.
#include <algorithm>

#include "framework/tova.h"

namespace {

// Radius around the screen's top-left corner (0, 0) in which a touch pauses the game. The icon is
// drawn at (24, 24), so the reach covers it.
constexpr float kPauseButtonReach = 48.0f;

struct Banner {
    String first;
    String second;
};

// Reasons 1 to 5 choose their own two words. Any other value, 0 included, gives "Game Over".
Banner banner(int reason) {
    switch (reason) {
        case 1: return {String(u"Level"), String(u"Complete")};
        case 2: return {String(u"Quit"), String(u"Game")};
        case 3: return {String(u"You Got"), String(u"Cuddled")};
        case 4: return {String(u"Out Of"), String(u"Time")};
        case 5: return {String(u"!Well"), String(u"Done!")};
        default: return {String(u"Game"), String(u"Over")};
    }
}

// A running game-over banner owns the music: it stops it at its own time, so a pause pressed
// over the banner (which the banner clears again at once) leaves the music alone.
void pause_music() {
    if (bb_tova_TOVA_EndofGame == 0) bb_tova_PauseTune();
}

// Toggles only on the update the back control goes down. kLatchPause stays set until the control
// is released, so holding it does not flip the pause again on every update.
void pause_key() {
    if (bb_tova_PlayKey(kCtlBack, -2) == 0.0f) {
        bb_tova_kdis[kLatchPause] = 0;
        return;
    }
    if (bb_tova_kdis[kLatchPause] != 0) return;
    // Flips between 0 and 1, provided Paused only ever holds 0 or 1.
    bb_tova_TOVA_Paused = 1 - bb_tova_TOVA_Paused;
    bb_tova_kdis[kLatchPause] = 1;
    if (bb_tova_TOVA_Paused == 1) pause_music();
    else bb_tova_ResumeTune();
    bb_tova_LockKeys();
}

// Clears what the pause menu keeps per opening.
void reset_pause_menu() {
    // Runs on every unpaused update of InGame, so the pause menu starts from these values each
    // time it opens.
    bb_tova_TOVA_MenuPos[kMenuPauseColumn] = -64;
    bb_tova_TOVA_MenuPos[kMenuPauseIdle] = 0;
    for (int e : {kToyRing, kToyBallX, kToyBallY, kToyRally, kToyBest}) {
        bb_tova_paused[e] = 0.0f;
    }
}

// The icon is faint (0.1) unless KeyPadMouse is 2. In screenshot mode the icon is not drawn, but
// its touch area still pauses. The pointer latch stops a held touch from pausing again.
void pause_button() {
    bb_tova_ResetDraw();
    bb_tova_SetSize(0.4f);
    bb_tova_Alpha(bb_tova_KeyPadMouse == 2 ? 0.5f : 0.1f);
    if (bb_tova_TOVA_ScreenshotMode != 1) bb_tova_DrawImg(kImgIcons, 24, 24, 0);
    if (bb_tova_MouseIn_Radius(0, 0, kPauseButtonReach) && bb_tova_mdis[kLatchPointer] == 0) {
        bb_tova_TOVA_Paused = 1;
        bb_tova_mdis[kLatchPointer] = 1;
        bb_tova_LockKeys();
        pause_music();
    }
}

}  // namespace

// Only the first call while no banner runs takes effect. Later reasons are ignored until GameOver
// sets EndofGame back to 0.
int bb_tova_EndGame(int reason) {
    if (bb_tova_TOVA_EndofGame == 0) {
        bb_tova_TOVA_EndofGame = 1;
        bb_tova_TOVA_EndReason = reason;
    }
    return 0;
}

int bb_tova_Goto(int mode, int type) {
    bb_tova_TOVA_GameMode = mode;
    // A negative type keeps the current game type.
    if (type >= 0) bb_tova_TOVA_GameType = type;
    return 0;
}

int bb_tova_ShowQuitButton(int n) {
    bb_tova_HasQuit = n;
    return 0;
}

// Two tinted triangles meet along the diagonal. A negative offset moves the first to the left and
// the second to the right, opening the curtain. At 0 the two together cover the screen with margin
// to spare.
void tova_Curtain(float offset, float red) {
    float w = static_cast<float>(bb_tova_jscrw);
    float h = static_cast<float>(bb_tova_jscrh);
    bb_tova_SetRot(45);
    bb_tova_Alpha(0.75f);
    bb_tova_SetCol(red, red, 0);
    bb_tova_Triangle(offset - 124, -128, w + 132 + offset, h + 128, offset - 124, h + 128);
    bb_tova_SetCol(red, red / 2, 0);
    bb_tova_Triangle(-128 - offset, -128, w + 132 - offset, -128, w + 132 - offset, h + 128);
}

int bb_tova_InGame() {
    pause_key();
    // A running banner cancels any pause at once. When the pause menu unpauses, control falls
    // through and this same update draws the pause button.
    if (bb_tova_TOVA_EndofGame > 0) {
        bb_tova_TOVA_Paused = 0;
    } else if (bb_tova_TOVA_Paused == 1) {
        bb_tova_Pause_Menu();
        if (bb_tova_TOVA_Paused != 0) return 0;
    }
    reset_pause_menu();
    pause_button();
    return 0;
}

int bb_tova_GameOver() {
    bb_tova_ResetDraw();
    // EndofGame works as a frame counter: EndGame sets it to 1, and each call here advances it.
    int c = bb_tova_TOVA_EndofGame;
    int n = c + 1;
    bb_tova_TOVA_EndofGame = n;
    // t rises with n up to 90, then falls as 160 - n. d reaches 0 once t is 40 (n = 41 to 120) and
    // is -1280 at t = 0. o is 0 while d is -160 or more (t from 35), so the curtain closes before
    // the words arrive and opens after they leave.
    int t = n <= 90 ? c : 160 - n;
    float d = std::min((t - 40) * 32.0f, 0.0f);  // words
    float o = std::min(2 * d + 320, 0.0f);       // backdrop
    tova_Curtain(o, 50);

    bool portrait = bb_tova_TOVA_Orientation == 1;
    bb_tova_ResetDraw();
    bb_tova_SetCol(255, 255, 255, 1);
    bb_tova_SetSize(portrait ? 1.5f : 2.0f);
    Banner words = banner(bb_tova_TOVA_EndReason);
    float w = static_cast<float>(bb_tova_jscrw);
    float mid = static_cast<float>(bb_tova_jscrh / 2);
    bb_tova_Text(w * (portrait ? 0.4f : 0.35f), mid - d - 36, words.first, 1, 1);
    bb_tova_Text(w * (portrait ? 0.6f : 0.65f), mid + d + 36, words.second, 1, 1);

    if (n == 60) bb_tova_StopTune();
    if (n == 70) bb_tova_PlaySFX(kSfxJingle, 1, 1, 0);
    // At 161 both fields clear, so a later EndGame can start a new banner.
    if (n == 90) bb_tova_TOVA_GameMode = 1;
    if (n > 160) {
        bb_tova_TOVA_EndofGame = 0;
        bb_tova_TOVA_EndReason = 0;
    }
    return 0;
}
