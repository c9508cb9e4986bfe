/*
 * Tests the particle and star routines through the shared globals they read and write. Each
 * particle takes ten consecutive floats of bb_tova_part, and each star takes ten of bb_tova_astar.
 * ThrowParticle fills a slot. DoParticles and DoStars move their entries and append draw records,
 * counted by bb_tova_Sprtup, which the fixture's record helper reads back. Tests that compare
 * random values set bb_random_Seed or the clock first.
 */
#include "tests/framework/fixture.h"

namespace {

// Element e of slot s sits at index s * 10 + e, so slot 1's element 4 is index 14.
float part(int slot, int element) { return bb_tova_part[slot * 10 + element]; }

}  // namespace

TEST_F(FrameworkTest, ThrowParticleDrawsItsRandomValuesInOrder) {
    bb_random_Seed = 5;
    float u1 = bb_random_Rnd(), u2 = bb_random_Rnd(), u3 = bb_random_Rnd(), u4 = bb_random_Rnd();
    // Setting the seed back to 5 makes ThrowParticle consume the same four draws, in the same
    // order, that were just recorded.
    bb_random_Seed = 5;
    // Speed 2 at angle 90 gives element 3 = 2 and element 4 near 0. The floor in element 8 is y
    // 100 plus a draw in [-16, 16).
    bb_tova_ThrowParticle(10, 100, 3, 6, 90, 2);
    EXPECT_EQ(part(1, 0), 3);
    EXPECT_FLOAT_EQ(part(1, 3), 2);  // angle 90: to the right
    EXPECT_NEAR(part(1, 4), 0, 1e-6);
    EXPECT_EQ(part(1, 7), 1);
    EXPECT_FLOAT_EQ(part(1, 5), 360 * u1);
    EXPECT_FLOAT_EQ(part(1, 6), 6 * u2 - 3);
    (void)u3;  // the frame draw, replaced for kind 3 by the floor height
    EXPECT_FLOAT_EQ(part(1, 8), 100 + 32 * u4 - 16);
    EXPECT_EQ(part(1, 9), 6);
}

// Fifty losses of 0.02 in single precision leave a life of 3.9e-7, so the number goes in the
// 51st update.
TEST_F(FrameworkTest, ScoreNumberRisesFadesAndIsGoneAfter51Updates) {
    bb_tova_TOVA_Font = 5;
    bb_tova_TOVA_ImgD[5] = 128;
    bb_tova_Gimme(250, 400, 300, 0);
    for (int update = 1; update <= 51; ++update) {
        // Clearing the count each update makes record 0 this update's first record.
        bb_tova_Sprtup = 0;
        bb_tova_DoParticles();
        ASSERT_GT(bb_tova_Sprtup, 0);
        if (update == 1) {
            EXPECT_FLOAT_EQ(record(0, kStyleAlpha), 1);
            EXPECT_FLOAT_EQ(record(0, kStyleScaleX), 0.3f);
            EXPECT_EQ(record(0, kRecordOperands + 2), 18);  // "2", centred on the point
        }
        // The rise grows by 0.02 per update, but -0.02 × 18 = -0.36 would pass -0.35, so from
        // update 18 on it holds at -0.35.
        EXPECT_NEAR(part(1, 4), update < 18 ? -0.02f * update : -0.35f, 1e-6);
        // Element 0 keeps the kind 10 while the number lives and becomes 0 once it is gone.
        EXPECT_EQ(part(1, 0), update <= 50 ? 10 : 0) << update;
    }
    EXPECT_FLOAT_EQ(bb_tova_TOVA_DrawStyle[kStyleScaleX], 1);  // reset afterwards
}

TEST_F(FrameworkTest, ParticlesDrawTheirSlotFrameAndLeaveTheView) {
    bb_tova_TOVA_ImgD[71] = 16;
    // With Partto at 19 the throw lands in slot 20, whose frame is 20 mod 16 = 4.
    bb_tova_TOVA_Partto = 19;
    bb_tova_ThrowParticle(500, 300, 4, 2, 0, 0);
    // The screen x is the world x less the scroll: 500 - 100 = 400.
    bb_tova_scrx = 100;
    bb_tova_DoParticles();
    ASSERT_EQ(bb_tova_Sprtup, 1);
    EXPECT_EQ(record(0, kRecordSlot), 71);
    EXPECT_EQ(record(0, kRecordOperands), 400);
    EXPECT_EQ(record(0, kRecordOperands + 2), 4);  // slot 20 mod 16
    EXPECT_EQ(record(0, kStyleRed), 255);          // colour 2 of the palette
    EXPECT_EQ(record(0, kStyleRed + 1), 127.5f);

    bb_tova_scrx = 2000;  // far to the right: the particle is out of view
    bb_tova_DoParticles();
    EXPECT_EQ(part(20, 0), 0);
}

TEST_F(FrameworkTest, BouncingParticleTurnsUpBelowItsFloor) {
    bb_tova_ThrowParticle(0, 100, 3, 1, 0, 0);
    float floor = part(1, 8);
    bool bounced = false;
    for (int i = 0; i < 40 && !bounced; ++i) {
        // The test predicts, before the update, whether y plus the vertical speed passes the
        // floor. Only then must the speed turn up to -2.5 or less; otherwise it must stay
        // downward.
        bool below = part(1, 2) + part(1, 4) > floor;
        bb_tova_DoParticles();
        if (below) {
            EXPECT_LE(part(1, 4), -2.5f);
            bounced = true;
        } else {
            EXPECT_GT(part(1, 4), 0);
        }
    }
    EXPECT_TRUE(bounced);
}

TEST_F(FrameworkTest, StarLeavingLeftReentersRightWithNewDepth) {
    rec.millis = 3;
    bb_tova_ResetStars();
    EXPECT_EQ(bb_tova_TOVA_Seed, 3);
    for (int s = 0; s < 251; ++s) {
        float* e = &bb_tova_astar[s * 10];
        ASSERT_GE(e[1], -128);
        ASSERT_LT(e[1], 800 + 128);
        ASSERT_GE(e[3], 0.25f);
        ASSERT_LT(e[3], 0.9f);
    }
    bb_tova_TOVA_ImgD[74] = 16;
    bb_tova_astar[1] = -127;
    bb_tova_astar[2] = 300;
    bb_tova_astar[3] = 0.5f;
    // Moving left takes the star past -128, so it reappears at 928 with a new depth. Its alpha
    // uses the old depth: 0.5 × 0.8 = 0.4.
    bb_tova_DoStars(-4, 0, 0, 2, 0.8f);
    EXPECT_EQ(bb_tova_astar[1], 928);
    EXPECT_NE(bb_tova_astar[3], 0.5f);
    EXPECT_FLOAT_EQ(record(0, kStyleAlpha), 0.4f);  // the old depth x alpha
    EXPECT_EQ(record(0, kStyleScaleX), 2);
    EXPECT_EQ(record(0, kRecordOperands), 928);
    // Each of the 251 stars adds one record.
    EXPECT_EQ(bb_tova_Sprtup, 251);
}
