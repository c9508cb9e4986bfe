/*
 * Tests the score board drawn by bb_tova_Draw_Scoreboard and the in-game score line drawn by
 * bb_tova_ShowScores by reading back the draw records the screen fixture collects. ScoreboardTest
 * fixes the menu list and game type. It then reaches the local and online score tables from entry
 * 40, and the player record, through small reference helpers. Each test writes scores, draws once
 * and checks text, glyph positions, scales and colours in the records. bb_tova_Sprtup is set to 0
 * before each further draw so the readers see that draw alone.
 */
#include <cmath>

#include "tests/framework/screen_fixture.h"

namespace {

class ScoreboardTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Cursor 1 lies inside the list of 3. The off-list test moves it to 3, where both panels
        // draw with no rows.
        bb_tova_TOVA_MenuPos[kMenuListCursor] = 1;  // "Normal": mode 2
        bb_tova_TOVA_MenuPos[kMenuListLength] = 3;
        bb_tova_TOVA_GameType = 2;
    }
    // Entries 0 to 4 are the ranked scores the board lists, best first. Entry 5 is the newest last
    // score the chart plots.
    static int& local(int e) { return bb_tova_TOVA_Score[40 + e]; }
    static int& online(int e) { return bb_tova_TOVA_OnScore[40 + e]; }
    // Player fields by index. Player 2's fields start 100 floats further on, where the screenshot
    // test writes them directly.
    static float& plr(int e) { return bb_tova_plr[e]; }
    // One in-game score line with the given shown and true score.
    void line(float shown, float score) {
        // Emptying the draw list first lets text_in and colour_in see only this line's records.
        bb_tova_Sprtup = 0;
        plr(kPlrShownScore) = shown;
        plr(kPlrScore) = score;
        bb_tova_ShowScores(1, 1, 0, 0, 0, 0);
    }
    // The colour of the first glyph inside the box.
    static std::vector<float> colour_in(float x0, float y0, float x1, float y1) {
        // Record fields 1 to 3 hold a glyph's colour and fields 11 and 12 its position. The first
        // font glyph in the box decides, and an empty vector means none was drawn there.
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            float x = record(k, 11), y = record(k, 12);
            if (record(k, kRecordSlot) == kFont && x >= x0 && x <= x1 && y >= y0 && y <= y1) {
                return {record(k, 1), record(k, 2), record(k, 3)};
            }
        }
        return {};
    }
};

// Yellow marks a target still ahead. Blue marks a top score already passed, or a local list of
// zeros.
const std::vector<float> kBlue = {100, 180, 255}, kYellow = {255, 255, 100};

}  // namespace

TEST_F(ScoreboardTest, BoardRowsRightAlignEightCharactersAndTheLineShowsAll) {
    local(0) = 123456789;
    bb_tova_Draw_Scoreboard(200, 300, 0, 0);
    // Only the last eight digits fit a board row, so 123456789 shows as 23456789.
    EXPECT_EQ(text_in(0, 244 - 2, 400, 244 + 2), "23456789");
    line(123456784, 123456784);  // the player records hold floats: a nearby exact value
    // The in-game line has room for all nine digits.
    EXPECT_EQ(text_in(300, 0, 500, 20), "123456784");
}

TEST_F(ScoreboardTest, ChartOfALastFiveAgainstABestOfZero) {
    local(5) = 2;  // the newest last score
    bb_tova_Draw_Scoreboard(200, 300, 0, 0);
    Drawn heading = drawn("Top 5");
    ASSERT_GE(heading.first, 0);
    EXPECT_NEAR(centre_x(heading), 200 - 64, 2);  // on the panel's tab
    EXPECT_EQ(heading.y, 300 - 96);
    // Slot 74 holds the chart's stars: five, one per last score, 22 apart starting at 100 (the
    // centre less 100), each turned 15 more than the one before.
    std::vector<Image> stars = images(74);
    ASSERT_EQ(stars.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stars[i].x, 100 + 22 * i);
        EXPECT_EQ(record(stars[i].k, kStyleRotation), 15 * i);
    }
    EXPECT_EQ(stars[0].y, 300 + 112 - 80);  // as if the best were 1
    EXPECT_EQ(stars[1].y, 300 + 112);       // along the panel's foot
}

