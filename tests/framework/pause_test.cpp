#include <algorithm>
#include <cmath>

#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

class PauseTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bb_tova_TOVA_GameMode = 10;
        bb_tova_TOVA_MenuPos[kMenuPauseCursor] = 1;
        bb_tova_TOVA_MenuPos[kMenuPauseColumn] = -64;
        bb_tova_TOVA_Paused = 1;
        bb_tova_LockKeys();  // as the pause opens
    }
    void pause() { update([] { bb_tova_Pause_Menu(); }); }
    int cursor() const { return bb_tova_TOVA_MenuPos[kMenuPauseCursor]; }
    float& toy(int e) { return bb_tova_paused[e]; }
};

}  // namespace

TEST_F(PauseTest, CursorMovesOncePerPressAndStopsAtTheEnds) {
    const struct {
        int key;
        int cursor;
    } steps[] = {{kUp, 0}, {kUp, 0}, {kDown, 1}, {kDown, 2}, {kDown, 2}, {kUp, 1}};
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
    hold({kButton1});
    pause();
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    hold({});
    pause();
    hold({kButton1});
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 1);
    EXPECT_EQ(bb_tova_kdis[1], 1);
}

TEST_F(PauseTest, EndGameAndOptionsButtons) {
    pause();
    bb_tova_TOVA_MenuPos[kMenuPauseCursor] = 2;
    hold({kButton2});
    pause();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 1);
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    bb_tova_TOVA_MenuPos[kMenuPauseCursor] = 0;
    hold({});
    pause();
    sounds();
    hold({kButton1});
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 1);
    EXPECT_EQ(bb_tova_TOVA_EndReason, 2);
    EXPECT_EQ(sounds(), std::vector<int>{99});
}

TEST_F(PauseTest, APointerOnResumeActsAtOnceDespiteTheLatch) {
    for (int i = 0; i < 16; ++i) pause();  // the column slides in to x 64
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseColumn], 64);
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
        ASSERT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseColumn], x) << u;
    }
    for (int u = 0; u < 40; ++u) pause();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseColumn], -64);
    hold({kButton1});
    pause();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
}

TEST_F(PauseTest, BallRelaunchesFromTheHubAndLongRalliesStopAddingTrail) {
    pause();  // the reset ball at (0, 0) launches from the hub (544, 300)
    EXPECT_EQ(toy(kToySpeed), 3.0f);
    // Put the ball on the ring's top square with a rally of 899.
    toy(kToyBallX) = 544;
    toy(kToyBallY) = 104;
    toy(kToyVelocityX) = toy(kToyVelocityY) = 0;
    toy(kToyCooldown) = -1;
    toy(kToyRally) = 899;
    sounds();
    pause();
    EXPECT_EQ(toy(kToyRally), 900);
    EXPECT_EQ(sounds(), std::vector<int>{98});
    EXPECT_EQ(toy(5 * 900 + 10), 0.0f);  // no 900th trail point
    EXPECT_GT(toy(kToyVelocityY), 0.0f);  // sent back toward the hub
    int lines = 0;
    for (int k = 0; k < bb_tova_Sprtup; ++k)
        lines += record(k, kRecordCommand) == kCmdLine;
    EXPECT_EQ(lines, 899);
    EXPECT_EQ(text_in(600, 500, 800, 600), "0:900");

    toy(kToyBallY) = 700;  // off the bottom
    pause();
    EXPECT_EQ(toy(kToyBest), 900);
    EXPECT_EQ(toy(kToyRally), 0);
    EXPECT_NEAR(toy(kToyBallX), 544 + toy(kToyVelocityX), 1e-3);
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
        bb_tova_TOVA_MenuPos[kMenuOptionsRow] = c.row;
        bb_tova_TOVA_MenuPos[kMenuOptionsPosition] = c.position;
        bb_tova_TOVA_MenuPos[kMenuOptionsTarget] = c.position;
        bb_tova_kdis[47] = 1;
        hold({});
        pause();
        bb_tova_TOVA_MenuPos[kMenuPauseCursor] = 2;
        hold({kButton1});
        pause();
        ASSERT_EQ(bb_tova_TOVA_OptCred, 1);
        EXPECT_EQ(sounds(), std::vector<int>{99});
        hold({});
        for (int u = 0; u < 60; ++u) update([] { bb_tova_Options(0); });
        // The selected row's panel (the one drawn at alpha 0.75), whole on the screen.
        int panels = 0;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            if (record(k, kRecordCommand) != kCmdRect || record(k, 13) != 420 ||
                record(k, kStyleAlpha) != 0.75f)
                continue;
            ++panels;
            EXPECT_GE(record(k, 12) - 10, 0);  // its label stands 10 above the panel
            EXPECT_LE(record(k, 12) + 68, c.height);
        }
        EXPECT_EQ(panels, 1);
    }
}

