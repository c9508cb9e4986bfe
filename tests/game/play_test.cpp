#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/play_fixture.h"

namespace {

bool player_drawn(float x, float y) {
    for (auto& img : GameTest::images(kImgSprites))
        if (img[0] == x - bb_tova_scrx && img[1] == y - bb_tova_scry && (img[2] == 0 || img[2] == 2)) return true;
    return false;
}

constexpr int kFont = 99;

void use_font() {
    bb_tova_TOVA_Font = kFont;
    bb_tova_TOVA_ImgD[kFont] = 128;
}

// The text drawn at the display's number, top right.
std::string display_number() {
    std::string out;
    for (int k = 0; k < bb_tova_Sprtup; ++k) {
        float x = GameTest::record(k, kRecordOperands), y = GameTest::record(k, kRecordOperands + 1);
        if (GameTest::record(k, kRecordCommand) == kCmdImage &&
            GameTest::record(k, kRecordSlot) == kFont && x > bb_tova_jscrw - 80 && y > 24 && y < 72)
            out += static_cast<char>(GameTest::record(k, kRecordOperands + 2) + 32);
    }
    return out;
}

}  // namespace

TEST_F(PlayTest, CrawlerFacingAWallTurnsInPlaceThenWalksOn) {
    keep_a_target();
    // Cell (2, 10), facing left into the wall at cell 1.
    crawler(5, 2 * 32 + 2, 10 * 32 + 16, 3, 0);
    update();
    EXPECT_EQ(game_obj(5, kObjDir), 2);
    EXPECT_EQ(game_obj(5, kObjX), 66);
    update();
    EXPECT_EQ(game_obj(5, kObjX), 69);
    EXPECT_EQ(game_obj(5, kObjY), 336);
}

TEST_F(PlayTest, CrawlerAtTheGridEdgeTurnsBack) {
    keep_a_target();
    crawler(5, 32 * 32 + 30, 10 * 32 + 16, 2, 2);  // facing right off the grid
    update();
    EXPECT_EQ(game_obj(5, kObjDir), 0);
    EXPECT_EQ(game_obj(5, kObjX), 32 * 32 + 30);
}

TEST_F(PlayTest, TargetCrawlersCountAndLookDifferent) {
    game->m_targetCount = 2;
    crawler(0, 100, 100);
    crawler(1, 200, 100);
    crawler(2, 300, 100);
    update();
    std::vector<float> frames;
    for (auto& img : images(kImgSprites))
        if (img[0] != bb_tova_jscrw - 32) frames.push_back(img[2]);  // not the display's target icon
    int targets = 0, plain = 0;
    for (float f : frames) {
        targets += f >= 14 && f <= 16;
        plain += f >= 7 && f <= 9;
    }
    EXPECT_EQ(targets, 2);
    EXPECT_EQ(plain, 1);
    EXPECT_GE(game_obj(0, kObjLook), 7);  // stored with the target's offset, reset next update
}

// A crawler's look changes now and then, always among its own kind's frames (7..9 ordinary,
// 14..16 target), from its first update on, whatever look its slot held before the level.
TEST_F(PlayTest, CrawlersKeepTheirOwnKindsLookThroughEveryChange) {
    game->m_targetCount = 3;
    // Left in the slots: the other kind's look, a look beyond both, and below 0.
    const float leftover[] = {2, 15, -1, 8, 9, 40};
    std::map<float, int> slot_at;  // still crawlers, told apart by where they are drawn
    for (int s = 0; s < 6; ++s) {
        crawler(s, 100.0f + 64 * s, 200);
        game_obj(s, kObjLook) = leftover[s];
        slot_at[100.0f + 64 * s - bb_tova_scrx] = s;
    }
    std::vector<std::set<float>> seen(6);
    for (int u = 1; u <= 400; ++u) {
        update();
        int drawn = 0;
        for (auto& img : images(kImgSprites)) {
            auto at = slot_at.find(img[0]);
            if (at == slot_at.end() || img[1] != 200 - bb_tova_scry) continue;
            int s = at->second;
            float lowest = s < 3 ? 14 : 7;
            ASSERT_TRUE(img[2] >= lowest && img[2] <= lowest + 2) << "slot " << s << " update " << u
                                                                  << " frame " << img[2];
            seen[s].insert(img[2]);
            ++drawn;
        }
        ASSERT_EQ(drawn, 6) << u;
    }
    for (int s = 0; s < 6; ++s) EXPECT_GE(seen[s].size(), 2u) << s;  // the look did change
}