TEST_F(ScoreboardTest, AScaledBoardKeepsEverythingInItsPlaceOnThePanel) {
    local(0) = 7;
    local(5) = 7;
    bb_tova_TOVA_OnlineBoard = 1;
    bb_tova_TOVA_OnName[40] = String(u"ZED");
    online(0) = 900;
    // The last argument scales the board about its centre, so offsets halve. The heading sits 48
    // above at 352, where an unscaled board puts it 96 above, and the chart's foot sits 56 below
    // instead of 112.
    bb_tova_Draw_Scoreboard(600, 400, 0, 0, 0.5f);
    std::vector<Image> panels = images(82);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(record(panels[0].k, kStyleScaleX), 0.5f);
    // The online panel is the same image flipped by a negative x scale.
    EXPECT_EQ(record(panels[1].k, kStyleScaleX), -0.5f);
    EXPECT_EQ(panels[1].x, 200);  // the online panel at the mirror position
    // Local: "Top 5" 48 above, the best score 28 above the centre, the chart 56 below.
    EXPECT_EQ(text_in(560, 352 - 1, 600, 352 + 1), "Top5");
    EXPECT_EQ(text_in(500, 372 - 1, 600, 372 + 1), "7");
    EXPECT_EQ(record(images(kFont)[0].k, kStyleScaleX), 0.25f);
    std::vector<Image> stars = images(74);
    ASSERT_EQ(stars.size(), 5u);
    EXPECT_EQ(stars[0].x, 600 - 50);
    EXPECT_EQ(stars[0].y, 400 + 56 - 20);
    EXPECT_EQ(record(stars[0].k, kStyleScaleX), 0.2f);
    // Online: the heading over the panel's tab, the name and score rows.
    EXPECT_EQ(text_in(200, 352 - 1, 260, 352 + 1), "Online");
    EXPECT_EQ(text_in(200, 367 - 1, 260, 367 + 1), "ZED");
    EXPECT_EQ(text_in(200, 375 - 1, 260, 375 + 1), "900");
}

TEST_F(ScoreboardTest, OnlinePanelOnlyOnceTheServerAnswered) {
    bb_tova_Draw_Scoreboard(200, 300, 0, 0);
    EXPECT_EQ(images(82).size(), 1u);
    EXPECT_EQ(all_text().find("Online"), std::string::npos);

    bb_tova_TOVA_OnlineBoard = 1;
    bb_tova_TOVA_OnName[40] = String(u"ZED");
    online(0) = 900;
    bb_tova_Sprtup = 0;
    bb_tova_Draw_Scoreboard(200, 300, 0, 1);  // no local panel, the online one still
    std::vector<Image> panels = images(82);
    ASSERT_EQ(panels.size(), 1u);
    // The online panel goes to 800 minus the board's x: 600 here, and 200 for a board at 600.
    EXPECT_EQ(panels[0].x, 600);
    EXPECT_EQ(record(panels[0].k, kStyleScaleX), -1);
    EXPECT_NE(all_text().find("Online"), std::string::npos);
    EXPECT_NE(all_text().find("ZED"), std::string::npos);
    EXPECT_NE(all_text().find("900"), std::string::npos);
}

TEST_F(ScoreboardTest, ACursorOffTheListLeavesThePanelsWithoutRows) {
    bb_tova_TOVA_MenuPos[kMenuListCursor] = 3;
    bb_tova_TOVA_OnlineBoard = 1;
    bb_tova_Draw_Scoreboard(200, 300, 0, 0);
    // Both panels and their headings still draw, but there are no stars and no rows, so all_text
    // holds only the two headings (spaces draw nothing).
    EXPECT_EQ(images(82).size(), 2u);
    EXPECT_TRUE(images(74).empty());
    EXPECT_EQ(all_text(), "Top5Online");
}

