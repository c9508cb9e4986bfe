/*
 * Drives the credits page one update at a time through bb_tova_Credits, then checks the card
 * table, its two counters and what is drawn. Cards are five strings each in bb_tova_TOVA_Cred,
 * counted by bb_tova_TOVA_Creds. bb_tova_TOVA_CredTickB is the row of the card shown and moves in
 * steps of 5. bb_tova_TOVA_CredTickA counts the card's updates and, read as degrees, sets how far
 * the card and the four centre rings are open. Drawn text is read back from the recorder's glyphs,
 * without spaces.
 */
#include <algorithm>
#include <cmath>

#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

class CreditsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // 2 marks the page as open; a closing press sets it to 0.
        bb_tova_TOVA_OptCred = 2;
    }
    void page() { update([] { bb_tova_Credits(0); }); }
    static std::string cred(int i) { return bb_tova_TOVA_Cred[i].ToUtf8(); }
};

}  // namespace

TEST_F(CreditsTest, InsertingAtARowMovesTheLaterCardsUp) {
    bb_tova_AddCredit(String(u"one"), String(), String(), String(), String());
    bb_tova_AddCredit(String(u"two"), String(), String(), String(), String(u"two-4"));
    // The last argument inserts the card at that string row: 0 puts it first and pushes the
    // earlier cards down the table by 5, to rows 5 and 10.
    bb_tova_AddCredit(String(u"new"), String(), String(), String(), String(u"new-4"), 0);
    EXPECT_EQ(bb_tova_TOVA_Creds, 15);
    EXPECT_EQ(cred(0), "new");
    EXPECT_EQ(cred(4), "new-4");
    EXPECT_EQ(cred(5), "one");
    EXPECT_EQ(cred(10), "two");
    EXPECT_EQ(cred(14), "two-4");
}

TEST_F(CreditsTest, AFullTableTakesNoMoreCards) {
    // 204 cards of five strings fill all 1020 rows. After that, neither an insert at row 3 nor an
    // append is taken, and row 15 is not shifted.
    for (int i = 0; i < 204; ++i)
        bb_tova_AddCredit(String(u"x"), String(), String(), String(), String());
    EXPECT_EQ(bb_tova_TOVA_Creds, 1020);
    bb_tova_AddCredit(String(u"y"), String(), String(), String(), String(), 3);
    bb_tova_AddCredit(String(u"y"), String(), String(), String(), String());
    EXPECT_EQ(bb_tova_TOVA_Creds, 1020);
    EXPECT_EQ(cred(15), "x");
}

TEST_F(CreditsTest, CardsCycleThroughTheTableAndADirectionSpeedsThemUp) {
    bb_tova_DefaultCredits();
    bb_tova_AddCredit(String(), String(), String(), String(),
                      String());  // the game's closing empty card
    // The defaults bring 64 strings; with the empty card that makes 13 cards, at rows 0 to 60.
    ASSERT_EQ(bb_tova_TOVA_Creds, 65);
    std::vector<int> shown;
    std::vector<int> lengths;
    int since = 0;
    // Records each change of card and how many updates the card took. The first card holds for 271
    // updates and each later one for 360. After row 55 the page returns to 0 rather than showing
    // the empty card at row 60.
    for (int u = 0; u < 271 + 360 * 11; ++u) {
        int before = bb_tova_TOVA_CredTickB;
        page();
        ++since;
        if (bb_tova_TOVA_CredTickB != before) {
            shown.push_back(bb_tova_TOVA_CredTickB);
            lengths.push_back(since);
            since = 0;
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 0}));
    EXPECT_EQ(lengths[0], 271);
    EXPECT_EQ(lengths[1], 360);
    hold({kDown});
    // With down held, 72 updates are enough to move from row 0 to row 5, against 360 when nothing
    // is held.
    for (int u = 0; u < 72; ++u) page();
    EXPECT_EQ(bb_tova_TOVA_CredTickB, 5);
    // The heading list still passes the empty card's heading: the list wraps at the end.
    bb_tova_TOVA_CredTickB = 55;
    page();
    EXPECT_EQ(text_in(0, 600 - 192 - 6, 300, 600 - 192 + 6), "Thanksto");
    EXPECT_EQ(text_in(0, 600 - 192 + 12 * 2 - 6, 300, 600 - 192 + 12 * 2 + 6), "Agameby");
}

