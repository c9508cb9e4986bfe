#include "tests/framework/fixture.h"

namespace {

void touch(int i, float down, float x, float y) {
    bb_tova_TOVA_Touch[i * 10] = down;
    bb_tova_TOVA_Touch[i * 10 + 1] = x;
    bb_tova_TOVA_Touch[i * 10 + 2] = y;
}

}  // namespace

TEST_F(FrameworkTest, HitTestsAreInclusiveAndOnlyCountDownTouches) {
    touch(0, 0, 15, 15);  // lifted: its last position does not count
    EXPECT_EQ(bb_tova_MouseIn(10, 10, 10, 10), 0);
    touch(3, 1, 20, 20);  // exactly on the right and bottom edges
    EXPECT_EQ(bb_tova_MouseIn(10, 10, 10, 10), 1);
    EXPECT_EQ(bb_tova_MouseIn(20, 20, 10, 10), 1);  // and on the left and top ones
    EXPECT_EQ(bb_tova_MouseIn(20.1f, 10, 10, 10), 0);
    EXPECT_EQ(bb_tova_MouseIn(10, 20.1f, 10, 10), 0);
    EXPECT_EQ(bb_tova_MouseIn(10, 10, 9.9f, 10), 0);
    touch(5, 1, 500, 500);  // one inside and one outside still hits
    EXPECT_EQ(bb_tova_MouseIn(10, 10, 10, 10), 1);
    EXPECT_EQ(bb_tova_MouseIn_Centered(15, 15, 10, 10), 1);
    EXPECT_EQ(bb_tova_MouseIn_Centered(14, 15, 10, 10), 0);
    EXPECT_EQ(bb_tova_MouseIn_Radius(23, 24, 5), 1);
    EXPECT_EQ(bb_tova_MouseIn_Radius(23, 24, 4.99f), 0);
    bb_tova_TOVA_Touch[100] = 1;  // the merged pointer is not read
    bb_tova_TOVA_Touch[101] = bb_tova_TOVA_Touch[102] = 300;
    EXPECT_EQ(bb_tova_MouseIn(290, 290, 20, 20), 0);
}

TEST_F(FrameworkTest, ButtonDrawsAndHitsAtItsScaledSize) {
    bb_tova_TOVA_ImgW[80] = 64;
    bb_tova_TOVA_ImgD[80] = 2;
    bb_tova_SetSize(0.5f);
    touch(0, 1, 116, 84);  // 32 x 32 around (100, 100)
    EXPECT_EQ(bb_tova_Button(80, 100, 100, 1), 1);
    EXPECT_EQ(bb_tova_Sprtup, 1);
    EXPECT_EQ(record(0, kRecordOperands + 2), 1);
    touch(0, 1, 117, 84);
    EXPECT_EQ(bb_tova_Button(80, 100, 100, 1), 0);
    for (int slot : {0, 100, -5}) EXPECT_EQ(bb_tova_Button(slot, 100, 100, 0), 0);
    EXPECT_EQ(bb_tova_Sprtup, 2);
    EXPECT_EQ(tova_ButtonHit(150, 0, 0), 0);
}