TEST_F(ScoreboardTest, ScoresToBeatPickTheNextOnlineAndLocalTargets) {
    online(0) = 900;
    online(1) = 700;
    online(2) = 500;
    bb_tova_TOVA_OnName[41] = String(u"Two");
    bb_tova_TOVA_OnName[40] = String(u"One");
    // The online target is read in x 200 to 350 and the local one in x 450 to 600. Each has its
    // score at y 20 to 30 and its name or rank at y 0 to 12. 600 is past 500, so 700 is next.
    line(600, 600);
    EXPECT_EQ(text_in(200, 20, 350, 30), "700");
    EXPECT_EQ(colour_in(200, 20, 350, 30), kYellow);
    EXPECT_EQ(text_in(200, 0, 350, 12), "Two");
    // Local scores all 0: the target is 0 in blue, ranked first, even before the first point.
    EXPECT_EQ(text_in(450, 20, 600, 30), "0");
    EXPECT_EQ(colour_in(450, 20, 600, 30), kBlue);
    EXPECT_EQ(text_in(450, 0, 600, 12), "1st");
    line(0, 0);
    EXPECT_EQ(colour_in(450, 20, 600, 30), kBlue);

    // 950 passes the top online score, so the target stays 900 and turns blue.
    line(950, 950);
    EXPECT_EQ(text_in(200, 20, 350, 30), "900");
    EXPECT_EQ(colour_in(200, 20, 350, 30), kBlue);
    EXPECT_EQ(text_in(200, 0, 350, 12), "One");

    local(0) = 2000;
    local(1) = 1000;
    // With local scores 2000 and 1000, 950 has 1000 next, ranked 2nd and still yellow.
    line(950, 950);
    EXPECT_EQ(text_in(450, 20, 600, 30), "1000");
    EXPECT_EQ(colour_in(450, 20, 600, 30), kYellow);
    EXPECT_EQ(text_in(450, 0, 600, 12), "2nd");
}

// A score equal to a listed one has not beaten it: that score stays the one to beat, and in
// blue only once it is passed at the top.
TEST_F(ScoreboardTest, AScoreEqualToAListedOneStillHasItToBeat) {
    const char* names[5] = {"One", "Two", "Three", "Four", "Five"};
    const int on[5] = {900, 700, 500, 300, 100}, loc[5] = {2000, 1000, 800, 600, 400};
    for (int r = 0; r < 5; ++r) {
        online(r) = on[r];
        bb_tova_TOVA_OnName[40 + r] = String(names[r]);
        local(r) = loc[r];
    }
    const struct {
        float shown;
        const char *online_score, *online_name;
        bool online_blue;
        const char *local_score, *local_rank;
        bool local_blue;
    } cases[] = {
        {99, "100", "Five", false, "400", "5th", false},
        {100, "100", "Five", false, "400", "5th", false},
        {101, "300", "Four", false, "400", "5th", false},
        {400, "500", "Three", false, "400", "5th", false},
        {401, "500", "Three", false, "600", "4th", false},
        {700, "700", "Two", false, "800", "3rd", false},
        {701, "900", "One", false, "800", "3rd", false},
        {900, "900", "One", false, "1000", "2nd", false},
        {901, "900", "One", true, "1000", "2nd", false},
        {1000, "900", "One", true, "1000", "2nd", false},
        {1001, "900", "One", true, "2000", "1st", false},
        {2000, "900", "One", true, "2000", "1st", false},
        {2001, "900", "One", true, "2000", "1st", true},
    };
    // Each row draws a line whose shown and true scores match. For example, 401 has passed 400, so
    // the local target moves to 600, 4th, and 1001 moves it to 2000, 1st. 2001 passes the top and
    // turns it blue.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        line(c.shown, c.shown);
        EXPECT_EQ(text_in(200, 20, 350, 30), c.online_score);
        EXPECT_EQ(text_in(200, 0, 350, 12), c.online_name);
        EXPECT_EQ(colour_in(200, 20, 350, 30), c.online_blue ? kBlue : kYellow);
        EXPECT_EQ(text_in(450, 20, 600, 30), c.local_score);
        EXPECT_EQ(text_in(450, 0, 600, 12), c.local_rank);
        EXPECT_EQ(colour_in(450, 20, 600, 30), c.local_blue ? kBlue : kYellow);
    }
}

TEST_F(ScoreboardTest, TheShownScoreClosesASixthOfTheGapThenSnaps) {
    float shown = 0, score = 10;
    plr(kPlrScore) = score;
    plr(kPlrShownScore) = shown;
    int updates = 0;
    // The cap of 100 ends the loop should the shown score never reach the true one.
    while (plr(kPlrShownScore) != score && updates < 100) {
        float before = plr(kPlrShownScore);
        bb_tova_Sprtup = 0;
        bb_tova_ShowScores(1, 1, 0, 0, 0, 0);
        float after = plr(kPlrShownScore);
        // Until the snap, each update moves a sixth of the way, so 0 goes to 10/6 on the first.
        // The snapping update is the one whose step would land within 1 of the score.
        if (after != score) EXPECT_FLOAT_EQ(after, before - (before - score) / 6);
        else EXPECT_LT(std::fabs(before - (before - score) / 6 - score), 1.0f);
        ++updates;
    }
    EXPECT_EQ(updates, 13);  // 10 x (5/6)^13 < 1 <= 10 x (5/6)^12
}

