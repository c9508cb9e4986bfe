// The framework's module defaults and collector roots, which start-up sets and queues.
#include "audio/audio.h"
#include "framework/tova.h"
#include "graphics/graphics.h"

// Gives each framework global its start value; every Array made here is one that
// bb_framework_Roots queues, so a new array global belongs in both.
void bb_framework_Defaults() {
    bb_tova_TOVA_Keyword = String(u"Padlock");
    bb_tova_TOVA_Scramble = Array<int>(64);
    bb_tova_TOVA_Levels = 3;
    bb_tova_TOVA_AllowMouseControl = 1;
    // Keyboard input is mixed into block 1 from the start.
    bb_tova_TOVA_MixControls = 1;
    bb_tova_TOVA_DrawStyle = Array<float>(50);
    // Room for 7,500 of the draw list's 20-float records.
    bb_tova_TOVA_Draw = Array<float>(150000);
    bb_tova_TOVA_Loader = 1;
    bb_tova_TOVA_Set = Array<int>(256);
    bb_tova_TOVA_Username = Array<int>(kNameChars);
    bb_tova_TOVA_Seed = 123456;

    bb_tova_TOVA_Score = Array<int>(kScores);
    bb_tova_kdis = Array<int>(50);
    bb_tova_mdis = Array<int>(50);
    bb_tova_TOVA_MenuPos = Array<int>(50);
    // The screen size starts at 800 by 600; the height is set further down.
    bb_tova_jscrw = 800;
    bb_tova_grid = Array<float>(5500000);
    bb_tova_plr = Array<float>(1024);
    bb_tova_obj = Array<float>(10240);
    bb_tova_part = Array<float>(2600);
    bb_tova_astar = Array<float>(2600);
    bb_tova_jscrh = 600;
    // Holds 1024 lines, which bb_tova_AddCredit fills to at most 204 cards.
    bb_tova_TOVA_Cred = Array<String>(1024);
    bb_tova_Joy_Disable = Array<int>(10);
    bb_tova_TOVA_CanSend = 1;
    bb_tova_TOVA_GameVersion = 1;

    bb_tova_TOVA_ImgD = Array<int>(kImageSlots);
    bb_tova_TOVA_Data = Array<float>(50);
    bb_tova_TOVA_TargetSize = 800;
    bb_tova_TOVA_Buffer = Array<float>(150000);
    bb_tova_TOVA_Img = Array<c_Image*>(kImageSlots);
    bb_tova_TOVA_ScrollSpeedX = 8.0f;
    bb_tova_TOVA_ScrollSpeedY = 8.0f;
    bb_tova_TOVA_Touch = Array<float>(128);
    bb_tova_TOVA_Control = Array<float>(500);
    bb_tova_TOVA_SFX = Array<c_Sound*>(kSoundSlots);
    bb_tova_TOVA_ImgW = Array<float>(kImageSlots);
    bb_tova_TOVA_ImgH = Array<float>(kImageSlots);
    bb_tova_TOVA_FontKern = Array<int>(kFontKerningCount);
    // Copies the constant kerning table into a runtime Array.
    for (int i = 0; i < kFontKerningCount; ++i) bb_tova_TOVA_FontKern[i] = kFontKerning[i];
    bb_tova_TOVA_OnScore = Array<int>(kScores);  // laid out like the local table
    bb_tova_TOVA_OnName = Array<String>(kScores);
    bb_tova_paused = Array<float>(5200);
    bb_tova_TOVA_NotifyID = -1;
    bb_tova_TOVA_GameNum = 0;
    bb_tova_TOVA_WebReceived = String();
    bb_tova_TOVA_LastTune = String();
    bb_tova_TOVA_NotifyText = String();
    // The remaining numeric globals start at 0, each chained assignment converting the value to
    // its target's type.
    bb_tova_Sprtup = bb_tova_Bufferup = bb_tova_RealW = bb_tova_RealH = bb_tova_WRealW =
        bb_tova_WRealH = bb_tova_TOVA_Orientation = bb_tova_TOVA_Font = bb_tova_KeyPadMouse =
        bb_tova_overscan = bb_tova_mdAll = bb_tova_mx = bb_tova_my = bb_tova_mPadcx =
        bb_tova_mPadcy = bb_tova_mwx = bb_tova_mwy = bb_tova_msx = bb_tova_msy =
        bb_tova_TOVA_LChan = bb_tova_TOVA_MusicPlaying = bb_tova_TOVA_DebugMode =
        bb_tova_TOVA_ScreenshotMode = bb_tova_TOVA_Fullscreen = bb_tova_isOuya =
        bb_tova_TOVA_GameMode = bb_tova_TOVA_GameType = bb_tova_TOVA_Paused =
        bb_tova_TOVA_EndofGame = bb_tova_TOVA_EndReason = bb_tova_TOVA_OptCred =
        bb_tova_HasQuit = bb_tova_TOVA_Creds = bb_tova_TOVA_UserIDA = bb_tova_TOVA_UserIDB =
        bb_tova_TOVA_AllowName = bb_tova_TOVA_Partto = 0;
    // Both credit counters start at 0, so the credits open on the first card at the start of its
    // cycle.
    bb_tova_TOVA_CredTickA = bb_tova_TOVA_CredTickB = bb_tova_TOVA_ForceSend = bb_tova_TOVA_LastPlay =
        bb_tova_TOVA_LastRank = bb_tova_TOVA_OnlineBoard = 0;
    bb_tova_TOVA_Scale = bb_tova_scrx = bb_tova_scry = bb_tova_aimx = bb_tova_aimy =
        bb_tova_TOVA_ScrollX = bb_tova_TOVA_ScrollY = bb_tova_mPadx = bb_tova_mPady = 0.0f;
}

// Queues for marking each of the 29 Array globals made by bb_framework_Defaults, one for one with
// that list.
void bb_framework_Roots() {
    gc_mark_q(bb_tova_TOVA_Scramble);
    gc_mark_q(bb_tova_TOVA_DrawStyle);
    gc_mark_q(bb_tova_TOVA_Draw);
    gc_mark_q(bb_tova_TOVA_Set);
    gc_mark_q(bb_tova_TOVA_Username);
    gc_mark_q(bb_tova_TOVA_Score);
    gc_mark_q(bb_tova_kdis);
    gc_mark_q(bb_tova_mdis);
    gc_mark_q(bb_tova_TOVA_MenuPos);
    gc_mark_q(bb_tova_grid);
    gc_mark_q(bb_tova_plr);
    gc_mark_q(bb_tova_obj);
    gc_mark_q(bb_tova_part);
    gc_mark_q(bb_tova_astar);
    gc_mark_q(bb_tova_TOVA_Cred);
    gc_mark_q(bb_tova_Joy_Disable);
    gc_mark_q(bb_tova_TOVA_ImgD);
    gc_mark_q(bb_tova_TOVA_Data);
    gc_mark_q(bb_tova_TOVA_Buffer);
    gc_mark_q(bb_tova_TOVA_Img);
    gc_mark_q(bb_tova_TOVA_Touch);
    gc_mark_q(bb_tova_TOVA_Control);
    gc_mark_q(bb_tova_TOVA_SFX);
    gc_mark_q(bb_tova_TOVA_ImgW);
    gc_mark_q(bb_tova_TOVA_ImgH);
    gc_mark_q(bb_tova_TOVA_FontKern);
    gc_mark_q(bb_tova_TOVA_OnScore);
    gc_mark_q(bb_tova_TOVA_OnName);
    gc_mark_q(bb_tova_paused);
}
