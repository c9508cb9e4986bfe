#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

class PauseTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bb_tova_TOVA_GameMode = 10;
        bb_tova_TOVA_MenuPos[tova_menu_pause_cursor] = 1;
        bb_tova_TOVA_MenuPos[tova_menu_pause_column] = -64;
        bb_tova_TOVA_Paused = 1;
        bb_tova_LockKeys();  // as the pause opens
    }
    void pause() { update([] { bb_tova_Pause_Menu(); }); }
    int cursor() const { return bb_tova_TOVA_MenuPos[tova_menu_pause_cursor]; }
    float& toy(int e) { return bb_tova_paused[e]; }
};

}  // namespace

TEST_F(PauseTest, CursorMovesOncePerPressAndStopsAtTheEnds) {
    const struct {
        int key;
        int cursor;
    } steps[] = {{up, 0}, {up, 0}, {down, 1}, {down, 2}, {down, 2}, {up, 1}};
    pause();  // releases the latch the opening closed
    sounds();
    for (const auto& s : steps) {
        hold({s.key});
        pause();
        pause();  // held: no second move
        EXPECT_EQ(cursor(), s.cursor);
        hold({});
        pause();
    }
    EXPECT_EQ(sounds(), (std::vector<int>{98, 98, 98, 98}));
}

TEST_F(PauseTest, AButtonHeldWhenThePauseOpensWaitsForItsRelease) {
    bb_tova_TOVA_MusicPlaying = 2;
    hold({button1});
    pause();
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    hold({});
    pause();
    hold({button1});
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 1);
    EXPECT_EQ(bb_tova_kdis[1], 1);
}

TEST_F(PauseTest, EndGameAndOptionsButtons) {
    pause();
    bb_tova_TOVA_MenuPos[tova_menu_pause_cursor] = 2;
    hold({button2});
    pause();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 1);
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    bb_tova_TOVA_MenuPos[tova_menu_pause_cursor] = 0;
    hold({});
    pause();
    sounds();
    hold({button1});
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 1);
    EXPECT_EQ(bb_tova_TOVA_EndReason, 2);
    EXPECT_EQ(sounds(), std::vector<int>{99});
}

TEST_F(PauseTest, APointerOnResumeActsAtOnceDespiteTheLatch) {
    for (int i = 0; i < 16; ++i) pause();  // the column slides in to x 64
    EXPECT_EQ(bb_tova_TOVA_MenuPos[tova_menu_pause_column], 64);
    bb_tova_LockKeys();
    press_pointer(64 + 47, 300 - 47);  // inside the 96 x 96 area around (64, 300)
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
}

TEST_F(PauseTest, IdleButtonsSlideAwayButStillAnswerTheKeys) {
    int x = -64;
    for (int u = 0; u < 600; ++u) {
        pause();
        int idle = u;  // before this update's count
        if (idle <= 29) x += 8;
        else if (idle > 580) x -= 4;
        x = x < -64 ? -64 : (x > 64 ? 64 : x);
        ASSERT_EQ(bb_tova_TOVA_MenuPos[tova_menu_pause_column], x) << u;
    }
    for (int u = 0; u < 40; ++u) pause();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[tova_menu_pause_column], -64);
    hold({button1});
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
}

TEST_F(PauseTest, BallRelaunchesFromTheHubAndLongRalliesStopAddingTrail) {
    pause();  // the reset ball at (0, 0) launches from the hub (544, 300)
    EXPECT_EQ(toy(tova_toy_speed), 3.0f);
    // Put the ball on the ring's top square with a rally of 899.
    toy(tova_toy_ball_x) = 544;
    toy(tova_toy_ball_y) = 104;
    toy(tova_toy_velocity_x) = toy(tova_toy_velocity_y) = 0;
    toy(tova_toy_cooldown) = -1;
    toy(tova_toy_rally) = 899;
    sounds();
    pause();
    EXPECT_EQ(toy(tova_toy_rally), 900);
    EXPECT_EQ(sounds(), std::vector<int>{98});
    EXPECT_EQ(toy(5 * 900 + 10), 0.0f);  // no 900th trail point
    EXPECT_GT(toy(tova_toy_velocity_y), 0.0f);  // sent back toward the hub
    int lines = 0;
    for (int k = 0; k < bb_tova_Sprtup; ++k)
        lines += record(k, tova_record_command) == tova_cmd_line;
    EXPECT_EQ(lines, 899);
    EXPECT_EQ(text_in(600, 500, 800, 600), "0:900");

    toy(tova_toy_ball_y) = 700;  // off the bottom
    pause();
    EXPECT_EQ(toy(tova_toy_best), 900);
    EXPECT_EQ(toy(tova_toy_rally), 0);
    EXPECT_NEAR(toy(tova_toy_ball_x), 544 + toy(tova_toy_velocity_x), 1e-3);
}

TEST_F(PauseTest, OptionsOpenedHereShowTheSelectedRowWithinASecond) {
    // The last visit left a row selected ("Back" or "Framerate [F1]") and the list at the top or
    // flung far away.
    const struct {
        int height, row, position;
    } cases[] = {{600, 0, -60}, {600, 7, 128}, {600, 7, -2000}, {450, 7, 128}, {800, 7, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height * 10000 + c.row * 1000 + c.position);
        bb_tova_jscrh = c.height;
        bb_tova_TOVA_OptCred = 0;
        bb_tova_TOVA_MenuPos[tova_menu_options_row] = c.row;
        bb_tova_TOVA_MenuPos[tova_menu_options_position] = c.position;
        bb_tova_TOVA_MenuPos[tova_menu_options_target] = c.position;
        bb_tova_kdis[47] = 1;
        hold({});
        pause();
        bb_tova_TOVA_MenuPos[tova_menu_pause_cursor] = 2;
        hold({button1});
        pause();
        ASSERT_EQ(bb_tova_TOVA_OptCred, 1);
        EXPECT_EQ(sounds(), std::vector<int>{99});
        hold({});
        for (int u = 0; u < 60; ++u) update([] { bb_tova_Options(0); });
        // The selected row's panel (the one drawn at alpha 0.75), whole on the screen.
        int panels = 0;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            if (record(k, tova_record_command) != tova_cmd_rect || record(k, 13) != 420 ||
                record(k, tova_style_alpha) != 0.75f)
                continue;
            ++panels;
            EXPECT_GE(record(k, 12) - 10, 0);  // its label stands 10 above the panel
            EXPECT_LE(record(k, 12) + 68, c.height);
        }
        EXPECT_EQ(panels, 1);
    }
}