TEST_F(PlayTest, DragOverTwelvePixelsDisarmsButTheStickNever) {
    keep_a_target();
    bb_tova_TOVA_MixControls = 1;
    // Stick at full tilt (4 pixels per update) while holding the button keeps charging.
    update();  // button released: armed
    button1(1);
    bb_tova_TOVA_Control[kBlockSize + kCtlStick0X] = 1;
    for (int i = 0; i < 10; ++i) update();
    EXPECT_EQ(game_plr(kPlrCharge), 10);
    EXPECT_EQ(game_plr(kPlrX), 16 * 32 + 40);

    bb_tova_mdAll = 1;
    bb_tova_msx = -13;  // the player moves against the drag: 13 pixels right
    update();
    EXPECT_EQ(game_plr(kPlrArmed), 0);
    EXPECT_EQ(game_plr(kPlrX), 16 * 32 + 53);
    bb_tova_msx = -12;
    game_plr(kPlrArmed) = 1;
    update();
    EXPECT_EQ(game_plr(kPlrArmed), 1);
}

TEST_F(PlayTest, MapEdgeStopsThePlayerButWallsDoNot) {
    keep_a_target();
    bb_tova_TOVA_Control[kBlockSize + kCtlStick0X] = -1;
    place_player(20, 300);  // cell 0: no further left
    update();
    EXPECT_EQ(game_plr(kPlrX), 20);
    place_player(40, 300);  // cell 1 is a wall but the player walks over it
    update();
    EXPECT_EQ(game_plr(kPlrX), 36);
    EXPECT_EQ(bb_tova_aimx, 36 - 400);
}

// Held toward any side, the player comes to rest on the grid's outermost cell (0 or 32) and can
// walk back from there.
TEST_F(PlayTest, TheGridsEdgeStopsThePlayerOnEverySide) {
    keep_a_target();
    const struct {
        const char* side;
        float dx, dy, rest_x, rest_y;
    } sides[] = {
        {"left", -1, 0, 28, 512},
        {"right", 1, 0, 1024, 512},
        {"top", 0, -1, 512, 28},
        {"bottom", 0, 1, 512, 1024},
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.side);
        place_player(512, 512);
        bb_tova_TOVA_Control[kBlockSize + kCtlStick0X] = side.dx;
        bb_tova_TOVA_Control[kBlockSize + kCtlStick0Y] = side.dy;
        for (int i = 0; i < 200; ++i) update();
        EXPECT_EQ(game_plr(kPlrX), side.rest_x);
        EXPECT_EQ(game_plr(kPlrY), side.rest_y);
        EXPECT_TRUE(player_drawn(side.rest_x, side.rest_y));
        bb_tova_TOVA_Control[kBlockSize + kCtlStick0X] = -side.dx;
        bb_tova_TOVA_Control[kBlockSize + kCtlStick0Y] = -side.dy;
        update();
        EXPECT_EQ(game_plr(kPlrX), side.rest_x - 4 * side.dx);
        EXPECT_EQ(game_plr(kPlrY), side.rest_y - 4 * side.dy);
    }
}

TEST_F(PlayTest, HoldingChargesAndReleasingAtSixtyOneDropsTheBomb) {
    keep_a_target();
    // What the last bomb left in its slot.
    blast_at(kBombSlot, 0, 10, 10, 130);
    game_obj(kBombSlot, kObjChain) = 7;
    game_obj(kBombSlot, kObjHue) = 300;
    update();  // released: armed
    EXPECT_EQ(game_plr(kPlrArmed), 1);
    button1(1);
    // The charge sound rises at the 1st, 21st and 41st update held.
    std::vector<std::pair<int, std::string>> charge_sounds;
    for (int i = 1; i <= 60; ++i) {
        rec.calls.clear();
        update();
        for (size_t k = 0; k + 1 < rec.calls.size(); ++k)
            if (rec.calls[k].rfind("PlaySound sfx6 ", 0) == 0) charge_sounds.push_back({i, rec.calls[k + 1]});
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "SetChannelRate 1 0.75"}, {21, "SetChannelRate 2 1"}, {41, "SetChannelRate 3 1.25"}};
    EXPECT_EQ(charge_sounds, expected);
    EXPECT_EQ(game_plr(kPlrCharge), 60);
    EXPECT_EQ(game_obj(kBombSlot, kObjState), 0);
    rec.calls.clear();

    update();  // 61: charged, and the drop follows at once
    EXPECT_EQ(game_obj(kBombSlot, kObjState), kStateBomb);
    EXPECT_EQ(game_obj(kBombSlot, kObjX), game_plr(kPlrX));
    EXPECT_EQ(game_obj(kBombSlot, kObjHue), 20);
    EXPECT_EQ(game_obj(kBombSlot, kObjSpeed), 1);
    EXPECT_EQ(game_obj(kBombSlot, kObjChain), 0);  // a fresh chain
    EXPECT_EQ(game_plr(kPlrBombs), 2);
    EXPECT_EQ(game_plr(kPlrBombRunning), 1);
    EXPECT_EQ(bb_tova_kdis[kCtlButton1], 1);
    EXPECT_EQ(game_plr(kPlrCharge), 0);
    EXPECT_EQ(game_plr(kPlrArmed), 0);
    EXPECT_EQ(played(kSfxDrop), 1);

    // Still held: disarmed, so no new charge until the button is released.
    for (int i = 0; i < 70; ++i) update();
    EXPECT_EQ(game_plr(kPlrCharge), 0);
    EXPECT_EQ(game_plr(kPlrBombs), 2);
}

