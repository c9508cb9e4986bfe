/*
 * Checks the draw writers, which append records to bb_tova_TOVA_Draw, each kRecordFloats long and
 * counted by bb_tova_Sprtup. A record takes a copy of the current style at call time, then the
 * command, the slot and the operands. The style setters clamp their values into
 * bb_tova_TOVA_DrawStyle. ResetDraw adds a skew record before resetting the style.
 */
#include "tests/framework/fixture.h"

TEST_F(FrameworkTest, RecordsCarryACopyOfTheStyle) {
    bb_tova_SetCol(10, 20, 30, 0.5f);
    bb_tova_SetSize(2, 3);
    bb_tova_SetRot(45);
    bb_tova_TOVA_Draw[kRecordSlot] =
        -99;  // an element the command does not use keeps its value
    bb_tova_Line(1, 2, 3, 4);
    bb_tova_SetCol(0, 0, 0, 1);  // later changes do not touch the record
    // The first nine elements are the style, alpha first; then come the command, the slot and the
    // four operands.
    const float expected[] = {0.5f, 10, 20, 30, 2, 3, 45, 0, 0, kCmdLine, -99, 1, 2, 3, 4};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(record(0, i), expected[i]) << i;
    EXPECT_EQ(bb_tova_Sprtup, 1);
}

TEST_F(FrameworkTest, WritersAndTheirOperands) {
    // The last two flags shift the origin by half the size per step: flag 1 on the rect gives 100
    // - 40/2 = 80 and 50 - 20/2 = 40; flag 2 on the oval gives 100 - 40 = 60.
    bb_tova_Rect(100, 50, 40, 20, 1, 1);
    bb_tova_Oval(100, 50, 40, 20, 2, 0);
    bb_tova_Rect(100, 50, 40, 20, 0, 2);
    bb_tova_Triangle(1, 2, 3, 4, 5, 6);
    struct Row {
        int command;
        float op[6];
        int count;
    } rows[] = {
        {kCmdRect, {80, 40, 40, 20}, 4},
        {kCmdOval, {60, 50, 40, 20}, 4},
        {kCmdRect, {100, 30, 40, 20}, 4},
        {kCmdTriangle, {1, 2, 3, 4, 5, 6}, 6},
    };
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(record(k, kRecordCommand), rows[k].command);
        for (int i = 0; i < rows[k].count; ++i)
            EXPECT_EQ(record(k, kRecordOperands + i), rows[k].op[i]);
    }
}

TEST_F(FrameworkTest, ListHoldsAtMost5001Records) {
    // Records 0 to 5000 are taken. Later writes, a skew included, are dropped, and record 5001
    // stays empty.
    for (int i = 0; i < 5001; ++i) bb_tova_Line(0, 0, 0, static_cast<float>(i));
    EXPECT_EQ(bb_tova_Sprtup, 5001);
    EXPECT_EQ(record(5000, kRecordOperands + 3), 5000);
    bb_tova_Line(9, 9, 9, 9);
    bb_tova_SetSkew(1, 1);
    EXPECT_EQ(bb_tova_Sprtup, 5001);
    EXPECT_EQ(record(5001, kRecordCommand), 0);
}

TEST_F(FrameworkTest, DrawImgReducesTheFrameAndChecksTheSlot) {
    bb_tova_TOVA_ImgD[3] = 4;
    // The frame is reduced modulo the slot's frame count of 4: 7 becomes 3.
    bb_tova_DrawImg(3, 5, 6, 7);
    bb_tova_DrawImg(3, 5, 6, -1);
    bb_tova_DrawImg(4, 5, 6, 9);  // frame count still 0: no division, frame 0
    // Slots 0 and 100 add no record, so only three are written.
    bb_tova_DrawImg(0, 5, 6, 1);
    bb_tova_DrawImg(100, 5, 6, 1);
    ASSERT_EQ(bb_tova_Sprtup, 3);
    EXPECT_EQ(record(0, kRecordSlot), 3);
    EXPECT_EQ(record(0, kRecordOperands), 5);
    EXPECT_EQ(record(0, kRecordOperands + 1), 6);
    EXPECT_EQ(record(0, kRecordOperands + 2), 3);
    EXPECT_EQ(record(1, kRecordOperands + 2), -1);  // the remainder keeps the sign
    EXPECT_EQ(record(2, kRecordOperands + 2), 0);
}

