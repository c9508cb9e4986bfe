// The framework's screens: the in-game step with its pause menu and game-over banner, and the
// overlay pages (options, credits, name entry) that the game runs while bb_tova_TOVA_OptCred is
// 1, 2 or 3, plus the score board panels and the in-game score line.
//
// Included from tova.h, which declares the game-flow state itself (mode, type, pause, end).
#pragma once

#include "runtime/runtime.h"

// ------------------------------------------------------------------ game flow

int bb_tova_EndGame(int reason);
int bb_tova_Goto(int mode, int type);
int bb_tova_ShowQuitButton(int n);
int bb_tova_InGame();
// Two triangles at rotation 45 and alpha 0.75 that cover the screen and a 128-pixel margin when
// the offset is 0, in colours (red, red, 0) and (red, red / 2, 0); as the offset grows they part
// to the left and right. The game-over banner's backdrop and the title's curtain.
void tova_Curtain(float offset, float red);
int bb_tova_GameOver();

// ------------------------------------------------------------------ pause menu

int bb_tova_Pause_Menu();

// ------------------------------------------------------------------ overlay pages

// The pages' shared background: the colour cycle picked by the argument and the drifting tiles.
void tova_PageBackground(int background);

// Opens the options page over the current screen, after the opener has closed every latch: the
// list slides to its top and brings the selected row into view (the latch closing also raised
// the page's fling flag, which would otherwise hold that row wherever it lies).
void tova_OpenOptions();
int bb_tova_Options(int background);
int bb_tova_Option(int y, int slot, int row, int icon, String label, int min, int max, int style);

extern int bb_tova_TOVA_CredTickA;
extern int bb_tova_TOVA_CredTickB;
int bb_tova_AddCredit(String l0, String l1, String l2, String l3, String l4, int row = -1);
int bb_tova_DefaultCredits();
int bb_tova_Credits(int background);

extern int bb_tova_TOVA_ForceSend;
int bb_tova_EnterName(int background);

// ------------------------------------------------------------------ score board views

extern int bb_tova_TOVA_LastPlay;
extern int bb_tova_TOVA_LastRank;
extern int bb_tova_TOVA_OnlineBoard;

// b = 0 draws the local panel centred on (x, y), a = 0 the online panel (once the server has
// answered) at the mirror position (jscrw - x, y); both at the given scale of the 256-pixel
// panel, everything in it scaled alike.
int bb_tova_Draw_Scoreboard(float x, float y, int a, int b, float scale = 1.0f);
int bb_tova_ShowScores(int style, int spare, int p2, int p3, int p4, int p5);
int bb_tova_OpenGameCenter(int n, String id);
int bb_tova_GC_PostScore(int score, int board);