TEST_F(PlayTest, PointerOnThePlayerCharges) {
    keep_a_target();
    update();
    bb_tova_mdAll = 1;
    bb_tova_TOVA_Touch[0] = 1;
    bb_tova_TOVA_Touch[1] = game_plr(kPlrX) - bb_tova_scrx + 60;
    bb_tova_TOVA_Touch[2] = game_plr(kPlrY) - bb_tova_scry;
    update();
    EXPECT_EQ(game_plr(kPlrCharge), 1);
    bb_tova_TOVA_Touch[1] += 10;  // 70 pixels off
    update();
    EXPECT_EQ(game_plr(kPlrCharge), 1);
}

TEST_F(PlayTest, PlayerIsDrawnByBombsAndBlast) {
    keep_a_target();
    float x = game_plr(kPlrX), y = game_plr(kPlrY);
    update();
    EXPECT_TRUE(player_drawn(x, y));

    blast_at(kBombSlot, kStateBomb, 0, 0, 1);
    game_plr(kPlrBombRunning) = 1;
    game_plr(kPlrBombs) = 0;
    update();
    EXPECT_TRUE(player_drawn(x, y));

    game_obj(kBombSlot, kObjState) = 0;
    update();  // the flag clears in the first update without a blast
    bb_tova_Sprtup = 0;
    update();
    EXPECT_FALSE(player_drawn(x, y));
}

// A rejected level is built again once per update, each time from where the generator stands,
// until one is accepted; only then is it played. From generator state 2147483647 the levels
// have floor areas 156 (rejected against 120) and then 143 (accepted).
TEST_F(PlayTest, RejectedLevelIsRebuiltAndNotPlayed) {
    use_font();
    bb_tova_TOVA_GameType = 2;
    game->m_targetCount = 3;
    game_plr(kPlrArea) = 0;  // the level in play is far from its target
    game_plr(kPlrTargetArea) = 120;
    crawler(5, 200, 200, 3, 2);
    bb_random_Seed = 2147483647;
    update();
    EXPECT_EQ(game_plr(kPlrArea), 156);
    EXPECT_TRUE(game_level_rejected());
    EXPECT_EQ(game->m_targetCount, 3);
    EXPECT_EQ(images(kImgSprites).size(), 1u);  // only the display's icon: nothing is played
    EXPECT_EQ(display_number(), "0");

    update();
    EXPECT_EQ(game_plr(kPlrArea), 143);
    EXPECT_FALSE(game_level_rejected());
    EXPECT_EQ(game->m_targetCount, 5);
    EXPECT_GT(images(kImgSprites).size(), 51u);  // played at once: the crawlers walk
    EXPECT_EQ(display_number(), "5");
    update();
    EXPECT_EQ(game_plr(kPlrArea), 143);
    EXPECT_EQ(game->m_targetCount, 5);
}

// The display's number is the count of target crawlers that walked in this update: neither the
// level's target count nor every crawler, and not a target caught earlier in the update.
TEST_F(PlayTest, DisplayShowsTheLiveTargets) {
    use_font();
    game->m_targetCount = 4;
    crawler(0, 100, 100);
    crawler(2, 200, 100);
    crawler(3, 500, 505);  // caught below by slot 1's blast before it walks
    for (int s = 4; s < 20; ++s) crawler(s, 300 + 8 * s, 300);
    blast_at(1, kStateBlast, 500, 500, 10);
    game_plr(kPlrBombs) = 0;
    update();
    EXPECT_EQ(display_number(), "2");
    EXPECT_EQ(game_obj(3, kObjState), kStateStrong);
}