TEST_F(CreditsTest, APressThatOpenedThePageClosesItOnlyAfterARelease) {
    bb_tova_DefaultCredits();
    bb_tova_LockKeys();  // as the title menu opens it
    press_pointer(100, 100);
    page();
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 2);
    release_pointer();
    page();
    sounds();
    press_pointer(100, 100);
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    EXPECT_EQ(sounds(), std::vector<int>{99});
    EXPECT_TRUE(rec.saved.empty());
}

TEST_F(CreditsTest, CornerShowsGamesPlayedAndTheDeviceSize) {
    bb_tova_DefaultCredits();
    bb_tova_TOVA_Set[kSetGamesPlayed] = 7;
    bb_tova_RealW = 1280;
    bb_tova_RealH = 720;
    page();
    // Right-aligned under the top right corner, the glyphs hang 11 below their line.
    EXPECT_EQ(text_in(600, 15 - 0.01f, 800, 15 + 0.01f), "Plays:7");
    EXPECT_EQ(text_in(600, 37 - 0.01f, 800, 37 + 0.01f), "1280:720");
}

TEST_F(CreditsTest, AnEmptyTableDrawsWithoutCards) {
    page();
    EXPECT_EQ(bb_tova_TOVA_CredTickB, 0);
}

TEST_F(CreditsTest, HeaderRingsCardAndHeadingsStandInPlace) {
    bb_tova_DefaultCredits();
    // The rings' turn follows the clock: 2750 / 22 gives 125 degrees for the yellow ring.
    rec.millis = 2750;
    bb_tova_TOVA_CredTickA = 89;  // a = 90: the card and the rings fully open
    page();
    // The header: the author and the game's logo top left, the toolchain bottom right.
    const struct {
        const char* text;
        float x, y;
    } header[] = {{"A Game by", 96, 24}, {"Quillon", 96, 52}, {"for", 96, 80},
                  {"Created using", 704, 472}, {"www.vorlan.example", 704, 568}};
    for (const auto& h : header) {
        SCOPED_TRACE(h.text);
        Drawn d = drawn(h.text);
        ASSERT_GE(d.first, 0);
        EXPECT_NEAR(centre_x(d), h.x, 3);
        EXPECT_NEAR(d.y, h.y, 1e-3);
        EXPECT_EQ(d.scale, 0.5f);
    }
    // Images from slot 90: the header's two logos.
    std::vector<Image> logos = images(90);
    ASSERT_EQ(logos.size(), 2u);
    EXPECT_EQ(logos[0].frame, 10);
    EXPECT_EQ(logos[0].x, 96);
    EXPECT_EQ(logos[0].y, 128);
    EXPECT_EQ(logos[1].frame, 9);
    EXPECT_EQ(logos[1].x, 704);
    EXPECT_EQ(logos[1].y, 520);

    // Four tinted rings at the centre, each turning its own way.
    const struct {
        int frame;
        float red, green, blue, alpha, scale_x, scale_y, rotation;
    } rings[] = {{3, 255, 255, 255, 0.1f, 1.9f, 1.9f, 0},
                 {1, 255, 255, 0, 0.4f, 1.7f, 1.7f, 2750 / 22.0f},
                 {0, 255, 128, 0, 0.4f, 1.5f * 0.98481f, 1.5f, 2750 / 11.5f},
                 {2, 0, 128, 255, 0.4f, 1.3f, 1.3f, -2750 / 15.0f}};
    std::vector<Image> drawn_rings = images(91);
    ASSERT_EQ(drawn_rings.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        int k = drawn_rings[i].k;
        EXPECT_EQ(drawn_rings[i].frame, rings[i].frame);
        EXPECT_EQ(drawn_rings[i].x, 400);
        EXPECT_EQ(drawn_rings[i].y, 300);
        EXPECT_EQ(record(k, kStyleRed), rings[i].red);
        EXPECT_EQ(record(k, kStyleRed + 1), rings[i].green);
        EXPECT_EQ(record(k, kStyleRed + 2), rings[i].blue);
        EXPECT_FLOAT_EQ(record(k, kStyleAlpha), rings[i].alpha);
        EXPECT_NEAR(record(k, kStyleScaleX), rings[i].scale_x, 1e-4);
        EXPECT_FLOAT_EQ(record(k, kStyleScaleY), rings[i].scale_y);
        EXPECT_NEAR(record(k, kStyleRotation), rings[i].rotation, 1e-3);
    }

    // The card's lines 32 apart around the centre at three quarters size.
    Drawn first = drawn("A game by"), last = drawn("www.quillon.example");
    ASSERT_GE(first.first, 0);
    ASSERT_GE(last.first, 0);
    EXPECT_NEAR(centre_x(first), 400, 3);
    EXPECT_EQ(first.y, 300 - 64);
    EXPECT_EQ(last.y, 300 + 64);
    EXPECT_EQ(first.scale, 0.75f);

    // The coming cards' headings down the left edge, 12 apart, fading out.
    const struct {
        const char* heading;
        int line;
    } headings[] = {{"A game by", 0}, {"Font", 3}, {"Thanks to", 11}};
    for (const auto& h : headings) {
        SCOPED_TRACE(h.heading);
        std::string wanted;
        // Spaces are dropped because text_in joins the drawn glyphs without them.
        for (const char* c = h.heading; *c; ++c)
            if (*c != ' ') wanted += *c;
        float y = 600 - 192 + 12 * h.line;
        EXPECT_EQ(text_in(0, y - 1, 200, y + 1), wanted);
        float left = 1e9f;
        for (const Image& g : images(kFont)) {
            if (g.y != y || g.x > 200) continue;
            left = std::min(left, g.x);
            EXPECT_EQ(record(g.k, kStyleScaleX), 0.25f);
            EXPECT_NEAR(record(g.k, kStyleAlpha), 0.05f * (16 - h.line), 1e-6);
        }
        // The leftmost glyph sits at 8 + 24 x 0.25 = 14.
        EXPECT_EQ(left, 8 + 24 * 0.25f);  // from 8 pixels off the left edge
    }
}

