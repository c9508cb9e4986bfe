/*
 * Checks the text routine bb_tova_Text by decoding the draw records it leaves behind. Each test
 * sets a pen position, anchor, scale, rotation or font slot, calls the routine, then turns the
 * image records into glyph positions and frames. Before every test the fixture selects font slot 5
 * and sets that slot's bb_tova_TOVA_ImgD entry to 128. A test that draws twice zeroes
 * bb_tova_Sprtup between the calls, so glyphs() reads only the second call's records. The last
 * test covers the padding and left and right cutting helpers.
 */
#include <vector>

#include "tests/framework/fixture.h"

namespace {

struct Glyph {
    float x, y;
    int frame;
};

class TextTest : public FrameworkTest {
protected:
    // The base setup runs first. Font slot 5 is then chosen, and glyphs() checks each record
    // against whatever bb_tova_TOVA_Font holds when it is called.
    void SetUp() override {
        FrameworkTest::SetUp();
        bb_tova_TOVA_Font = 5;
        bb_tova_TOVA_ImgD[5] = 128;
    }

    // The glyph records of the list, decoded.
    static std::vector<Glyph> glyphs() {
        std::vector<Glyph> out;
        // Reads records 0 to bb_tova_Sprtup - 1. A record that is not an image command from the
        // current font slot fails the test but is still decoded.
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            EXPECT_EQ(record(k, kRecordCommand), kCmdImage);
            EXPECT_EQ(record(k, kRecordSlot), bb_tova_TOVA_Font);
            // Record fields 11, 12 and 13 are read as x, y and frame, and the frame is truncated
            // to int.
            out.push_back({record(k, 11), record(k, 12), static_cast<int>(record(k, 13))});
        }
        return out;
    }
};

// Builds a String from raw UTF-16 units, so a string can carry the 0xAC unit that no literal here
// spells.
String text(std::initializer_list<char16_t> units) {
    return String(units.begin(), static_cast<int>(units.size()));
}

}  // namespace

TEST_F(TextTest, AnchorsPlaceTheFloatPen) {
    struct Case {
        float ax, ay, scale;
        float firstX, y;
        int end;
    } cases[] = {
        {0, 1, 1, 124, 50, 168},  // the space in front advances 24, "A" 22
        {1, 1, 1, 101, 50, 145},  // width 24 + 22: the last character is not counted
        {2, 1, 1, 78, 50, 122},  {0, 0, 1, 124, 72, 168},
        {0, 2, 2, 148, 6, 236},  // scale 2: advances double, 22 x 2 higher
    };
    for (const Case& c : cases) {
        // The trace is ax x 10 + ay, so anchor (2, 1) shows as 21.
        SCOPED_TRACE(c.ax * 10 + c.ay);
        bb_tova_Sprtup = 0;
        bb_tova_SetSize(c.scale);
        // At anchor x 0 the end is 100 + 24 + 22 + 22 = 168. Anchor x 1 moves everything left by
        // half of 46, which is 23, giving 101 and 145; anchor x 2 moves it by the whole 46.
        EXPECT_EQ(bb_tova_Text(100, 50, String(u"AB"), c.ax, c.ay), c.end);
        std::vector<Glyph> g = glyphs();
        ASSERT_EQ(g.size(), 2u);
        EXPECT_EQ(g[0].x, c.firstX);
        EXPECT_FLOAT_EQ(g[0].y, c.y);  // the anchor terms leave a few ulps
        EXPECT_EQ(g[0].frame, 33);
        // The second glyph follows one 'A' advance of 22 x scale, so at scale 2 it sits at 148 +
        // 44 = 192.
        EXPECT_EQ(g[1].x, c.firstX + 22 * c.scale);
        EXPECT_EQ(g[1].frame, 34);
    }
}

