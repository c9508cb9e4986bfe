// Named access to the framework's world tables as the game lays them out: grid cells of 10
// floats on a fixed row pitch of 128 cells, player 1's record and object slots of 10 floats.
#pragma once

#include "framework/tova.h"

constexpr int kRowPitch = 128;
constexpr int kCellFloats = 10;
constexpr int kCellSize = 32;  // pixels per cell

// Cell fields.
constexpr int kCellKind = 0;  // 0 outside, 1 wall, 2 floor; during generation 0 open, 1 solid
constexpr int kCellWork = 1;
constexpr int kCellLabel = 2;
constexpr int kKindWall = 1;
constexpr int kKindFloor = 2;

// Player 1's elements.
constexpr int kPlrX = 1;
constexpr int kPlrY = 2;
constexpr int kPlrWalkFactor = 11;
constexpr int kPlrBombRunning = 15;
constexpr int kPlrArmed = 21;
constexpr int kPlrCharge = 22;
constexpr int kPlrBombs = 55;
constexpr int kPlrWidth = 61;  // highest cell index in x; 62 in y
constexpr int kPlrHeight = 62;
constexpr int kPlrArea = 66;
constexpr int kPlrTargetArea = 67;
constexpr int kPlrComplete = 69;

// Object slots and their elements.
constexpr int kCrawlers = 51;  // slots 0..50
constexpr int kBombSlot = 100;
constexpr int kLiveSlots = 101;
constexpr int kObjX = 1;
constexpr int kObjY = 2;
constexpr int kObjSpeed = 3;  // the radius once it explodes
constexpr int kObjDir = 4;
constexpr int kObjHue = 7;
constexpr int kObjLook = 8;
constexpr int kObjChain = 9;
// The object states (element kObjState, which the framework reads as free while 0).
constexpr int kStateCrawler = 1;
constexpr int kStateBlast = 2;
constexpr int kStateBomb = 3;
constexpr int kStateStrong = 4;

constexpr int kLevelSize = 32;  // cells 0..32 in each direction
constexpr int kMaxTargetArea = 300;
constexpr int kAreaTolerance = 30;  // a level is accepted within this of the target

inline float& game_cell(int x, int y, int field) {
    return bb_tova_grid[(y * kRowPitch + x) * kCellFloats + field];
}
inline float& game_plr(int element) { return bb_tova_plr[element]; }
inline float& game_obj(int slot, int element) { return bb_tova_obj[slot * kObjRecord + element]; }

// Whether the level just built is still too far from its target area.
inline bool game_level_rejected() {
    float d = game_plr(kPlrArea) - game_plr(kPlrTargetArea);
    return d >= kAreaTolerance || d <= -kAreaTolerance;
}

// The game's own image and sound slots.
constexpr int kImgSprites = 1;  // frame 0 player, 2 player with a bomb running, 7.. crawlers
constexpr int kImgTitleArt = 68;
constexpr int kImgTitleLogo = 69;
constexpr int kImgLogoTiles = 95;  // the loading screen's logo, cut into 32 x 32 tiles
constexpr int kImgFont = 99;
constexpr int kSfxBonusTwo = 1;
constexpr int kSfxBonusOne = 2;
constexpr int kSfxBonusNone = 3;
constexpr int kSfxGameOver = 5;
constexpr int kSfxCharge = 6;
constexpr int kSfxStrong = 7;
constexpr int kSfxCatch = 10;  // 10..12
constexpr int kSfxTargetCatch = 13;
constexpr int kSfxDrop = 14;

// A sound at a random rate, full volume, centred.
inline void game_sound(int slot) { bb_tova_PlaySFX(slot, -1.0f, 1.0f, 0.0f); }

inline bool game_pointer_down() { return bb_tova_mdAll >= 1; }

// The background colour the screen eases toward, fully opaque.
inline void game_background(float r, float g, float b) {
    bb_tova_TOVA_DrawStyle[kStyleBgTarget] = r;
    bb_tova_TOVA_DrawStyle[kStyleBgTarget + 1] = g;
    bb_tova_TOVA_DrawStyle[kStyleBgTarget + 2] = b;
    bb_tova_TOVA_DrawStyle[kStyleBgAlpha] = 1.0f;
}
