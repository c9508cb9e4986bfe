/*
 * Checks the framework module's starting values after the fixture restarts the modules, then
 * checks that its tables, and the objects placed in their slots, outlive full collections.
 */
#include "audio/audio.h"
#include "graphics/graphics.h"
#include "tests/framework/fixture.h"

TEST_F(FrameworkTest, ModuleDefaults) {
    EXPECT_EQ(bb_tova_jscrw, 800);
    EXPECT_EQ(bb_tova_jscrh, 600);
    EXPECT_EQ(bb_tova_TOVA_TargetSize, 800);
    EXPECT_EQ(bb_tova_TOVA_NotifyID, -1);
    EXPECT_EQ(bb_tova_TOVA_Seed, 123456);
    EXPECT_EQ(bb_tova_TOVA_Keyword, String(u"Padlock"));
    EXPECT_EQ(bb_tova_TOVA_ScrollSpeedX, 8);
    EXPECT_EQ(bb_tova_TOVA_MixControls, 1);
    EXPECT_EQ(bb_tova_TOVA_AllowMouseControl, 1);
    EXPECT_EQ(bb_tova_TOVA_FontKern[0], 24);
    EXPECT_EQ(bb_tova_TOVA_FontKern[73], 11);
    EXPECT_EQ(bb_tova_TOVA_FontKern[94], 22);
    EXPECT_EQ(bb_tova_TOVA_FontKern[95], 0);
    EXPECT_EQ(bb_tova_TOVA_FontKern.Length(), 112);
    EXPECT_EQ(bb_tova_TOVA_Cred[1023].Length(), 0);
    EXPECT_EQ(bb_tova_TOVA_OnName[9999].Length(), 0);
    // The grid holds 5500000 floats; the write at 5499999 below reaches its last element.
    EXPECT_EQ(bb_tova_grid.Length(), 5500000);
    EXPECT_EQ(bb_tova_TOVA_Img.Length(), 150);
    EXPECT_EQ(bb_tova_TOVA_SFX.Length(), 100);
}

// The tables and what the slots hold are reachable from the roots: a full collection frees
// none of them (the sanitizer build would see a use after free).
TEST_F(FrameworkTest, TablesAndSlotContentsSurviveACollection) {
    // These objects are held only in table slots; the reads below touch them again after two
    // collections and a free flush.
    c_Image* image = new c_Image();
    bb_tova_TOVA_Img.Set(7, image);
    bb_tova_TOVA_SFX.Set(3, new c_Sound());
    gc_collect_all();
    gc_collect_all();
    // Flushes pending frees before the writes and reads below, which reach the last element of
    // each table.
    gc_flush_free(1 << 30);
    bb_tova_grid[5499999] = 1;
    bb_tova_TOVA_Buffer[149999] = 1;
    bb_tova_TOVA_OnName[9999] = String(u"x");
    EXPECT_EQ(bb_tova_TOVA_Img[7]->m_frames.Length(), 0);
    EXPECT_EQ(bb_tova_TOVA_SFX[3]->m_sample, nullptr);
    EXPECT_EQ(bb_tova_TOVA_FontKern[0], 24);
}
