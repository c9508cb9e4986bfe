/*
 * Tests replay in the drawing framework. Draw calls append 20-float records to bb_tova_TOVA_Draw.
 * Buffer, or the keep helper, moves them into bb_tova_TOVA_Buffer. RenderWorld then replays that
 * list through the graphics layer, whose calls the fixture's recorder logs as strings in
 * rec.calls. Rendering also sets the virtual screen size and scale from the device size, eases the
 * camera toward its aim, counts rates and corrects image frame counts; the last test covers how
 * image and font slots map to load paths.
 */
#include <cmath>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "tests/framework/fixture.h"

namespace {

// Every test here has a four-frame image logged as "ship" in slot 3, so frames 0 to 3 are in
// range.
class ReplayTest : public FrameworkTest {
protected:
    c_Image* ship = nullptr;

    void SetUp() override {
        FrameworkTest::SetUp();
        ship = new c_Image();
        rec.names[ship] = "ship";
        rec.frames[ship] = 4;
        bb_tova_TOVA_Img.Set(3, ship);
        bb_tova_TOVA_ImgD[3] = 4;
    }

    // Keeps the recorded list as the one renders replay, whatever its length.
    static void keep() {
        // Each record is 20 floats. Copying directly bypasses Buffer, which keeps only lists of
        // sixteen or more records.
        for (int i = 0; i < bb_tova_Sprtup * 20; ++i) bb_tova_TOVA_Buffer[i] = bb_tova_TOVA_Draw[i];
        bb_tova_Bufferup = bb_tova_Sprtup;
        bb_tova_Sprtup = 0;
    }

    // Lets a test overwrite elements of the newest record; it needs at least one record drawn.
    float* last_record() { return &bb_tova_TOVA_Draw[(bb_tova_Sprtup - 1) * 20]; }

    // Clearing the log first makes the result this render's calls only. A non-zero width sets the
    // virtual width, as the 400 case in VirtualScreenFollowsTheWindow shows.
    std::vector<std::string> render(int width = 0) {
        rec.calls.clear();
        bb_tova_RenderWorld(width);
        return rec.calls;
    }
};

}  // namespace

TEST_F(ReplayTest, EveryCommandReplaysInOrderAfterBackgroundAndBaseMatrix) {
    bb_tova_SetCLSCol(10, 20, 30, 1);
    for (int k = 11; k <= 13; ++k) bb_tova_TOVA_DrawStyle[k] = bb_tova_TOVA_DrawStyle[k + 4];
    bb_tova_SetCol(255, 0, 0, 0.5f);
    bb_tova_Rect(10, 20, 30, 40, 0, 0);
    bb_tova_Oval(1, 2, 3, 4, 0, 0);
    bb_tova_Triangle(1, 2, 3, 4, 5, 6);
    bb_tova_SetCol(0, 255, 0, -100);  // the colour changes, the alpha stays
    bb_tova_Line(5, 6, 7, 8);
    bb_tova_SetRot(30);
    bb_tova_SetSize(2, 3);
    bb_tova_Alpha(0.25f);  // the alpha changes, the colour stays
    // Frame 6 wraps to 2 with the image's four frames, as the expected DrawImage line shows.
    bb_tova_DrawImg(3, 50, 60, 6);
    bb_tova_SetSkew(0.1f, 0.2f);
    bb_tova_Line(0, 0, 0, 0);
    // Turns the record into a blend command with mode element 3, which replays as SetBlend 1.
    last_record()[9] = kCmdBlend;
    last_record()[11] = 3;
    bb_tova_Line(0, 0, 0, 0);
    last_record()[9] = 77;  // unknown: colour and alpha only
    // An unknown command only sets colour and alpha, so this red of 9 shows up as SetColor 9 255
    // 0.
    last_record()[1] = 9;
    bb_tova_DrawImg(3, 1, 1, 0);
    // Element 10 holds the slot and element 13 the frame.
    last_record()[10] = 4;  // an empty slot
    bb_tova_DrawImg(3, 1, 1, 0);
    last_record()[13] = 9;  // past the image's frames
    bb_tova_DrawImg(3, 1, 1, -1);
    bb_tova_DrawImg(3, 1, 1, 0);
    last_record()[10] = 1e9f;  // past the slot table
    // ResetDraw appends a record of its own, replayed as the final SetMatrix.
    bb_tova_ResetDraw();
    keep();

    // Alpha and colour are set at the first record and then only where they change.
    const std::vector<std::string> expected = {
        "SetColor 10 20 30",
        "SetAlpha 1",
        "DrawRect -128 -128 1056 856",
        "SetMatrix 1 0 0 1 0 0",
        "Transform 1 0 0 1 0 0",
        "SetBlend 0",
        "SetAlpha 0.5",
        "SetColor 255 0 0",
        "DrawRect 10 20 30 40",
        "DrawOval 1 2 3 4",
        "DrawPoly 1 2 3 4 5 6",
        "SetColor 0 255 0",
        "DrawLine 5 6 7 8",
        "SetAlpha 0.25",
        "DrawImage ship 50 60 30 2 3 2",
        "SetMatrix 1 0.2 0.1 1 0 0",  // skew y second
        "SetBlend 0",
        "SetBlend 1",
        "SetColor 9 255 0",  // the unknown command
        "SetColor 0 255 0",
        // the empty slot, the frames and the slot out of range draw nothing
        "SetMatrix 1 0 0 1 0 0",  // the reset's skew record
    };
    EXPECT_EQ(render(), expected);
    EXPECT_EQ(bb_tova_TOVA_Data[kDataRecordsReplayed], 13);
    EXPECT_EQ(bb_tova_TOVA_DrawStyle[kStyleAlpha], 1);
}