TEST_F(FrameworkTest, StyleSettersClampAndTheirSentinels) {
    bb_tova_Alpha(0.25f);
    // Each channel is clamped to 0..255; with no alpha given, the earlier 0.25 stays.
    bb_tova_SetCol(300, -5, 128);
    Array<float>& s = bb_tova_TOVA_DrawStyle;
    EXPECT_EQ(s[1], 255);
    EXPECT_EQ(s[2], 0);
    EXPECT_EQ(s[3], 128);
    EXPECT_EQ(s[0], 0.25f);
    bb_tova_SetCol(1, 2, 3, 7);
    EXPECT_EQ(s[0], 1);
    bb_tova_Alpha(-2);
    EXPECT_EQ(s[0], 0);
    bb_tova_SetSize(2);
    EXPECT_EQ(s[4], 2);
    EXPECT_EQ(s[5], 2);
    // The clear colour goes into elements 15 to 17 and its alpha into element 14, clamped the same
    // way.
    bb_tova_SetCLSCol(-4, 300, 9, 1.5f);
    EXPECT_EQ(s[15], 0);
    EXPECT_EQ(s[16], 255);
    EXPECT_EQ(s[17], 9);
    EXPECT_EQ(s[14], 1);
}

TEST_F(FrameworkTest, InkPaletteAndColourWheel) {
    Array<float>& s = bb_tova_TOVA_DrawStyle;
    bb_tova_Alpha(0.5f);
    // The palette colour is scaled by the second argument; the alpha stays at 0.5.
    bb_tova_Ink(2, 0.5f);
    EXPECT_FLOAT_EQ(s[1], 127.5f);
    EXPECT_FLOAT_EQ(s[2], 63.75f);
    EXPECT_FLOAT_EQ(s[3], 12.75f);
    EXPECT_EQ(s[0], 0.5f);
    bb_tova_Ink(42, 2);  // unknown numbers are grey
    EXPECT_FLOAT_EQ(s[1], 153.0f);
    // At angle 0 the wheel gives full red, and a quarter of 255 in both green and blue.
    bb_tova_InkRot(0, 1, 1);
    EXPECT_FLOAT_EQ(s[1], 255.0f);
    EXPECT_NEAR(s[2], 63.75f, 1e-4);
    EXPECT_NEAR(s[3], 63.75f, 1e-4);
    bb_tova_BGRot(180, 1, 2);  // offset 2 lifts everything past the top
    EXPECT_EQ(s[15], 255);
    EXPECT_EQ(s[16], 255);
    EXPECT_EQ(s[14], 1);
}

TEST_F(FrameworkTest, ResetDrawRecordsASkewResetOnlyAfterRecords) {
    bb_tova_SetSkew(0.2f, 0);
    bb_tova_Sprtup = 0;  // the update empties the list after the skew was set
    // With no records in the list, the reset adds no skew record.
    bb_tova_ResetDraw();
    EXPECT_EQ(bb_tova_Sprtup, 0);

    bb_tova_SetSkew(0.2f, 0);
    EXPECT_EQ(record(0, kRecordCommand), kCmdSkew);
    EXPECT_FLOAT_EQ(record(0, kStyleSkewX), 0.2f);
    bb_tova_SetCol(1, 2, 3, 0.5f);
    bb_tova_SetRot(9);
    // A skew record is added first, carrying the style as it stands at that moment; then the style
    // returns to its defaults.
    bb_tova_ResetDraw();
    ASSERT_EQ(bb_tova_Sprtup, 2);
    EXPECT_EQ(record(1, kRecordCommand), kCmdSkew);
    EXPECT_EQ(record(1, kStyleSkewX), 0);
    EXPECT_EQ(record(1, kStyleRotation), 9);  // recorded before the rest is reset
    const float reset[] = {1, 255, 255, 255, 1, 1, 0, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bb_tova_TOVA_DrawStyle[i], reset[i]);
    bb_tova_ResetDraw();
    EXPECT_EQ(bb_tova_Sprtup, 2);
}
