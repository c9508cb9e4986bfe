#include "tests/game/play_fixture.h"

namespace {

bool player_drawn(float x, float y) {
    for (auto& img : GameTest::images(game_img_sprites))
        if (img[0] == x - bb_tova_scrx && img[1] == y - bb_tova_scry && (img[2] == 0 || img[2] == 2)) return true;
    return false;
}

}  // namespace

TEST_F(PlayTest, CrawlerFacingAWallTurnsInPlaceThenWalksOn) {
    keep_a_target();
    // Cell (2, 10), facing left into the wall at cell 1.
    crawler(5, 2 * 32 + 2, 10 * 32 + 16, 3, 0);
    update();
    EXPECT_EQ(game_obj(5, game_obj_dir), 2);
    EXPECT_EQ(game_obj(5, game_obj_x), 66);
    update();
    EXPECT_EQ(game_obj(5, game_obj_x), 69);
    EXPECT_EQ(game_obj(5, game_obj_y), 336);
}

TEST_F(PlayTest, CrawlerAtTheGridEdgeTurnsBack) {
    keep_a_target();
    crawler(5, 32 * 32 + 30, 10 * 32 + 16, 2, 2);  // facing right off the grid
    update();
    EXPECT_EQ(game_obj(5, game_obj_dir), 0);
    EXPECT_EQ(game_obj(5, game_obj_x), 32 * 32 + 30);
}

TEST_F(PlayTest, TargetCrawlersCountAndLookDifferent) {
    game->m_targetCount = 2;
    crawler(0, 100, 100);
    crawler(1, 200, 100);
    crawler(2, 300, 100);
    update();
    std::vector<float> frames;
    for (auto& img : images(game_img_sprites))
        if (img[0] != bb_tova_jscrw - 32) frames.push_back(img[2]);  // not the display's target icon
    int targets = 0, plain = 0;
    for (float f : frames) {
        targets += f >= 14 && f <= 16;
        plain += f >= 7 && f <= 9;
    }
    EXPECT_EQ(targets, 2);
    EXPECT_EQ(plain, 1);
    EXPECT_GE(game_obj(0, game_obj_look), 7);  // stored with the target's offset, reset next update
}

TEST_F(PlayTest, DragOverTwelvePixelsDisarmsButTheStickNever) {
    keep_a_target();
    bb_tova_TOVA_MixControls = 1;
    // Stick at full tilt (4 pixels per update) while holding the button keeps charging.
    update();  // button released: armed
    button1(1);
    bb_tova_TOVA_Control[tova_block_size + tova_ctl_stick0_x] = 1;
    for (int i = 0; i < 10; ++i) update();
    EXPECT_EQ(game_plr(game_plr_charge), 10);
    EXPECT_EQ(game_plr(game_plr_x), 16 * 32 + 40);

    bb_tova_mdAll = 1;
    bb_tova_msx = -13;  // the player moves against the drag: 13 pixels right
    update();
    EXPECT_EQ(game_plr(game_plr_armed), 0);
    EXPECT_EQ(game_plr(game_plr_x), 16 * 32 + 53);
    bb_tova_msx = -12;
    game_plr(game_plr_armed) = 1;
    update();
    EXPECT_EQ(game_plr(game_plr_armed), 1);
}

TEST_F(PlayTest, MapEdgeStopsThePlayerButWallsDoNot) {
    keep_a_target();
    bb_tova_TOVA_Control[tova_block_size + tova_ctl_stick0_x] = -1;
    place_player(20, 300);  // cell 0: no further left
    update();
    EXPECT_EQ(game_plr(game_plr_x), 20);
    place_player(40, 300);  // cell 1 is a wall but the player walks over it
    update();
    EXPECT_EQ(game_plr(game_plr_x), 36);
    EXPECT_EQ(bb_tova_aimx, 36 - 400);
}

TEST_F(PlayTest, HoldingChargesAndReleasingAtSixtyOneDropsTheBomb) {
    keep_a_target();
    update();  // released: armed
    EXPECT_EQ(game_plr(game_plr_armed), 1);
    button1(1);
    for (int i = 1; i <= 60; ++i) update();
    EXPECT_EQ(game_plr(game_plr_charge), 60);
    EXPECT_EQ(played(game_sfx_charge), 3);  // at 1, 21 and 41
    EXPECT_EQ(game_obj(game_bomb_slot, game_obj_state), 0);

    update();  // 61: charged, and the drop follows at once
    EXPECT_EQ(game_obj(game_bomb_slot, game_obj_state), game_state_bomb);
    EXPECT_EQ(game_obj(game_bomb_slot, game_obj_x), game_plr(game_plr_x));
    EXPECT_EQ(game_obj(game_bomb_slot, game_obj_hue), 20);
    EXPECT_EQ(game_plr(game_plr_bombs), 2);
    EXPECT_EQ(game_plr(game_plr_bomb_running), 1);
    EXPECT_EQ(bb_tova_kdis[tova_ctl_button1], 1);
    EXPECT_EQ(game_plr(game_plr_charge), 0);
    EXPECT_EQ(game_plr(game_plr_armed), 0);
    EXPECT_EQ(played(game_sfx_drop), 1);

    // Still held: disarmed, so no new charge until the button is released.
    for (int i = 0; i < 70; ++i) update();
    EXPECT_EQ(game_plr(game_plr_charge), 0);
    EXPECT_EQ(game_plr(game_plr_bombs), 2);
}

TEST_F(PlayTest, PointerOnThePlayerCharges) {
    keep_a_target();
    update();
    bb_tova_mdAll = 1;
    bb_tova_TOVA_Touch[0] = 1;
    bb_tova_TOVA_Touch[1] = game_plr(game_plr_x) - bb_tova_scrx + 60;
    bb_tova_TOVA_Touch[2] = game_plr(game_plr_y) - bb_tova_scry;
    update();
    EXPECT_EQ(game_plr(game_plr_charge), 1);
    bb_tova_TOVA_Touch[1] += 10;  // 70 pixels off
    update();
    EXPECT_EQ(game_plr(game_plr_charge), 1);
}

TEST_F(PlayTest, PlayerIsDrawnByBombsAndBlast) {
    keep_a_target();
    float x = game_plr(game_plr_x), y = game_plr(game_plr_y);
    update();
    EXPECT_TRUE(player_drawn(x, y));

    blast_at(game_bomb_slot, game_state_bomb, 0, 0, 1);
    game_plr(game_plr_bomb_running) = 1;
    game_plr(game_plr_bombs) = 0;
    update();
    EXPECT_TRUE(player_drawn(x, y));

    game_obj(game_bomb_slot, game_obj_state) = 0;
    update();  // the flag clears in the first update without a blast
    bb_tova_Sprtup = 0;
    update();
    EXPECT_FALSE(player_drawn(x, y));
}

TEST_F(PlayTest, RejectedLevelIsRebuiltAndNotPlayed) {
    keep_a_target();
    crawler(5, 200, 200, 3, 2);
    game_plr(game_plr_area) = 0;  // far from the target of 100
    for (int seed = 1; seed < 400; ++seed) {
        bb_random_Seed = seed;
        game_plr(game_plr_target_area) = 300;
        game_plr(game_plr_area) = 0;
        update();
        if (game_level_rejected()) {
            // Nothing of the level is drawn or moved in such an update.
            EXPECT_TRUE(images(game_img_sprites).size() <= 1);
            return;
        }
    }
    GTEST_SKIP() << "no seed gave a rejected level";
}
