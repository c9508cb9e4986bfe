// A hand-made level for play tests: one open floor room with walls around it, the player in
// the middle, no crawlers until a test places them.
#pragma once

#include "tests/game/fixture.h"

class PlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        give_sounds();
        bb_tova_TOVA_ImgD[game_img_sprites] = 47;  // as loaded, so frames are recorded
        bb_tova_TOVA_ImgD[kImgRings] = 4;
        game_plr(game_plr_width) = game_plr(game_plr_height) = game_level_size;
        for (int x = 1; x <= 31; ++x)
            for (int y = 1; y <= 31; ++y)
                game_cell(x, y, game_cell_kind) = (x == 1 || y == 1 || x == 31 || y == 31) ? game_kind_wall : game_kind_floor;
        game_plr(game_plr_area) = game_plr(game_plr_target_area) = 100;
        game_plr(game_plr_bombs) = 3;
        place_player(16 * 32, 16 * 32);
    }

    void place_player(float x, float y) {
        game_plr(game_plr_x) = x;
        game_plr(game_plr_y) = y;
    }

    // A still crawler (speed 0 also makes its blast start at radius 0).
    void crawler(int slot, float x, float y, float speed = 0, int dir = 0) {
        game_obj(slot, game_obj_state) = game_state_crawler;
        game_obj(slot, game_obj_x) = x;
        game_obj(slot, game_obj_y) = y;
        game_obj(slot, game_obj_speed) = speed;
        game_obj(slot, game_obj_dir) = static_cast<float>(dir);
    }

    // A live target far away in a corner, so a level is neither won nor over by accident.
    void keep_a_target() {
        game->m_targetCount = 1;
        crawler(0, 3 * 32 + 16, 3 * 32 + 16);
    }

    void blast_at(int slot, int state, float x, float y, float radius) {
        game_obj(slot, game_obj_state) = static_cast<float>(state);
        game_obj(slot, game_obj_x) = x;
        game_obj(slot, game_obj_y) = y;
        game_obj(slot, game_obj_speed) = radius;
        game_obj(slot, game_obj_chain) = 0;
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
            for (int s = 0; s < game_live_slots; ++s) {
                float st = game_obj(s, game_obj_state);
                any = any || st == 2 || st == 3 || st == 4;
            }
            if (!any) return;
        }
        FAIL() << "blasts never ended";
    }

    static float score() { return game_plr(tova_plr_score); }
    static float awards() { return game_plr(tova_plr_awards); }
    static void button1(float v) { bb_tova_TOVA_Control[kCtlButton1] = v; }
};