// A record's slot and frame are the floors of their elements, drawn only within the slot table
// and the image's frames.
TEST_F(ReplayTest, SlotsAndFramesAreTheFloorsOfTheirElements) {
    const float nan = std::nanf("");
    // The floors are 2, 0, -1, 3, 4 and 0, plus NaN. With four frames, only 2, 0, 3 and 0 draw;
    // -1, 4 and NaN are skipped.
    const float frames[] = {2.99f, -0.0f, -0.5f, 3.999f, 4.0f, nan, 0.5f};
    for (float frame : frames) {
        bb_tova_DrawImg(3, 1, 2, 0);
        last_record()[13] = frame;
    }
    bb_tova_DrawImg(3, 1, 2, 1);
    // Slot 3.9 floors to 3, the ship, and draws frame 1. Slot -0.5 floors to -1 and draws nothing.
    last_record()[10] = 3.9f;
    bb_tova_DrawImg(3, 1, 2, 1);
    last_record()[10] = -0.5f;
    keep();
    std::vector<std::string> draws;
    for (const std::string& call : render()) {
        if (call.rfind("DrawImage", 0) == 0) draws.push_back(call);
    }
    EXPECT_EQ(draws, (std::vector<std::string>{
                         "DrawImage ship 1 2 0 1 1 2", "DrawImage ship 1 2 0 1 1 0",
                         "DrawImage ship 1 2 0 1 1 3", "DrawImage ship 1 2 0 1 1 0",
                         "DrawImage ship 1 2 0 1 1 1"}));
}

