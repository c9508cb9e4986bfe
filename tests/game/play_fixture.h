// A hand-made level for play tests: one open floor room with walls around it, the player in
// the middle, no crawlers until a test places them.
#pragma once

#include "tests/game/fixture.h"

class PlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        give_sounds();
        bb_tova_TOVA_ImgD[kImgSprites] = 47;  // as loaded, so frames are recorded
        bb_tova_TOVA_ImgD[kImgRings] = 4;
        game_plr(kPlrWidth) = game_plr(kPlrHeight) = kLevelSize;
        for (int x = 1; x <= 31; ++x)
            for (int y = 1; y <= 31; ++y)
                game_cell(x, y, kCellKind) = (x == 1 || y == 1 || x == 31 || y == 31) ? kKindWall : kKindFloor;
        game_plr(kPlrArea) = game_plr(kPlrTargetArea) = 100;
        game_plr(kPlrBombs) = 3;
        place_player(16 * 32, 16 * 32);
    }

    void place_player(float x, float y) {
        game_plr(kPlrX) = x;
        game_plr(kPlrY) = y;
    }

    // A still crawler (speed 0 also makes its blast start at radius 0).
    void crawler(int slot, float x, float y, float speed = 0, int dir = 0) {
        game_obj(slot, kObjState) = kStateCrawler;
        game_obj(slot, kObjX) = x;
        game_obj(slot, kObjY) = y;
        game_obj(slot, kObjSpeed) = speed;
        game_obj(slot, kObjDir) = static_cast<float>(dir);
    }

    // A live target far away in a corner, so a level is neither won nor over by accident.
    void keep_a_target() {
        game->m_targetCount = 1;
        crawler(0, 3 * 32 + 16, 3 * 32 + 16);
    }

    void blast_at(int slot, int state, float x, float y, float radius) {
        game_obj(slot, kObjState) = static_cast<float>(state);
        game_obj(slot, kObjX) = x;
        game_obj(slot, kObjY) = y;
        game_obj(slot, kObjSpeed) = radius;
        game_obj(slot, kObjChain) = 0;
    }

    void update() {
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        game->p_Game();
    }

    // Runs play until no blast is left (at most 300 updates).
    void run_out_blasts() {
        for (int i = 0; i < 300; ++i) {
            update();
            bool any = false;
            for (int s = 0; s < kLiveSlots; ++s) {
                float st = game_obj(s, kObjState);
                any = any || st == 2 || st == 3 || st == 4;
            }
            if (!any) return;
        }
        FAIL() << "blasts never ended";
    }

    static float score() { return game_plr(kPlrScore); }
    static float awards() { return game_plr(kPlrAwards); }
    static void button1(float v) { bb_tova_TOVA_Control[kCtlButton1] = v; }
};