TEST_F(PauseTest, BackdropTitleButtonsAndCursorRingStandInPlace) {
    rec.millis = 4896;
    bb_tova_TOVA_MenuPos[kMenuPauseColumn] = 64;
    bb_tova_TOVA_MenuPos[kMenuPauseIdle] = 100;
    pause();
    // Three turning layers of the circle sheet around the hub (544, 300), faint.
    const struct {
        int frame;
        float scale, rotation;
    } layers[] = {{1, 1, 4896 / 48.0f}, {2, 1.5f, -4896 / 51.0f}, {1, 2, 4896 / 62.0f}};
    std::vector<Image> backdrop = images(91);
    ASSERT_EQ(backdrop.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backdrop[i].x, 544);
        EXPECT_EQ(backdrop[i].y, 300);
        EXPECT_EQ(backdrop[i].frame, layers[i].frame);
        EXPECT_EQ(record(backdrop[i].k, kStyleScaleX), layers[i].scale);
        EXPECT_FLOAT_EQ(record(backdrop[i].k, kStyleRotation), layers[i].rotation);
        EXPECT_FLOAT_EQ(record(backdrop[i].k, kStyleAlpha), 0.2f);
    }
    // "Paused" drifts around the hub and waves: at 4896 ms centred on 544 + 64 sin 122 degrees,
    // 300 - 32 cos 163 degrees, each letter 16 sin(x / 2 + 4896 / 4) off that line.
    Drawn title = drawn("Paused");
    ASSERT_GE(title.first, 0);
    EXPECT_NEAR(centre_x(title), 598.3f, 3);
    const double degree = 0.017453292;
    for (int k = title.first; k < title.first + 6; ++k) {
        double wave = 16 * std::sin((record(k, 11) * 0.5 + 1224) * degree);
        EXPECT_NEAR(record(k, 12), 300 - 32 * std::cos(163 * degree) + wave, 0.01) << k;
    }
    // The buttons: end game, resume and the three-layer gear, 128 apart; the ring on resume.
    const struct {
        int frame;
        float y, scale, alpha;
    } buttons[] = {{1, 172, 0.75f, 1}, {3, 300, 0.75f, 1}, {13, 428, 0.75f, 1},
                   {12, 428, 0.75f, 1}, {14, 428, 0.75f, 1}, {6, 300, 1.025f, 0.5f}};
    std::vector<Image> icons = images(90);
    ASSERT_EQ(icons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(buttons[i].frame);
        EXPECT_EQ(icons[i].frame, buttons[i].frame);
        EXPECT_EQ(icons[i].x, 64);
        EXPECT_EQ(icons[i].y, buttons[i].y);
        EXPECT_EQ(record(icons[i].k, kStyleScaleX), buttons[i].scale);
        EXPECT_EQ(record(icons[i].k, kStyleAlpha), buttons[i].alpha);
    }
    // The rally count in the bottom right corner, the ring's 33 squares and the ball.
    Drawn count = drawn("0:0");
    ASSERT_GE(count.first, 0);
    EXPECT_NEAR(count.x1, 792, 1);  // right-aligned 8 from the edges: the glyphs' line 11 up
    EXPECT_EQ(count.y, 592 - 11);
    int squares = 0;
    for (int k = 0; k < bb_tova_Sprtup; ++k) {
        if (record(k, kRecordCommand) != kCmdRect) continue;
        float w = record(k, 13);
        if (w == 9) {
            ++squares;
            EXPECT_EQ(record(k, 14), 9);
        } else {
            EXPECT_EQ(w, 13);  // the ball
        }
    }
    EXPECT_EQ(squares, 33);
}

