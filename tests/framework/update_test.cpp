/*
 * Drives bb_tova_UpdateWorld through the fixture's recorded input: key hits, held keys, pointer
 * and touch coordinates, and rec.millis. Each test then checks the globals the update writes:
 * hot-key toggles and their settings, pause clearing, the updates-per-second counter, background
 * easing, the pointer table, the mouse pad and the sound levels. update() clears rec.hits after
 * every call, so a hit lasts one update. rec.down persists until a test changes it.
 */
#include <climits>
#include <string>
#include <vector>

#include "tests/framework/fixture.h"

namespace {

class UpdateTest : public FrameworkTest {
protected:
    void update() {
        bb_tova_UpdateWorld();
        rec.hits.clear();
    }
    // Per the cases below, touch n uses element 10 x n as its down flag and 10 x n + 1 as its x.
    // Elements 100 to 102 hold the combined down flag, x and y.
    float touch(int element) const { return bb_tova_TOVA_Touch[element]; }
};

}  // namespace

TEST_F(UpdateTest, HotKeysToggleOncePerUpdate) {
    // Two hits in one update still flip debug mode only once.
    rec.hits[kKeyF1] = 2;
    update();
    EXPECT_EQ(bb_tova_TOVA_DebugMode, 1);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetDebug], 1);
    // F1 and F2 in the same update each flip their own mode and setting.
    rec.hits[kKeyF1] = 1;
    rec.hits[kKeyF2] = 1;
    update();
    EXPECT_EQ(bb_tova_TOVA_DebugMode, 0);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetDebug], 0);
    EXPECT_EQ(bb_tova_TOVA_ScreenshotMode, 1);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetScreenshot], 1);
}

TEST_F(UpdateTest, TheFrameRateKeyFlipsAnyValueTheSavedStateGaveTheSwitch) {
    const struct {
        int loaded, flipped;
    } cases[] = {{INT_MIN, -INT_MAX}, {INT_MAX, 1 - INT_MAX}, {-1, 2}, {7, -6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        bb_tova_TOVA_Set[kSetDebug] = c.loaded;
        // The value reaches the switch through a save and load round trip, not a direct write.
        rec.stored = tova_SavedState();
        bb_tova_Load();
        rec.hits[kKeyF1] = 1;
        update();
        EXPECT_EQ(bb_tova_TOVA_DebugMode, c.flipped);
        EXPECT_EQ(bb_tova_TOVA_Set[kSetDebug], c.flipped);
    }
}

TEST_F(UpdateTest, F11FlipsBetweenWindowAndFullScreen) {
    rec.hits[kKeyF11] = 1;
    update();
    EXPECT_EQ(bb_tova_TOVA_Fullscreen, 1);
    rec.hits[kKeyF11] = 1;
    update();
    EXPECT_EQ(bb_tova_TOVA_Fullscreen, 0);
    std::vector<std::string> windows;
    for (const std::string& call : rec.calls) {
        if (call.rfind("SetDeviceWindow", 0) == 0) windows.push_back(call);
    }
    // Full screen requests 1920 x 1080 and windowed mode requests 640 x 480, each with the
    // trailing value shown.
    EXPECT_EQ(windows, (std::vector<std::string>{"SetDeviceWindow 1920 1080 1",
                                                 "SetDeviceWindow 640 480 6"}));
}

TEST_F(UpdateTest, F4EndsTheProgramNormally) {
    rec.hits[kKeyF4] = 1;
    // EXPECT_EXIT runs the update in a child process and requires exit code 0, with any output.
    EXPECT_EXIT(update(), ::testing::ExitedWithCode(0), "");
}

// Game mode 10 keeps the pause. Mode 0 clears it and resets the pause menu cursor to 1.
TEST_F(UpdateTest, PauseIsClearedOutsidePlay) {
    bb_tova_TOVA_Paused = 1;
    bb_tova_TOVA_GameMode = 10;
    update();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    bb_tova_TOVA_GameMode = 0;
    bb_tova_TOVA_MenuPos[kMenuPauseCursor] = 2;
    update();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseCursor], 1);
}

TEST_F(UpdateTest, CountsUpdatesPerSecondAndEasesTheBackground) {
    // Each channel eases a sixteenth of the way to its target per update. Red goes 160 / 16 = 10,
    // then 10 + 150 / 16 = 19.375, and blue goes 32 / 16 = 2.
    bb_tova_SetCLSCol(160, 0, 32, 1);
    update();
    EXPECT_EQ(bb_tova_TOVA_DrawStyle[kStyleBgRed], 10);
    EXPECT_EQ(bb_tova_TOVA_DrawStyle[kStyleBgRed + 2], 2);
    update();
    EXPECT_EQ(bb_tova_TOVA_DrawStyle[kStyleBgRed], 19.375f);
    // At 1000 ms the three updates so far become the per-second figure, the counter restarts at 0
    // and the sample time moves to 1000.
    rec.millis = 1000;
    update();
    EXPECT_EQ(bb_tova_TOVA_Data[kDataUpdatesPerSecond], 3);
    EXPECT_EQ(bb_tova_TOVA_Data[kDataUpdatesCounted], 0);
    EXPECT_EQ(bb_tova_TOVA_Data[kDataUpdateSampleTime], 1000);
    EXPECT_EQ(bb_tova_TOVA_Data[kDataUpdatesTotal], 3);
}

