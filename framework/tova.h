// The arcade framework: flat world and settings tables, the draw list recorded during an update
// and replayed at render time, bitmap-font text, numbered image and sound slots, merged controls,
// particles and stars, the saved-state string and the player's identity.
//
// Every table is a flat array read by element number; the constants below name those numbers.
#pragma once

#include "runtime/runtime.h"

class c_Image;
class c_Sound;

// ------------------------------------------------------------------ element numbers

// Drawing style (bb_tova_TOVA_DrawStyle).
constexpr int kStyleAlpha = 0;
constexpr int kStyleRed = 1;  // green 2, blue 3
constexpr int kStyleScaleX = 4;
constexpr int kStyleScaleY = 5;
constexpr int kStyleRotation = 6;
constexpr int kStyleSkewX = 7;
constexpr int kStyleSkewY = 8;
constexpr int kStyleBgRed = 11;  // current background: red 11, green 12, blue 13
constexpr int kStyleBgAlpha = 14;
constexpr int kStyleBgTarget = 15;  // target background: red 15, green 16, blue 17

// Draw records: 20 floats each.
constexpr int kRecordFloats = 20;
constexpr int kRecordStyleSlots = 9;  // elements 0..8 copy style slots 0..8
constexpr int kRecordCommand = 9;
constexpr int kRecordSlot = 10;
constexpr int kRecordOperands = 11;
constexpr int kMaxRecordIndex = 5000;  // a list holds records 0..5000

constexpr int kCmdImage = 1;
constexpr int kCmdRect = 2;
constexpr int kCmdOval = 3;
constexpr int kCmdTriangle = 4;
constexpr int kCmdLine = 5;
constexpr int kCmdSkew = 101;
constexpr int kCmdBlend = 102;

// Control blocks (bb_tova_TOVA_Control): five blocks of 100, block 0 the keyboard.
constexpr int kBlockSize = 100;
constexpr int kBlocks = 5;
constexpr int kCtlUp = 0;
constexpr int kCtlLeft = 3;
constexpr int kCtlRight = 5;
constexpr int kCtlDown = 8;
constexpr int kCtlButtons = 6;   // action buttons 1..6 at 10..15
constexpr int kCtlButton1 = 10;
constexpr int kCtlButton2 = 11;
constexpr int kCtlButton3 = 12;
constexpr int kCtlButton4 = 13;
constexpr int kCtlBack = 20;
constexpr int kCtlBackAlias = 99;  // PlayKey's name for the back element
constexpr int kCtlStick0X = 21;
constexpr int kCtlStick0Y = 22;
constexpr int kCtlStick1X = 31;
constexpr int kCtlStick1Y = 32;

// Latches: 50 key latches (bb_tova_kdis) and 50 pointer latches (bb_tova_mdis); a control acts
// only while its latch is open (0).
constexpr int kLatchMenu = 0;       // the title menus' and the name entry's one key latch
constexpr int kLatchPauseMenu = 1;  // the pause menu's keys
// The name entry keeps its key repeat in key latches 1 and 2 (the pause menu never shows with
// it): updates until the next step, and the wait that the next step sets.
constexpr int kNameRepeatTimer = 1;
constexpr int kNameRepeatDelay = 2;
constexpr int kLatchTitle = 9;      // the title opens it while no pointer is down; unread
constexpr int kLatchButton1 = 10;   // action button 1 in play: the bomb drop
constexpr int kLatchPause = 20;     // the back control in play: pause
constexpr int kLatchConfirm = 30;   // the options page's: buttons 1 and 2
constexpr int kLatchSideways = 31;  // ... left and right
constexpr int kLatchCursor = 32;    // ... up and down
constexpr int kLatchToggle = 33;    // ... a press that selected a row or flipped a toggle
constexpr int kLatchGesture = 34;   // ... what the current press does (not a latch: a gesture)
constexpr int kLatchClose = 38;     // the options and credits pages': button 3 and back
constexpr int kLatchFling = 47;     // the options page's: 1 after a drag flung the list
constexpr int kLatchPointer = 0;    // the pointer latch, in bb_tova_mdis

// Pointer table (bb_tova_TOVA_Touch): ten touch records of 10, the merged pointer at 100.
constexpr int kTouches = 10;
constexpr int kTouchRecord = 10;
constexpr int kTouchPressed = 0;  // in a record: 1.0 while it is down
constexpr int kTouchX = 1;        // ... and its virtual position
constexpr int kTouchY = 2;
constexpr int kPointer = 100;     // the merged pointer, laid out as a record