TEST_F(PauseTest, TheGearTurnsOnlyWhileTheCursorIsOnIt) {
    bb_tova_TOVA_MenuPos[kMenuPauseGear] = 10;
    pause();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseGear], 10);
    bb_tova_TOVA_MenuPos[kMenuPauseCursor] = 2;
    for (int i = 0; i < 3; ++i) pause();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseGear], 13);
    // Outer wheel with the angle, middle wheel twice as fast backwards, hub four times.
    std::vector<Image> icons = images(90);
    ASSERT_EQ(icons.size(), 6u);
    EXPECT_EQ(record(icons[2].k, kStyleRotation), 13);
    EXPECT_EQ(record(icons[3].k, kStyleRotation), -26);
    EXPECT_EQ(record(icons[4].k, kStyleRotation), 52);
    EXPECT_EQ(icons[5].y, 300 + 128);  // the cursor ring on the gear
    bb_tova_TOVA_MenuPos[kMenuPauseGear] = 359;
    pause();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseGear], 0);
}

namespace {

// The runtime's generator, one step: the new seed and the value drawn.
float next_random(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) / 16777216.0);
}

}  // namespace

TEST_F(PauseTest, TheStickTurnsTheRingAndSpinsTheTrailUpToALimit) {
    // One menu update with stick 0 of the mixed block at x = s (no world update to rebuild it).
    auto toy_update = [&](float s) {
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        bb_tova_TOVA_Control[kBlockSize + kCtlStick0X] = s;
        bb_tova_Pause_Menu();
    };
    toy_update(1);
    EXPECT_FLOAT_EQ(toy(kToyRing), 4);
    EXPECT_FLOAT_EQ(toy(kToySpin), 0.23f);
    for (int i = 0; i < 30; ++i) toy_update(1);
    EXPECT_FLOAT_EQ(toy(kToyRing), 124);
    EXPECT_FLOAT_EQ(toy(kToySpin), 4);  // held at its limit
    toy_update(-0.5f);
    EXPECT_FLOAT_EQ(toy(kToyRing), 122);
    EXPECT_FLOAT_EQ(toy(kToySpin), 4 - 0.125f - 0.02f);
    for (int i = 0; i < 200; ++i) toy_update(0);
    EXPECT_FLOAT_EQ(toy(kToySpin), 0);  // and winds down to rest
    toy(kToyRing) = 2;
    toy_update(-1);
    EXPECT_FLOAT_EQ(toy(kToyRing), -2);  // the remainder keeps the sign
}

TEST_F(PauseTest, TheBallLaunchesWithARandomHeadingAndSpeedAndHonoursTheCooldown) {
    bb_random_Seed = 77;
    unsigned seed = 77;
    float u1 = next_random(seed), u2 = next_random(seed);
    pause();
    float f = 1 + 1.5f * u2;
    double a = 360 * u1 * 0.017453292;
    EXPECT_NEAR(toy(kToyVelocityX), std::sin(a) * f, 1e-4);
    EXPECT_NEAR(toy(kToyVelocityY), -std::cos(a) * f, 1e-4);
    EXPECT_NEAR(toy(kToyBallX), 544 + std::sin(a) * f, 1e-3);

    // A ball on the top square while the cooldown is still 1 does not bounce.
    for (float cooldown : {1.0f, 0.5f}) {
        SCOPED_TRACE(cooldown);
        toy(kToyBallX) = 544;
        toy(kToyBallY) = 104;
        toy(kToyVelocityX) = 0;
        toy(kToyVelocityY) = -1;
        toy(kToyCooldown) = cooldown;
        toy(kToyRally) = 0;
        sounds();
        pause();
        bool bounced = cooldown < 1;
        EXPECT_EQ(toy(kToyRally), bounced ? 1 : 0);
        EXPECT_EQ(sounds(), bounced ? std::vector<int>{98} : std::vector<int>{});
        EXPECT_EQ(toy(kToyCooldown), 19);  // touching set 20, the move took one off
    }
}