TEST_F(ReplayTest, VirtualScreenFollowsTheWindow) {
    // Each case gives the device size, the width passed to render, the OptCred flag and target
    // size, then the expected scale and virtual size.
    struct Case {
        int w, h, width, optCred, target;
        float scale;
        int vw, vh;
    } cases[] = {
        {640, 480, 0, 0, 800, 0.8f, 800, 600},
        {1280, 720, 0, 0, 800, 1.6f, 800, 450},
        {600, 800, 0, 0, 800, 1.0f, 600, 800},
        {800, 600, 400, 0, 800, 2.0f, 400, 300},
        {1280, 720, 0, 1, 400, 1.6f, 800, 450},  // the options page always lays out for 800
        {1280, 720, 0, 0, 400, 3.2f, 400, 225},
        {0, 0, 0, 0, 400, 3.2f, 400, 225},  // minimised: everything stays
    };
    // The scale is the device's longer side over the target, or over the width when one is passed:
    // 1280 / 800 = 1.6, then 720 / 1.6 = 450. Portrait 600 x 800 gives 800 / 800 = 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w * 10000 + c.h);
        rec.deviceWidth = c.w;
        rec.deviceHeight = c.h;
        bb_tova_TOVA_OptCred = c.optCred;
        bb_tova_TOVA_TargetSize = c.target;
        render(c.width);
        EXPECT_FLOAT_EQ(bb_tova_TOVA_Scale, c.scale);
        EXPECT_EQ(bb_tova_jscrw, c.vw);
        EXPECT_EQ(bb_tova_jscrh, c.vh);
        EXPECT_EQ(bb_tova_RealW, c.w);
        EXPECT_EQ(bb_tova_WRealH, c.h);
    }
    rec.deviceWidth = 600;
    rec.deviceHeight = 800;
    bb_tova_TOVA_TargetSize = 800;
    render();
    EXPECT_EQ(bb_tova_TOVA_Orientation, 0);  // decided from the previous render's size
    render();
    EXPECT_EQ(bb_tova_TOVA_Orientation, 1);
}

TEST_F(ReplayTest, OverscanShrinksAndShiftsTheBaseMatrix) {
    bb_tova_TOVA_Set[kSetOverscan] = 5;
    std::vector<std::string> calls = render();
    // The shift of 50 and 37.5 is the same sixteenth of 800 and of 600.
    EXPECT_EQ(calls[3], "SetMatrix 0.90099 0 0 0.90099 0 0");
    EXPECT_EQ(calls[4], "Transform 1 0 0 1 50 37.5");
}

TEST_F(ReplayTest, PausedBackgroundIsOpaqueBlack) {
    bb_tova_SetCLSCol(200, 100, 50, 0.3f);
    bb_tova_TOVA_Paused = 1;
    std::vector<std::string> calls = render();
    // While paused, the background's colour and 0.3 alpha are ignored.
    EXPECT_EQ(calls[0], "SetColor 0 0 0");
    EXPECT_EQ(calls[1], "SetAlpha 1");
}

TEST_F(ReplayTest, CameraEasesAnEighthPerRender) {
    bb_tova_aimx = 80;
    bb_tova_aimy = -8;
    // Each render moves the camera an eighth of the way to its aim: 80 / 8 = 10, then 10 + 70 / 8
    // = 18.75. ScrollX is the negated x.
    render();
    EXPECT_EQ(bb_tova_scrx, 10);
    EXPECT_EQ(bb_tova_scry, -1);
    EXPECT_EQ(bb_tova_TOVA_ScrollX, -10);
    render();
    EXPECT_EQ(bb_tova_scrx, 18.75f);
}

TEST_F(ReplayTest, BufferKeepsOnlyListsOfSixteenOrMore) {
    for (int i = 0; i < 16; ++i) bb_tova_Line(0, 0, 1, static_cast<float>(i));
    bb_tova_Buffer();
    EXPECT_EQ(bb_tova_Bufferup, 16);
    EXPECT_EQ(bb_tova_Sprtup, 0);
    for (int i = 0; i < 15; ++i) bb_tova_Line(0, 0, 2, 0);
    bb_tova_Buffer();
    // The rejected 15-record list stays in the draw list for later.
    EXPECT_EQ(bb_tova_Bufferup, 16);  // the previous picture stays
    EXPECT_EQ(bb_tova_Sprtup, 15);
    // Element 13 still holds the first picture's 1, not the rejected list's 2.
    EXPECT_EQ(bb_tova_TOVA_Buffer[13], 1);

    bb_tova_Bufferup = 5001;
    render();
    EXPECT_EQ(bb_tova_Bufferup, 4999);
}