TEST_F(TextTest, EscapeFramesFollowTheControlMethodAndBlink) {
    struct Case {
        char16_t letter;
        int method, millis, frame;
    } cases[] = {
        {u'J', 0, 0, 112},  {u'J', 1, 250, 96},  {u'J', 1, 100, 109}, {u'J', 1, 1020, 109},
        {u'J', 2, 100, 96}, {u'O', 1, 199, 110}, {u'Q', 1, 100, 102}, {u'W', 1, 0, 104},
        {u'D', 0, 0, 124},  {u'x', 2, 0, 120},   {u'x', 0, 0, -1},  // 120 + 16 is past the font
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        bb_tova_Sprtup = 0;
        // The control method, the clock from rec.millis and the letter after the escape together
        // pick the frame. For example, 'J' gives 112 under method 0, but 96 or 109 under method 1
        // depending on millis.
        bb_tova_KeyPadMouse = c.method;
        rec.millis = c.millis;
        // In layout the escape pair advances 56, so every case ends at 124 + 56 + 22 = 202, even
        // when its glyph is dropped.
        EXPECT_EQ(bb_tova_Text(100, 50, text({0xAC, c.letter, u'A'}), 0, 1), 124 + 56 + 22);
        std::vector<Glyph> g = glyphs();
        // A negative expected frame marks the 'x' case, which is left unrecorded, so only the 'A'
        // appears.
        if (c.frame < 0) {
            ASSERT_EQ(g.size(), 1u);
            continue;
        }
        ASSERT_EQ(g.size(), 2u);
        EXPECT_EQ(g[0].frame, c.frame);
        EXPECT_EQ(g[0].x, 124);
        EXPECT_EQ(g[1].x, 180);
    }
}

TEST_F(TextTest, EscapeCountsThirtyInTheWidthPass) {
    bb_tova_Text(100, 50, text({0xAC, u'J', u'A'}), 1, 1);
    // width 24 + 30 = 54, so the start moves 27 left
    EXPECT_EQ(glyphs()[0].x, 97);
    // Layout still advances 56 for the escape, so the 'A' lands at 97 + 56 = 153.
    EXPECT_EQ(glyphs()[1].x, 153);
}

TEST_F(TextTest, NewLinesStartLowerAndIndented) {
    // The backslash and 'n' start a new line at 138. The end is 138 + 22 + 22 = 182.
    EXPECT_EQ(bb_tova_Text(100, 50, String(u"X\\nAB"), 0, 1), 182);
    std::vector<Glyph> g = glyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].x, 124);
    EXPECT_EQ(g[0].y, 50);
    EXPECT_EQ(g[1].x, 138);  // 38 right of the start
    EXPECT_EQ(g[1].y, 88);   // 38 lower
    EXPECT_EQ(g[2].x, 160);
    EXPECT_EQ(g[2].y, 88);
}

TEST_F(TextTest, TrailingEscapeOrBackslashNeverReadsPastTheEnd) {
    // A trailing escape with nothing after it adds no glyph and no advance: 124 + 22 = 146.
    EXPECT_EQ(bb_tova_Text(100, 50, text({u'A', 0xAC}), 0, 1), 146);
    EXPECT_EQ(glyphs().size(), 1u);
    bb_tova_Sprtup = 0;
    // A trailing backslash is drawn and advances 22, like the 'A' before it, ending at 168.
    EXPECT_EQ(bb_tova_Text(100, 50, String(u"A\\"), 0, 1), 168);
    ASSERT_EQ(glyphs().size(), 2u);
    EXPECT_EQ(glyphs()[1].frame, 60);  // a lone backslash is an ordinary glyph
}

TEST_F(TextTest, ClippingKeepsThePenMoving) {
    // From -400 both glyphs fall outside the box and none is recorded. The pen still ends at -400
    // + 24 + 44 = -332.
    EXPECT_EQ(bb_tova_Text(-400, 50, String(u"AB"), 0, 1), -332);
    EXPECT_EQ(bb_tova_Sprtup, 0);
    // -128 < x < 800 + 128: the box is open at both ends
    EXPECT_EQ(bb_tova_Text(-152, 50, String(u"AB"), 0, 1), -84);
    ASSERT_EQ(glyphs().size(), 1u);
    EXPECT_EQ(glyphs()[0].x, -106);
}