// Statistics (bb_tova_TOVA_Data).
constexpr int kDataUpdatesPerSecond = 1;
constexpr int kDataRendersPerSecond = 2;
constexpr int kDataRecordsReplayed = 3;
constexpr int kDataUpdateSampleTime = 6;
constexpr int kDataRenderSampleTime = 7;
constexpr int kDataUpdatesCounted = 8;
constexpr int kDataRendersCounted = 9;
constexpr int kDataUpdatesTotal = 48;
constexpr int kDataRendersTotal = 49;

// Settings slots (bb_tova_TOVA_Set).
constexpr int kSetMusic = 0;
constexpr int kSetEffects = 1;
constexpr int kSetGamesPlayed = 5;
constexpr int kSetGameNumber = 6;
constexpr int kSetInvertStick0 = 11;
constexpr int kSetInvertStick1 = 12;
constexpr int kSetOverscan = 21;
constexpr int kSetDebug = 22;
constexpr int kSetScreenshot = 23;
constexpr int kSetLoaderStarted = 100;  // the game's loader sets it at its first step; unread
constexpr int kSetSaved = 201;   // slots 0..200 are saved
constexpr int kSetUsable = 250;  // SetSet reaches slots 0..249
constexpr int kSetRead = -3717;  // SetSet's "read" value

// Score table (bb_tova_TOVA_Score): 20 ints per mode.
constexpr int kScores = 10000;  // 500 modes, all saved
constexpr int kScoreBlock = 20;
constexpr int kScoreRanks = 5;    // five best, five last and five award counts
constexpr int kScoreBest = 0;     // best first
constexpr int kScoreLast = 5;     // newest first
constexpr int kScoreAwards = 10;  // the awards of the best score of the same rank

// The player's name (bb_tova_TOVA_Username): character codes minus 32, of which the first 13 are
// shown and sent.
constexpr int kNameChars = 16;
constexpr int kNameShownChars = 13;

// The saved-state text, "TOVA_v2.0|" and then every number followed by "|": fields numbered as a
// split on "|" gives them. The header, the saved settings and their checksum, the name and the
// identity and one checksum over both, then the scores with a checksum after each full block of
// 32. The window test scripts read these constants from this file (tests/support/game_window.sh).
constexpr int kFieldHeader = 0;
constexpr int kFieldSettings = 1;  // settings slot s in field kFieldSettings + s
constexpr int kFieldSettingsChecksum = kFieldSettings + kSetSaved;
constexpr int kFieldName = kFieldSettingsChecksum + 1;  // name character i in kFieldName + i
constexpr int kFieldUserIDA = kFieldName + kNameChars;
constexpr int kFieldUserIDB = kFieldUserIDA + 1;
constexpr int kFieldUserChecksum = kFieldUserIDB + 1;
constexpr int kFieldScores = kFieldUserChecksum + 1;
constexpr int kScoresPerChecksum = 32;  // the last 16 scores form no full block and have none
constexpr int tova_ScoreField(int i) { return kFieldScores + i + i / kScoresPerChecksum; }
constexpr int tova_BlockChecksumField(int block) {
    return tova_ScoreField((block + 1) * kScoresPerChecksum - 1) + 1;
}
// The number of fields; each is followed by "|", so a split gives one more, empty, part.
constexpr int kSavedFields = tova_ScoreField(kScores - 1) + 1;
// Files saved by earlier runs must still read.
static_assert(kFieldSettingsChecksum == 202 && kFieldName == 203 && kFieldUserIDA == 219 &&
                  kFieldUserChecksum == 221 && kFieldScores == 222 && kSavedFields == 10534,
              "the saved-state layout is fixed");

// World tables: the framework's fields; the game lays out the rest.
constexpr int kPlrRecord = 100;
constexpr int kPlrScore = 50;
constexpr int kPlrIcons = 51;       // a count shown as up to three icons
constexpr int kPlrAwards = 52;
constexpr int kPlrShownScore = 53;  // the score line's number, moving toward the score
constexpr int kObjRecord = 10;
constexpr int kObjState = 0;  // 0: the slot is free
// Particles and stars: records of 10 alike.
constexpr int kPartRing = 250;
constexpr int kPartRecord = 10;
constexpr int kPartKind = 0;  // 0 free; a star's image frame
constexpr int kPartX = 1;
constexpr int kPartY = 2;
constexpr int kPartVx = 3;
constexpr int kPartVy = 4;
constexpr int kPartRotation = 5;
constexpr int kPartSpin = 6;
constexpr int kPartLife = 7;
constexpr int kPartExtra = 8;  // the bounce floor, the number shown, else a random 0..15
constexpr int kPartColour = 9;
constexpr int kStarDepth = 3;  // a star's, in place of the velocity
constexpr int kStars = 251;
constexpr float kNoParticle = -3717.0f;  // Gimme's x for "no score particle"
constexpr int kClockSeed = -9323973;     // SeedRnd's "seed from the clock"