TEST_F(CreditsTest, ACardGrowsInAndShrinksAway) {
    bb_tova_DefaultCredits();
    // Tick after the update -> the card's size k: clamp01(10 sin(a) + 6), 0 before about -37
    // and after about 217.
    for (int a : {-40, -33, -30, 100, 213, 220}) {
        SCOPED_TRACE(a);
        // Set one lower because the update adds one before drawing.
        bb_tova_TOVA_CredTickA = a - 1;
        page();
        // For a = -33: 10 sin(-33°) + 6 = 0.55, so glyphs draw at scale 0.41. At a = 100 the value
        // clamps to 1; at a = -40 it clamps to 0.
        double k = std::clamp(10 * std::sin(a * 0.017453292) + 6, 0.0, 1.0);
        int glyphs = 0;
        for (const Image& g : images(kFont)) {
            // Only the card's glyphs fall inside this box around the centre.
            if (g.y < 200 || g.y > 400 || g.x < 250 || g.x > 550) continue;
            ++glyphs;
            EXPECT_NEAR(record(g.k, kStyleScaleX), 0.75 * k, 1e-5);
        }
        // The glyphs are drawn at every a, even when k is 0, so the count stays the same.
        EXPECT_EQ(glyphs, 33);  // "A game by", "Quillon", "www.quillon.example"
        if (k > 0) {
            float first_y = 300 - 64 * static_cast<float>(k);
            EXPECT_EQ(text_in(250, first_y - 0.01f, 550, first_y + 0.01f), "Agameby");
        }
    }
}

TEST_F(CreditsTest, TheRingsOpenOneAfterAnother) {
    bb_tova_DefaultCredits();
    rec.millis = 0;
    bb_tova_TOVA_CredTickA = -54;  // a = -53: sin a = -0.7986
    page();
    std::vector<Image> rings = images(91);
    ASSERT_EQ(rings.size(), 4u);
    // clamp01(10 sin a + 9, 8.5, 8, 7.5) of the white, yellow, orange and blue rings.
    const float sizes[4] = {1.9f * 1, 1.7f * 0.5138f, 1.5f * 0.0138f, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(record(rings[i].k, kStyleScaleY), sizes[i], 1e-3) << i;
    }
}