TEST_F(TextTest, WaveMovesGlyphsButNotThePen) {
    // Per the comment below, the last two arguments act as a phase in degrees and an amplitude.
    // The wave shifts only the recorded y, so the returned end stays 168.
    EXPECT_EQ(bb_tova_Text(100, 50, String(u"AB"), 0, 1, 90, 16), 168);
    EXPECT_NEAR(glyphs()[0].y, 57.5115f, 1e-3);  // sin((124 / 2 + 90) degrees) x 16
    bb_tova_Sprtup = 0;
    bb_tova_Text(100, 50, String(u"AB"), 0, 1, 90, -16);  // only a positive amplitude waves
    EXPECT_EQ(glyphs()[0].y, 50);
}

TEST_F(TextTest, RotatedTextAdvancesAlongItsOwnAxis) {
    // At rotation 90, x stays at 100 and y falls from 33 to 18, 15 per glyph here. The returned
    // value is 100.
    bb_tova_SetRot(90);
    EXPECT_EQ(bb_tova_Text(100, 50, String(u"AB"), 0, 1), 100);
    std::vector<Glyph> g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].x, 100);
    EXPECT_EQ(g[0].y, 33);  // the space moves the pen by 24 - 28 + 21
    EXPECT_EQ(g[1].y, 18);
}

TEST_F(TextTest, FontSlotRules) {
    // Slot 0 draws nothing and returns 0.
    bb_tova_TOVA_Font = 0;
    EXPECT_EQ(bb_tova_Text(100, 50, String(u"AB"), 0, 1), 0);
    bb_tova_TOVA_Font = 120;  // laid out, never recorded
    EXPECT_EQ(bb_tova_Text(100, 50, String(u"AB"), 0, 1), 168);
    EXPECT_EQ(bb_tova_Sprtup, 0);
    bb_tova_TOVA_Font = 65;  // monospaced: 64 wide in the width pass, 60 laid out
    bb_tova_TOVA_ImgD[65] = 128;
    // Anchor 1 moves the start left by half the width-pass total of 128, to 36. Layout then
    // advances 60 for each of the space, 'A' and 'B'.
    EXPECT_EQ(bb_tova_Text(100, 50, String(u"AB"), 1, 1), 100 - 64 + 180);
    EXPECT_EQ(glyphs()[0].x, 100 - 64 + 60);
}

TEST(TextHelpers, LeftRightAndPaddedColumns) {
    struct Case {
        // rstr pads on the left to the given length, and keeps the rightmost characters when the
        // string is longer. Right and Left keep the whole string for counts of zero or above the
        // length. A negative count drops that many characters, down to empty.
        String got, want;
    } cases[] = {
        {bb_tova_rstr(String(u"42"), 5, String(u" ")), String(u"   42")},
        {bb_tova_rstr(String(u"42"), 1, String(u"0")), String(u"2")},
        {bb_tova_Right(String(u"abc"), 0), String(u"abc")},
        {bb_tova_Right(String(u"abc"), 2), String(u"bc")},
        {bb_tova_Right(String(u"abc"), 9), String(u"abc")},
        {bb_tova_Right(String(u"abc"), -1), String(u"bc")},
        {bb_tova_Right(String(u"abc"), -2147483647 - 1), String()},
        {bb_tova_Left(String(u"abc"), -1), String(u"ab")},
        {bb_tova_Left(String(u"abc"), 2), String(u"ab")},
        {bb_tova_Left(String(u"abc"), -5), String()},
        {bb_tova_Left(String(u"abc"), 9), String(u"abc")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.ToUtf8(), c.want.ToUtf8());
}