// The pause menu's toy table (bb_tova_paused).
constexpr int kToyRing = 0;
constexpr int kToyBallX = 1;
constexpr int kToyBallY = 2;
constexpr int kToyVelocityX = 3;
constexpr int kToyVelocityY = 4;
constexpr int kToySpeed = 5;
constexpr int kToyCooldown = 6;
constexpr int kToySpin = 7;
constexpr int kToyRally = 8;
constexpr int kToyBest = 9;
constexpr int kToyTrailPoints = 900;  // trail points 1..899, five floats each at 5n + 10

// Slots.
constexpr int kImageSlots = 150;
constexpr int kSoundSlots = 100;
constexpr int kSoundChannels = 32;

// Image slots the framework draws from; the game fills them (slots from 70 up hold common
// pictures).
constexpr int kImgMonoFont = 65;  // a font in this slot advances every character alike
constexpr int kImgDebris = 70;
constexpr int kImgSparks = 71;
constexpr int kImgSmoke = 72;
constexpr int kImgStars = 74;
constexpr int kImgOptions = 81;
constexpr int kImgScoreboard = 82;
constexpr int kImgIcons = 90;
constexpr int kImgRings = 91;

// Sound slots the framework plays.
constexpr int kSfxJingle = 96;  // the game-over banner's sound
constexpr int kSfxMove = 98;    // a cursor move or a changed value
constexpr int kSfxChoose = 99;  // a confirm, an open or a close

// Menu positions (bb_tova_TOVA_MenuPos): cursors and slide positions of the menus and pages.
constexpr int kMenuPage = 0;          // the title's page: 1 main, 2 difficulty
constexpr int kMenuMainCursor = 1;    // the main page's entry; -1 the badge button
constexpr int kMenuListCursor = 2;    // the title menu's current list (the difficulties): cursor
constexpr int kMenuStartChosen = 3;   // 1 once "Start Game" was chosen; nothing reads it
constexpr int kMenuCurtain = 5;       // the title curtain's offset, 0 (shut) to jscrw
constexpr int kMenuTitleSlide = 10;   // the title art's slide counter, up to 140
constexpr int kMenuListLength = 12;   // the number of entries of that list
constexpr int kMenuPauseCursor = 40;  // 0 end game, 1 resume, 2 options
constexpr int kMenuPauseColumn = 41;  // x of the pause menu's buttons, -64 (hidden) to 64
constexpr int kMenuPauseIdle = 42;    // updates without input, up to 600
constexpr int kMenuPauseGear = 43;    // the options gear's angle
constexpr int kMenuOptionsVelocity = 46;
// Element 47 is the open overlay page's own position: the options page's scroll target, the
// name entry's cursor.
constexpr int kMenuOptionsTarget = 47;
constexpr int kMenuNameCursor = 47;
constexpr int kMenuOptionsPosition = 48;
constexpr int kMenuOptionsRow = 49;

// ------------------------------------------------------------------ draw list and style

extern Array<float> bb_tova_TOVA_DrawStyle;
extern Array<float> bb_tova_TOVA_Draw;
extern int bb_tova_Sprtup;
extern Array<float> bb_tova_TOVA_Buffer;
extern int bb_tova_Bufferup;

int bb_tova_DrawImg(int slot, float x, float y, int frame);
int bb_tova_Rect(float x, float y, float w, float h, float hx, float hy);
int bb_tova_Oval(float x, float y, float w, float h, float hx, float hy);
int bb_tova_Triangle(float x1, float y1, float x2, float y2, float x3, float y3);
int bb_tova_Line(float x1, float y1, float x2, float y2);
int bb_tova_SetSkew(float sx, float sy);
int bb_tova_SetCol(float r, float g, float b, float a = -100.0f);
int bb_tova_Alpha(float a);
int bb_tova_SetSize(float x, float y = -37171.0f);
int bb_tova_SetRot(float r);
int bb_tova_SetCLSCol(int r, int g, int b, float a);
int bb_tova_Ink(int n, float brightness);
int bb_tova_InkRot(float degrees, float amplitude, float offset);
int bb_tova_BGRot(float degrees, float amplitude, float offset);
int bb_tova_ResetDraw();

// ------------------------------------------------------------------ replay and virtual screen