TEST_F(ReplayTest, RenderGivesEmptyFrameCountsOneFrame) {
    // Counts below one become one at slots 0 and 7, but slot 120 keeps its 0.
    bb_tova_TOVA_ImgD[7] = -3;
    bb_tova_TOVA_ImgD[120] = 0;
    render();
    EXPECT_EQ(bb_tova_TOVA_ImgD[0], 1);
    EXPECT_EQ(bb_tova_TOVA_ImgD[7], 1);
    EXPECT_EQ(bb_tova_TOVA_ImgD[120], 0);
}

TEST_F(ReplayTest, RatesAndTheFrameRateLine) {
    render();
    render();
    rec.millis = 1500;
    render();
    // Three renders by 1500 ms give 3 per second and 3 in total.
    EXPECT_EQ(bb_tova_TOVA_Data[kDataRendersPerSecond], 3);
    EXPECT_EQ(bb_tova_TOVA_Data[kDataRendersTotal], 3);

    bb_tova_TOVA_Data[kDataUpdatesPerSecond] = 60.7f;
    bb_tova_TOVA_Data[kDataRecordsReplayed] = 7;
    bb_tova_TOVA_DebugMode = 1;
    bb_tova_TOVA_Font = 5;
    bb_tova_TOVA_ImgD[5] = 128;
    bb_tova_Buffer();
    // "Update 60 - Render 3 (7 sprites)": 26 visible glyphs at scale 0.5 near the bottom
    ASSERT_EQ(bb_tova_Bufferup, 26);
    EXPECT_EQ(bb_tova_TOVA_Buffer[12], 600 - 32 + 11);  // anchor 0: 22 x 0.5 lower
    EXPECT_EQ(bb_tova_TOVA_Buffer[4], 0.5f);
    EXPECT_EQ(bb_tova_TOVA_Buffer[13], u'U' - 32);
    // Spaces get no record, so the seventh record is the '6' after "Update". Glyph frames are
    // character codes less 32.
    EXPECT_EQ(bb_tova_TOVA_Buffer[20 * 6 + 13], u'6' - 32);
}

TEST_F(FrameworkTest, ImageSlotsFollowThePathRule) {
    // Game 533 makes paths for low slots start with "533/", while slot 70 loads from "common/".
    // Slots 150 and -1 make no load call.
    bb_tova_SetGameNumber(533);
    bb_tova_LoadImg(5, String(u"ship"), 32, 16, 3);
    bb_tova_LoadImg(70, String(u"smoke"), 64, 64, 16);
    bb_tova_LoadImg(150, String(u"none"), 1, 1, 1);
    bb_tova_LoadImg(-1, String(u"none"), 1, 1, 1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"LoadImage 533/ship.png 32 16 3 1",
                                                   "LoadImage common/smoke.png 64 64 16 1"}));
    EXPECT_EQ(bb_tova_TOVA_ImgD[5], 3);
    EXPECT_EQ(bb_tova_TOVA_ImgW[5], 32);
    EXPECT_EQ(bb_tova_TOVA_ImgH[5], 16);
    EXPECT_EQ(bb_tova_TOVA_Img[5], nullptr);  // not found: an empty slot

    c_Image* font = new c_Image();
    rec.images["533/font.png"] = font;
    // A font slot gets 128 frames, 64 x 64 in the load call, and becomes the current font.
    bb_tova_LoadFont(65, String(u"font"));
    EXPECT_EQ(bb_tova_TOVA_Img[65], font);
    EXPECT_EQ(bb_tova_TOVA_ImgD[65], 128);
    EXPECT_EQ(bb_tova_TOVA_ImgW[65], 0);  // cell sizes are not set
    EXPECT_EQ(bb_tova_TOVA_Font, 65);
    EXPECT_EQ(rec.calls.back(), "LoadImage 533/font.png 64 64 128 1");
}