TEST_F(PauseTest, HitsSpeedTheBallAndTheRallyDrawsASpinningColouredTrail) {
    rec.millis = 2400;  // the trail's hue starts at 2400 / 24 = 100 degrees
    pause();  // launch
    // A rally of five, then a relaunch: the best keeps the larger count.
    toy(kToyRally) = 5;
    toy(kToyBallY) = -100;
    pause();
    EXPECT_EQ(toy(kToyBest), 5);
    toy(kToyRally) = 2;
    toy(kToyBallY) = -100;
    pause();
    EXPECT_EQ(toy(kToyBest), 5);
    EXPECT_EQ(toy(kToySpeed), 3);

    // A hit on the top square: the speed base grows by a tenth, a trail point is stored.
    toy(kToyBallX) = 544;
    toy(kToyBallY) = 104;
    toy(kToyCooldown) = -1;
    pause();
    EXPECT_FLOAT_EQ(toy(kToySpeed), 3.1f);
    ASSERT_EQ(toy(kToyRally), 1);
    // The trail: hub to the hit's ring point, coloured by the hue 100 + 20.
    int line = -1;
    for (int k = 0; k < bb_tova_Sprtup; ++k)
        if (record(k, kRecordCommand) == kCmdLine) line = k;
    ASSERT_GE(line, 0);
    EXPECT_EQ(record(line, 11), 544);
    EXPECT_EQ(record(line, 12), 300);
    bb_tova_InkRot(120, 1, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(record(line, kStyleRed + c), bb_tova_TOVA_DrawStyle[kStyleRed + c]) << c;
    // Each update the trail point turns by its own factor x the spin x 0.05.
    float angle = toy(15), factor = toy(16);
    toy(kToySpin) = 2;
    bb_tova_Sprtup = 0;
    bb_tova_ResetDraw();
    bb_tova_TOVA_Control[kBlockSize + kCtlStick0X] = 0;
    bb_tova_Pause_Menu();
    EXPECT_NEAR(toy(15), angle + factor * (2 - 0.02f) * 0.05f, 1e-4);
}

TEST_F(PauseTest, APointerSlidesTheButtonsInAndTheCooldownNeverLingersAbove20) {
    bb_tova_TOVA_MenuPos[kMenuPauseIdle] = 100;
    press_pointer(700, 50);  // down away from the buttons
    pause();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseColumn], -64 + 8);
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseIdle], 1);
    toy(kToyCooldown) = 25;
    pause();
    EXPECT_EQ(toy(kToyCooldown), -1);
}

TEST_F(PauseTest, TheBallRelaunchesOnlyBeyond32OffTheScreenAndHitsWithin10OfASquare) {
    pause();
    // Positions a still ball is left at -> whether the next update relaunched it from the hub.
    const struct {
        float x, y;
        bool relaunched;
    } places[] = {{-32, 300, false},  {-32.5f, 300, true}, {400, -32, false},  {400, -32.5f, true},
                  {832, 300, false}, {832.5f, 300, true}, {400, 632, false}, {400, 632.5f, true}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        toy(kToyBallX) = p.x;
        toy(kToyBallY) = p.y;
        toy(kToyVelocityX) = toy(kToyVelocityY) = 0;
        pause();
        EXPECT_EQ(toy(kToyBallX) != p.x, p.relaunched);
    }
    // The top square stands at (544, 104): a ball 9.9 above it bounces, 10 above not.
    for (float off : {9.9f, 10.0f}) {
        SCOPED_TRACE(off);
        toy(kToyBallX) = 544;
        toy(kToyBallY) = 104 - off;
        toy(kToyVelocityX) = toy(kToyVelocityY) = 0;
        toy(kToyCooldown) = -1;
        toy(kToyRally) = 0;
        pause();
        EXPECT_EQ(toy(kToyRally), off < 10 ? 1 : 0);
    }
}

TEST_F(PauseTest, ACursorMoveKeepsTheButtonsShown) {
    pause();
    bb_tova_TOVA_MenuPos[kMenuPauseIdle] = 570;
    hold({kDown});
    pause();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseIdle], 1);
}
