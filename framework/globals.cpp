// The framework's module globals. Their defaults are set at start-up (defaults.cpp); here
// every one starts at zero, the empty string or the empty array. The image and sound slots live
// with the slot code, which knows their element types.
#include "framework/tova.h"

// Draw list and style.
Array<float> bb_tova_TOVA_DrawStyle;
Array<float> bb_tova_TOVA_Draw;
int bb_tova_Sprtup;
Array<float> bb_tova_TOVA_Buffer;
int bb_tova_Bufferup;

// Replay and virtual screen.
int bb_tova_jscrw;
int bb_tova_jscrh;
int bb_tova_TOVA_TargetSize;
float bb_tova_TOVA_Scale;
int bb_tova_RealW;
int bb_tova_RealH;
int bb_tova_WRealW;
int bb_tova_WRealH;
int bb_tova_TOVA_Orientation;
float bb_tova_scrx;
float bb_tova_scry;
float bb_tova_aimx;
float bb_tova_aimy;
float bb_tova_TOVA_ScrollX;
float bb_tova_TOVA_ScrollY;
float bb_tova_TOVA_ScrollSpeedX;
float bb_tova_TOVA_ScrollSpeedY;
Array<float> bb_tova_TOVA_Data;

// Text.
int bb_tova_TOVA_Font;
Array<int> bb_tova_TOVA_FontKern;
int bb_tova_KeyPadMouse;
int bb_tova_overscan;

// Controls and pointer.
Array<float> bb_tova_TOVA_Control;
int bb_tova_TOVA_MixControls;
int bb_tova_TOVA_AllowMouseControl;
Array<int> bb_tova_Joy_Disable;
Array<float> bb_tova_TOVA_Touch;
int bb_tova_mdAll;
int bb_tova_mx;
int bb_tova_my;
int bb_tova_mPadcx;
int bb_tova_mPadcy;
float bb_tova_mPadx;
float bb_tova_mPady;
int bb_tova_mwx;
int bb_tova_mwy;
int bb_tova_msx;
int bb_tova_msy;
Array<int> bb_tova_kdis;
Array<int> bb_tova_mdis;

// Slot tables and music.
Array<float> bb_tova_TOVA_ImgW;
Array<float> bb_tova_TOVA_ImgH;
Array<int> bb_tova_TOVA_ImgD;
int bb_tova_TOVA_LChan;
String bb_tova_TOVA_LastTune;
int bb_tova_TOVA_MusicPlaying;

// World update.
int bb_tova_TOVA_DebugMode;
int bb_tova_TOVA_ScreenshotMode;
int bb_tova_TOVA_Fullscreen;
int bb_tova_isOuya;
Array<int> bb_tova_TOVA_MenuPos;

// Game flow and the screens' state.
int bb_tova_TOVA_GameMode;
int bb_tova_TOVA_GameType;
int bb_tova_TOVA_Paused;
int bb_tova_TOVA_EndofGame;
int bb_tova_TOVA_EndReason;
int bb_tova_TOVA_OptCred;
int bb_tova_HasQuit;
Array<float> bb_tova_paused;
Array<String> bb_tova_TOVA_Cred;
int bb_tova_TOVA_Creds;
int bb_tova_TOVA_Levels;
int bb_tova_TOVA_Loader;
int bb_tova_TOVA_CanSend;
int bb_tova_TOVA_NotifyID;
String bb_tova_TOVA_NotifyText;
String bb_tova_TOVA_WebReceived;
Array<int> bb_tova_TOVA_OnScore;
Array<String> bb_tova_TOVA_OnName;

// Settings, saved state and identity.
Array<int> bb_tova_TOVA_Set;
Array<int> bb_tova_TOVA_Score;
Array<int> bb_tova_TOVA_Username;
int bb_tova_TOVA_UserIDA;
int bb_tova_TOVA_UserIDB;
int bb_tova_TOVA_GameNum;
int bb_tova_TOVA_GameVersion;
int bb_tova_TOVA_AllowName;
int bb_tova_TOVA_Seed;
String bb_tova_TOVA_Keyword;
Array<int> bb_tova_TOVA_Scramble;

// World tables.
Array<float> bb_tova_grid;
Array<float> bb_tova_plr;
Array<float> bb_tova_obj;
Array<float> bb_tova_part;
Array<float> bb_tova_astar;
int bb_tova_TOVA_Partto;