extern int bb_tova_jscrw;
extern int bb_tova_jscrh;
extern int bb_tova_TOVA_TargetSize;
extern float bb_tova_TOVA_Scale;
extern int bb_tova_RealW;
extern int bb_tova_RealH;
extern int bb_tova_WRealW;
extern int bb_tova_WRealH;
extern int bb_tova_TOVA_Orientation;
extern float bb_tova_scrx;
extern float bb_tova_scry;
extern float bb_tova_aimx;
extern float bb_tova_aimy;
extern float bb_tova_TOVA_ScrollX;
extern float bb_tova_TOVA_ScrollY;
extern float bb_tova_TOVA_ScrollSpeedX;
extern float bb_tova_TOVA_ScrollSpeedY;
extern Array<float> bb_tova_TOVA_Data;

int bb_tova_Buffer();
int bb_tova_RenderWorld(int width);

// ------------------------------------------------------------------ bitmap-font text

extern int bb_tova_TOVA_Font;
extern Array<int> bb_tova_TOVA_FontKern;
// The kerning table's starting values, which module initialisation copies.
constexpr int kFontKerningCount = 112;
extern const int kFontKerning[kFontKerningCount];
extern int bb_tova_KeyPadMouse;
extern int bb_tova_overscan;

int bb_tova_LoadFont(int slot, String name);
int bb_tova_Text(float x, float y, String s, float ax, float ay, float phase = 0.0f,
                 float amp = 0.0f);
String bb_tova_Left(String s, int n);
String bb_tova_Right(String s, int n);
String bb_tova_rstr(String s, int n, String fill);

// ------------------------------------------------------------------ controls and pointer

extern Array<float> bb_tova_TOVA_Control;
extern int bb_tova_TOVA_MixControls;
extern int bb_tova_TOVA_AllowMouseControl;
extern Array<int> bb_tova_Joy_Disable;
extern Array<float> bb_tova_TOVA_Touch;
extern int bb_tova_mdAll;
extern int bb_tova_mx;
extern int bb_tova_my;
extern int bb_tova_mPadcx;
extern int bb_tova_mPadcy;
extern float bb_tova_mPadx;
extern float bb_tova_mPady;
extern int bb_tova_mwx;
extern int bb_tova_mwy;
extern int bb_tova_msx;
extern int bb_tova_msy;
extern Array<int> bb_tova_kdis;
extern Array<int> bb_tova_mdis;

int bb_tova_DoControls();
float bb_tova_PlayKey(int element, int player);
float bb_tova_ControlX(int player, int stick);
float bb_tova_ControlY(int player, int stick);
int bb_tova_GuessControlMethod();
int bb_tova_LockKeys();
int bb_tova_AllowMouseAnalogue(int on);
int bb_tova_MixControls(int on);

// ------------------------------------------------------------------ image and sound slots, music

extern Array<c_Image*> bb_tova_TOVA_Img;
extern Array<float> bb_tova_TOVA_ImgW;
extern Array<float> bb_tova_TOVA_ImgH;
extern Array<int> bb_tova_TOVA_ImgD;
extern Array<c_Sound*> bb_tova_TOVA_SFX;
extern int bb_tova_TOVA_LChan;
extern String bb_tova_TOVA_LastTune;
extern int bb_tova_TOVA_MusicPlaying;

// The game's own data folder: its number and a slash.
String tova_GameFolder();
int bb_tova_LoadImg(int slot, String name, int frameWidth, int frameHeight, int frames);
// Starts decoding, off the main thread, the picture that bb_tova_LoadImg or bb_tova_LoadFont
// will load into the slot by that name; true once that load has nothing left to wait for.
bool tova_DecodeImgAhead(int slot, String name);
int bb_tova_LoadSFX(int slot, int number = -1);
int bb_tova_PlaySFX(int slot, float rate = -1.0f, float volume = 1.0f, float pan = 0.0f);
int bb_tova_PlayTune(String name, int flags);
int bb_tova_StopTune();
int bb_tova_PauseTune();
int bb_tova_ResumeTune();

// ------------------------------------------------------------------ world update and hot keys

extern int bb_tova_TOVA_DebugMode;
extern int bb_tova_TOVA_ScreenshotMode;
extern int bb_tova_TOVA_Fullscreen;
extern int bb_tova_isOuya;
extern Array<int> bb_tova_TOVA_MenuPos;

int bb_tova_UpdateWorld();
// Counts one update or render into the statistics elements given; once a second the count
// becomes the rate.
void tova_CountRate(int total, int counted, int perSecond, int sampleTime);
int bb_tova_FullscreenFlip();

// ------------------------------------------------------------------ game flow state
// Kept here for the screens: mode, difficulty, pause, game-over sequence, overlay page.

