/*
 * Drives bb_tova_DoControls from the recorder's held keys and pad axes, then checks the control
 * blocks it fills and the readers built on them: PlayKey, ControlX, ControlY and the
 * control-method guess. Each block is 100 floats. Block 0 takes the keyboard and pad n feeds block
 * n + 1; while mixing is on, the keyboard is also added into block 1. Stick values ramp over
 * several updates rather than jump.
 */
#include "tests/framework/fixture.h"

namespace {

float block(int b, int element) { return bb_tova_TOVA_Control[b * 100 + element]; }


}  // namespace

TEST_F(FrameworkTest, KeyboardRampsUpAndBackWhileMixedIntoBlock1) {
    rec.down = {kKeyArrowRight};
    // While the key is held, the stick climbs 0.4 per update and stops at 1.
    const float up[] = {0.4f, 0.8f, 1.0f, 1.0f};
    for (float want : up) {
        bb_tova_DoControls();
        EXPECT_FLOAT_EQ(block(0, kCtlStick0X), want);
        EXPECT_FLOAT_EQ(block(1, kCtlStick0X), want);
        EXPECT_EQ(block(0, kCtlRight), 1);
        EXPECT_EQ(block(1, kCtlRight), 1);
    }
    rec.down.clear();
    // Once the key is released, the stick falls back 0.25 per update and then stays at 0.
    const float back[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (float want : back) {
        bb_tova_DoControls();
        EXPECT_EQ(block(0, kCtlStick0X), want);
        EXPECT_EQ(block(1, kCtlStick0X), want);
        EXPECT_EQ(block(1, kCtlRight), 0);
    }
}

TEST_F(FrameworkTest, OppositeKeysCancelButBothDirectionsShow) {
    rec.down = {kKeyArrowLeft, kKeyArrowRight};
    bb_tova_DoControls();
    EXPECT_EQ(block(0, kCtlStick0X), 0);
    EXPECT_EQ(block(0, kCtlLeft), 1);
    EXPECT_EQ(block(0, kCtlRight), 1);
}

TEST_F(FrameworkTest, PadSticksAndTheirDeadZones) {
    struct Case {
        float x0, y0, x1, y1;
        float e21, e31;
        int right;
    } cases[] = {
        {0.2f, 0.25f, 0, 0, 0, 0, 0},      // centred
        {0.3f, 0, 0, 0, 0.3f, 0, 0},       // sets the stick, but a direction needs more than 0.3
        {0.31f, 0, 0.3f, 0, 0.31f, 0, 1},  // the right stick also needs more than 0.3
        {-0.9f, 0, 0.31f, 0, -0.9f, 0.31f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0);
        bb_tova_TOVA_Control[200 + kCtlStick0X] = 0;
        rec.joyX[1][0] = c.x0;
        rec.joyY[1][0] = c.y0;
        rec.joyX[1][1] = c.x1;
        rec.joyY[1][1] = c.y1;
        bb_tova_DoControls();
        EXPECT_FLOAT_EQ(block(2, kCtlStick0X), c.e21);
        EXPECT_FLOAT_EQ(block(2, kCtlStick1X), c.e31);
        EXPECT_EQ(block(2, kCtlRight), c.right);
        // The left flag needs the stick below -0.3, just as the right flag needs it above 0.3.
        EXPECT_EQ(block(2, kCtlLeft), c.x0 < -0.3f ? 1 : 0);
    }
}

TEST_F(FrameworkTest, InvertedPadStickTurnsUpIntoDown) {
    bb_tova_TOVA_Set[kSetInvertStick0] = 1;
    // With the invert setting on, -1 (up) is read as +1, so it counts as down.
    rec.joyY[0][0] = -1;
    bb_tova_DoControls();
    EXPECT_EQ(block(1, kCtlStick0Y), 1);
    EXPECT_EQ(block(1, kCtlDown), 1);
    EXPECT_EQ(block(1, kCtlUp), 0);
}

TEST_F(FrameworkTest, PadButtonsMixingAndSilencedPads) {
    rec.down = {'Z', KeyJoy(0, 0), KeyJoy(0, 14), KeyJoy(1, 9), KeyJoy(2, 5)};
    bb_tova_Joy_Disable[1] = 2;  // only 1 silences
    bb_tova_Joy_Disable[2] = 1;
    bb_tova_DoControls();
    EXPECT_EQ(block(0, kCtlButton1), 1);
    EXPECT_EQ(block(1, kCtlButton1), 1);  // keyboard and pad together still read 1
    EXPECT_EQ(block(1, kCtlBack), 1);
    EXPECT_EQ(block(2, kCtlUp), 1);
    // A pad's direction button moves the stick like a held key: one update gives the first step
    // up, -0.4.
    EXPECT_FLOAT_EQ(block(2, kCtlStick0Y), -0.4f);
    EXPECT_EQ(block(3, kCtlButton1 + 5), 0);

    bb_tova_MixControls(0);
    rec.down = {'Z'};
    bb_tova_DoControls();
    EXPECT_EQ(block(1, kCtlButton1), 0);
}

TEST_F(FrameworkTest, PlayKeyForEveryPlayer) {
    // Runs before the values are set by hand, so PlayKey reads exactly these: button 1 of block b
    // holds b + 1, and back holds 1 in every block.
    bb_tova_DoControls();
    for (int b = 0; b < 5; ++b) {
        bb_tova_TOVA_Control[b * 100 + kCtlButton1] = static_cast<float>(b + 1);
        bb_tova_TOVA_Control[b * 100 + kCtlBack] = 1;
    }
    struct Case {
        int element, player, mix;
        float want;
    } cases[] = {
        {10, -3, 1, 1}, {10, -2, 1, 15}, {10, -1, 1, 2}, {10, -1, 0, 1},
        {10, 0, 1, 2},  {10, 3, 1, 5},   {10, 4, 1, 0},  {10, -4, 1, 0},
        {99, -2, 1, 5}, {100, -2, 1, 0}, {-1, 0, 1, 0},
    };
    // Player -2 sums all five blocks (1+2+3+4+5 = 15, or 5 for element 99). Player -3 reads block
    // 0. Player -1 reads block 1 with mixing on and block 0 with it off. Players 0 to 3 read
    // blocks 1 to 4. Players or elements out of range give 0.
    for (const Case& c : cases) {
        bb_tova_MixControls(c.mix);
        EXPECT_EQ(bb_tova_PlayKey(c.element, c.player), c.want) << c.element << " " << c.player;
    }
}

TEST_F(FrameworkTest, SticksReadTheMousePadWhileAPointerIsDown) {
    bb_tova_TOVA_Control[100 + kCtlStick0X] = 0.5f;
    bb_tova_TOVA_Control[200 + kCtlStick1Y] = -0.7f;
    EXPECT_EQ(bb_tova_ControlX(-1, 0), 0.5f);
    EXPECT_EQ(bb_tova_ControlY(1, 1), -0.7f);
    EXPECT_EQ(bb_tova_ControlX(7, 0), 0);
    EXPECT_EQ(bb_tova_ControlX(0, 2000000000), 0);
    bb_tova_mdAll = 1;
    bb_tova_mPadx = 1;
    bb_tova_mPady = -0.25f;
    // Once mdAll is set, players -1 and 0 read the pointer pad for either stick.
    EXPECT_EQ(bb_tova_ControlX(-1, 0), 1);
    EXPECT_EQ(bb_tova_ControlX(-1, 1), 1);
    EXPECT_EQ(bb_tova_ControlY(0, 1), -0.25f);
    EXPECT_EQ(bb_tova_ControlY(1, 1), -0.7f);  // other players keep their pads
}

TEST_F(FrameworkTest, ControlMethodGuessAndLatches) {
    bb_tova_GuessControlMethod();
    // With nothing held the guess is 1; a button in block 0 then makes it 0, and mdAll makes it 2
    // even while that button is still set.
    EXPECT_EQ(bb_tova_KeyPadMouse, 1);
    bb_tova_TOVA_Control[kCtlButton1 + 3] = 1;
    bb_tova_GuessControlMethod();
    EXPECT_EQ(bb_tova_KeyPadMouse, 0);
    bb_tova_mdAll = 1;
    bb_tova_GuessControlMethod();
    EXPECT_EQ(bb_tova_KeyPadMouse, 2);

    bb_tova_LockKeys();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(bb_tova_kdis[i], 1);
        EXPECT_EQ(bb_tova_mdis[i], 1);
    }
}