TEST_F(ScoreboardTest, ScreenshotModeHidesTheLineAndMorePlayersShareTheWidth) {
    bb_tova_TOVA_ScreenshotMode = 1;
    line(5, 5);
    // Screenshot mode draws no score records at all.
    EXPECT_EQ(bb_tova_Sprtup, 0);
    bb_tova_TOVA_ScreenshotMode = 0;
    bb_tova_Sprtup = 0;
    // Player 2's fields sit 100 after player 1's. Both are set to 42, so the shown value needs no
    // easing.
    bb_tova_plr[100 + kPlrScore] = bb_tova_plr[100 + kPlrShownScore] = 42;
    bb_tova_ShowScores(0, 0, 1, 0, 0, 0);
    EXPECT_EQ(text_in(150, 0, 250, 30), "5");   // player 1 at 200
    EXPECT_EQ(text_in(550, 0, 650, 30), "42");  // player 2 at 600, no targets
}

TEST_F(ScoreboardTest, TheLastGamesRankWobbles) {
    local(0) = local(1) = 5;
    bb_tova_TOVA_LastPlay = 2;
    bb_tova_TOVA_LastRank = 1;
    rec.millis = 270;  // sin(90) and cos(60): 3 right and half a pixel up
    bb_tova_Draw_Scoreboard(200, 300, 1, 0);
    std::vector<Image> glyphs = images(kFont);
    std::vector<Image> fives;
    for (const Image& g : glyphs) {
        // Glyph frames store a character less 32. A y above 220 leaves out the heading at 204 (300
        // - 96).
        if (g.frame == '5' - 32 && g.y > 220) fives.push_back(g);  // the rows, not "Top 5"
    }
    ASSERT_EQ(fives.size(), 2u);
    // Only the last game's row, the second, wobbles: it stands 3 right of the first and half a
    // pixel above the 28 row step.
    EXPECT_FLOAT_EQ(fives[1].x - fives[0].x, 3);
    EXPECT_FLOAT_EQ(fives[1].y - fives[0].y, 28 - 0.5f);
}

TEST_F(ScoreboardTest, OnlineRowsStand38ApartWithTheScoreUnderTheName) {
    bb_tova_TOVA_OnlineBoard = 1;
    const char* names[5] = {"N0", "N1", "N2", "N3", "N4"};
    for (int r = 0; r < 5; ++r) {
        bb_tova_TOVA_OnName[40 + r] = String(names[r]);
        online(r) = 100 + r;
    }
    bb_tova_Draw_Scoreboard(200, 300, 0, 1);  // the online panel at 600
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // Rows start 30 below the heading at 204 and step 38 each.
        float y = 204 + 30 + 38 * r;
        Drawn name = drawn(names[r]);
        ASSERT_GE(name.first, 0);
        EXPECT_EQ(name.y, y);
        EXPECT_EQ(name.x0, 606 + 24 * 0.45f);  // left-aligned 6 right of the panel's centre
        // Each score is drawn 16 below its name, inside the one-pixel band.
        EXPECT_EQ(text_in(600, y + 15, 800, y + 17), std::to_string(100 + r));
    }
}

TEST_F(ScoreboardTest, TheScoreLineShrinksForMoreThanTwoPlayersAndShowsTheIcons) {
    // Field 51 is the icon count drawn over player 1's score.
    plr(51) = 3;  // three icons over player 1's score
    for (int players : {1, 2, 3}) {
        SCOPED_TRACE(players);
        bb_tova_Sprtup = 0;
        bb_tova_ShowScores(1, 1, players > 1, players > 2, 0, 0);
        Drawn score = drawn("0");
        ASSERT_GE(score.first, 0);
        // One or two players get score glyphs at 0.75, three players get 0.5.
        EXPECT_EQ(score.scale, players > 2 ? 0.5f : 0.75f);
        std::vector<Image> icons = images(90);
        ASSERT_EQ(icons.size(), 3u);
        // Player 1's column centre is half of its share of the width, in ints: 400, 200, then 133
        // for three players, since 800 / 3 = 266.
        float cx = static_cast<float>(800 / players / 2);
        for (int i = 0; i < 3; ++i) {
            // Icons sit 16 apart with the middle one on the centre, at y 36.
            EXPECT_EQ(icons[i].x, cx - 16 + 16 * i);
            EXPECT_EQ(icons[i].y, 36);
            EXPECT_EQ(icons[i].frame, 8);
            EXPECT_EQ(record(icons[i].k, kStyleScaleX), 0.15f);
        }
    }
}