extern int bb_tova_TOVA_GameMode;
extern int bb_tova_TOVA_GameType;
extern int bb_tova_TOVA_Paused;
extern int bb_tova_TOVA_EndofGame;
extern int bb_tova_TOVA_EndReason;
extern int bb_tova_TOVA_OptCred;
extern int bb_tova_HasQuit;
extern Array<float> bb_tova_paused;
extern Array<String> bb_tova_TOVA_Cred;
extern int bb_tova_TOVA_Creds;
extern int bb_tova_TOVA_Levels;
extern int bb_tova_TOVA_Loader;
extern int bb_tova_TOVA_CanSend;
extern int bb_tova_TOVA_NotifyID;
extern String bb_tova_TOVA_NotifyText;
extern String bb_tova_TOVA_WebReceived;
extern Array<int> bb_tova_TOVA_OnScore;
extern Array<String> bb_tova_TOVA_OnName;

// ------------------------------------------------------------------ hit tests and buttons

int bb_tova_MouseIn(float x, float y, float w, float h);
int bb_tova_MouseIn_Centered(float cx, float cy, float w, float h);
int bb_tova_MouseIn_Radius(float x, float y, float r);
int bb_tova_Button(int slot, float x, float y, int frame);
// The hit half of bb_tova_Button, for callers that draw the button themselves.
int tova_ButtonHit(int slot, float x, float y);

// ------------------------------------------------------------------ settings and saved state

extern Array<int> bb_tova_TOVA_Set;
extern Array<int> bb_tova_TOVA_Score;
extern Array<int> bb_tova_TOVA_Username;
extern int bb_tova_TOVA_UserIDA;
extern int bb_tova_TOVA_UserIDB;
extern int bb_tova_TOVA_GameNum;
extern int bb_tova_TOVA_GameVersion;
extern int bb_tova_TOVA_AllowName;

int bb_tova_SetSet(int slot, int value);
int bb_tova_SetDefaults();
int bb_tova_SetOUYA(int on);
int bb_tova_AllowName(int on);
int bb_tova_Save();
int bb_tova_Load();
// The music volume that settings slot 0 asks for; clamps the slot into 0..10 first.
float tova_MusicVolume();
// The saved-state string of the current tables, and the restoring of the tables from one. The
// restoring is false when a non-empty text was not taken whole: a part of it was missing, extra,
// not written as a save writes it, or rejected by a check (so defaults or a fresh identity took
// its place), or the text is not a saved state at all.
String tova_SavedState();
bool tova_RestoreState(String text);

// ------------------------------------------------------------------ identity and scramble

extern int bb_tova_TOVA_Seed;
extern String bb_tova_TOVA_Keyword;
extern Array<int> bb_tova_TOVA_Scramble;

int bb_tova_NewUser();
String bb_tova_MyName();
String bb_tova_MyUserID();
// The font frame a stored name character shows as: 0..128 show as themselves, any other value
// as a space (0).
int tova_NameFrame(int value);
int bb_tova_SetGameNumber(int n);
int bb_tova_SetKeyword(String k);
int bb_tova_Rescramble();
String bb_tova_Scramble(String s);

// ------------------------------------------------------------------ world tables and random
// helpers

extern Array<float> bb_tova_grid;
extern Array<float> bb_tova_plr;
extern Array<float> bb_tova_obj;
extern Array<float> bb_tova_part;
extern Array<float> bb_tova_astar;
extern int bb_tova_TOVA_Partto;

int bb_tova_ResetGrid();
int bb_tova_ResetPlrs();
int bb_tova_ResetObjs();
int bb_tova_ResetParticles();
int bb_tova_FlushGame(int grid, int players, int objects);
int bb_tova_FreeObj(int max, int stride);
int bb_tova_Gimme(int points, float x, float y, int player);
int bb_tova_SeedRnd(int n);
int bb_tova_Rand(float lo, float hi);
float bb_tova_Dist(float x1, float y1, float x2, float y2);

// ------------------------------------------------------------------ particles and stars

// Advances bb_tova_TOVA_Partto to the next ring slot and returns it (a position set from outside
// the ring is brought back into it first).
int tova_NextParticleSlot();
int bb_tova_ThrowParticle(float x, float y, int kind, int param, float angle, float speed);
int bb_tova_DoParticles();
int bb_tova_ResetStars();
int bb_tova_DoStars(float dx, float dy, float parallax, float scale, float alpha);

#include "framework/screens.h"

// The framework's defaults and collector roots, for the program's start-up.
void bb_framework_Defaults();
void bb_framework_Roots();