TEST_F(UpdateTest, MouseAndTouchesFillThePointerTable) {
    // At scale 2, device point (200, 101) is stored as (100, 50.5), and bb_tova_my takes 50.
    bb_tova_TOVA_Scale = 2;
    rec.down = {kKeyMouseLeft, kKeyTouch0};  // the input device keeps finger 0 with the left button
    rec.mouseX = rec.touchX[0] = 200;
    rec.mouseY = rec.touchY[0] = 101;
    update();
    EXPECT_EQ(touch(0), 1);
    EXPECT_EQ(touch(1), 100);
    EXPECT_EQ(touch(100), 1);
    EXPECT_EQ(touch(102), 50.5f);
    EXPECT_EQ(bb_tova_my, 50);

    rec.down = {kKeyTouch0 + 3, kKeyTouch0 + 5};
    rec.touchX[3] = 60;
    rec.touchX[5] = 80;
    update();
    EXPECT_EQ(touch(0), 0);
    EXPECT_EQ(touch(1), 100);  // a lifted touch keeps its last position
    EXPECT_EQ(touch(30), 1);
    EXPECT_EQ(touch(50), 1);
    EXPECT_EQ(touch(101), 30);  // the lowest-numbered touch wins
    EXPECT_EQ(bb_tova_mdAll, 1);

    // With bb_tova_isOuya set, touch 3 reads as up at x -100. The combined down flag stays 1, with
    // x -100.
    bb_tova_isOuya = 1;
    update();
    EXPECT_EQ(touch(30), 0);
    EXPECT_EQ(touch(31), -100);
    EXPECT_EQ(touch(100), 1);
    EXPECT_EQ(touch(101), -100);
}

TEST_F(UpdateTest, NoScaleYetLeavesPositionsInDevicePixels) {
    // A scale of 0 leaves the mouse x of 30 unconverted.
    bb_tova_TOVA_Scale = 0;
    rec.down = {kKeyMouseLeft};
    rec.mouseX = 30;
    update();
    EXPECT_EQ(touch(101), 30);
}

TEST_F(UpdateTest, MousePadFollowsAFarPointerAndDragDeltas) {
    bb_tova_TOVA_Scale = 1;
    update();  // pointer up: the markers are set
    EXPECT_EQ(bb_tova_mPadcx, -100);
    rec.down = {kKeyMouseLeft};
    rec.mouseX = 100;
    rec.mouseY = 40;
    // mdis[0] is set before the press. It stays 1 through the drag and reads 0 once the pointer is
    // up.
    bb_tova_mdis[0] = 1;
    update();
    EXPECT_EQ(bb_tova_mPadcx, 100);
    EXPECT_EQ(bb_tova_mPadx, 0);
    rec.mouseX = 200;
    // The pad centre closes 8 on the pointer at x 200 each update while mPadx stays 1, so the gap
    // goes 100, 92 and on down to 60.
    for (int gap : {92, 84, 76, 68, 60}) {
        update();
        EXPECT_EQ(bb_tova_mPadx, 1);
        EXPECT_EQ(200 - bb_tova_mPadcx, gap);
    }
    EXPECT_EQ(bb_tova_msx, 0);  // no movement since the update before
    update();
    // This value equals 60 / 64, the gap before this update, and ControlX(-1, 1) returns the same.
    EXPECT_EQ(bb_tova_mPadx, 0.9375f);
    EXPECT_EQ(bb_tova_ControlX(-1, 1), 0.9375f);
    EXPECT_EQ(bb_tova_mdis[0], 1);

    rec.mouseX = 150;
    rec.mouseY = 30;
    update();
    // msx and msy are the change since the previous update: 150 - 200 and 30 - 40.
    EXPECT_EQ(bb_tova_msx, -50);
    EXPECT_EQ(bb_tova_msy, -10);
    rec.down.clear();
    update();
    EXPECT_EQ(bb_tova_mPadcx, -100);
    EXPECT_EQ(bb_tova_mwx, -100);
    EXPECT_EQ(bb_tova_msx, -50);  // kept while the pointer is up
    EXPECT_EQ(bb_tova_mdis[0], 0);

    // A new press elsewhere has not moved yet, whatever the last drag did.
    rec.down = {kKeyMouseLeft};
    rec.mouseX = 400;
    update();
    EXPECT_EQ(bb_tova_msx, 0);
    EXPECT_EQ(bb_tova_msy, 0);
}

TEST_F(UpdateTest, LevelsAreClampedAndTheMusicVolumeApplied) {
    struct Case {
        int music, effects;
        int musicAfter, effectsAfter;
        const char* volume;
    } cases[] = {
        {14, 14, 10, 10, "SetMusicVolume 0.999"},
        {-3, -1, 0, 0, "SetMusicVolume 0"},
        {5, 7, 5, 7, "SetMusicVolume 0.4995"},
    };
    for (const Case& c : cases) {
        bb_tova_TOVA_Set[kSetMusic] = c.music;
        bb_tova_TOVA_Set[kSetEffects] = c.effects;
        update();
        EXPECT_EQ(bb_tova_TOVA_Set[kSetMusic], c.musicAfter);
        EXPECT_EQ(bb_tova_TOVA_Set[kSetEffects], c.effectsAfter);
        EXPECT_EQ(rec.calls.back(), c.volume);
    }
}
