#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

class GameFlowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bb_tova_TOVA_GameMode = 10;
    }
    void play() { update([] { bb_tova_InGame(); }); }
    // One update of play while a game-over banner runs, as the game's update orders them.
    void play_over_banner() {
        update([] {
            bb_tova_InGame();
            bb_tova_GameOver();
        });
    }
    // The on-screen pause button: frame 0 of the icon sheet at (24, 24).
    static bool pause_icon_drawn() {
        for (const Image& i : images(90))
            if (i.frame == 0 && i.x == 24 && i.y == 24) return true;
        return false;
    }
    bool music_call(const std::string& name) const {
        for (const std::string& c : rec.calls)
            if (c == name) return true;
        return false;
    }
};

}  // namespace

TEST_F(GameFlowTest, ASecondEndDuringTheSequenceChangesNothing) {
    bb_tova_EndGame(0);
    bb_tova_GameOver();
    bb_tova_EndGame(2);
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 2);
    EXPECT_EQ(bb_tova_TOVA_EndReason, 0);
}

TEST_F(GameFlowTest, GameOverSequenceStopsTheMusicReturnsToTitleAndClearsItself) {
    bb_tova_TOVA_MusicPlaying = 1;
    bb_tova_EndGame(0);
    for (int call = 1; call <= 160; ++call) {
        rec.calls.clear();
        bb_tova_Sprtup = 0;
        bb_tova_GameOver();
        bool stopped = false;
        for (const std::string& c : rec.calls) stopped = stopped || c == "StopMusic";
        EXPECT_EQ(stopped, call == 59) << call;
        EXPECT_EQ(bb_tova_TOVA_MusicPlaying, call < 59 ? 1 : 0) << call;
        EXPECT_EQ(sounds(), call == 69 ? std::vector<int>{96} : std::vector<int>{}) << call;
        EXPECT_EQ(bb_tova_TOVA_GameMode, call < 89 ? 10 : 1) << call;
        EXPECT_EQ(bb_tova_TOVA_EndofGame, call < 160 ? call + 1 : 0) << call;
    }
    EXPECT_EQ(bb_tova_TOVA_EndReason, 0);
}

TEST_F(GameFlowTest, BannerWordsFollowTheReasonAndSlideIntoPlace) {
    const struct {
        int reason;
        const char* first;
        const char* second;
    } cases[] = {{0, "Game", "Over"},      {1, "Level", "Complete"}, {2, "Quit", "Game"},
                 {3, "YouGot", "Cuddled"}, {4, "OutOf", "Time"},     {5, "!Well", "Done!"},
                 {9, "Game", "Over"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        bb_tova_TOVA_EndofGame = 50;  // at rest: both words 36 from the centre line
        bb_tova_TOVA_EndReason = c.reason;
        bb_tova_Sprtup = 0;
        bb_tova_GameOver();
        EXPECT_EQ(text_in(0, 264 - 50, 800, 264 + 50), c.first);
        EXPECT_EQ(text_in(0, 336 - 50, 800, 336 + 50), c.second);
        // Two backdrop triangles come first, covering the screen.
        EXPECT_EQ(record(0, kRecordCommand), kCmdTriangle);
        EXPECT_EQ(record(0, kRecordOperands), -124);
        EXPECT_EQ(record(1, kRecordOperands + 2), 932);
    }
    bb_tova_TOVA_EndofGame = 1;  // the first update: the words start far off, the backdrop outside
    bb_tova_Sprtup = 0;
    bb_tova_GameOver();
    EXPECT_EQ(record(0, kRecordOperands), -2176 - 124);
    EXPECT_EQ(text_in(0, 0, 800, 600), "");
}

TEST_F(GameFlowTest, BackTogglesPauseOncePerPressAndPausesTheMusic) {
    bb_tova_TOVA_MusicPlaying = 1;
    hold({kBack});
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 2);
    for (int i = 0; i < 5; ++i) play();  // still held: stays paused
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    hold({});
    play();
    hold({kBack});
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 1);
    // The pause menu's state was reset for its next opening.
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseColumn], -64);
}

TEST_F(GameFlowTest, TouchNearTheTopLeftCornerPausesEvenInScreenshotMode) {
    play();
    EXPECT_EQ(images(90).size(), 1u);  // the pause icon
    bb_tova_TOVA_ScreenshotMode = 1;
    press_pointer(34, 34);  // 48.08 from the corner
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_TRUE(images(90).empty());
    release_pointer();
    play();
    press_pointer(33, 34);  // 47.4 from the corner
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    EXPECT_EQ(bb_tova_mdis[0], 1);
}

TEST_F(GameFlowTest, ARunningGameOverSequenceClearsThePause) {
    bb_tova_TOVA_Paused = 1;
    bb_tova_EndGame(0);
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
}

TEST_F(GameFlowTest, GotoAndQuitButtonSetTheFlowState) {
    bb_tova_Goto(11, 3);
    bb_tova_Goto(10, -1);
    EXPECT_EQ(bb_tova_TOVA_GameMode, 10);
    EXPECT_EQ(bb_tova_TOVA_GameType, 3);
    bb_tova_ShowQuitButton(1);
    EXPECT_EQ(bb_tova_HasQuit, 1);
}

TEST_F(GameFlowTest, WhilePausedTheStepRunsOnlyThePauseMenu) {
    bb_tova_TOVA_Paused = 1;
    bb_tova_TOVA_MenuPos[kMenuPauseColumn] = -64;
    for (int i = 0; i < 3; ++i) play();
    EXPECT_NE(all_text().find("Paused"), std::string::npos);
    EXPECT_FALSE(pause_icon_drawn());
    // The menu keeps its state from update to update: its buttons slide in.
    EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseColumn], -64 + 3 * 8);
    // A press on the pause button's corner does not pause twice or reach the play.
    press_pointer(10, 10);
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);

    bb_tova_TOVA_Paused = 0;
    release_pointer();
    play();
    EXPECT_EQ(all_text().find("Paused"), std::string::npos);
    EXPECT_TRUE(pause_icon_drawn());
}

TEST_F(GameFlowTest, LeavingThePauseResetsTheMenuAndResumesTheMusic) {
    // By the back key, by the menu's resume button, and by its end-game button.
    const struct {
        int key;
        int cursor;
        int music_after;
        int end;
    } cases[] = {{kBack, 1, 1, 0}, {kButton1, 1, 1, 0}, {kButton1, 0, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key * 10 + c.cursor);
        bb_tova_TOVA_EndofGame = 0;
        bb_tova_TOVA_MusicPlaying = 1;
        hold({kBack});
        play();
        ASSERT_EQ(bb_tova_TOVA_Paused, 1);
        EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 2);
        hold({});
        for (int i = 0; i < 20; ++i) play();  // the toy runs, the buttons slide in
        bb_tova_paused[kToyRally] = 5;
        bb_tova_paused[kToyBest] = 7;
        bb_tova_TOVA_MenuPos[kMenuPauseCursor] = c.cursor;
        hold({c.key});
        play();
        EXPECT_EQ(bb_tova_TOVA_Paused, 0);
        EXPECT_EQ(bb_tova_TOVA_MusicPlaying, c.music_after);
        EXPECT_EQ(bb_tova_TOVA_EndofGame, c.end);
        // The next opening starts afresh.
        EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseColumn], -64);
        EXPECT_EQ(bb_tova_TOVA_MenuPos[kMenuPauseIdle], 0);
        for (int e : {kToyRing, kToyBallX, kToyBallY, kToyRally, kToyBest})
            EXPECT_EQ(bb_tova_paused[e], 0.0f) << e;
        hold({});
        play();
    }
}

TEST_F(GameFlowTest, ATouchPausePausesTheMusicAndBackResumesIt) {
    bb_tova_TOVA_MusicPlaying = 1;
    press_pointer(20, 20);
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 2);
    EXPECT_TRUE(music_call("PauseMusic"));
    release_pointer();
    play();
    rec.calls.clear();
    hold({kBack});
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 1);
    EXPECT_TRUE(music_call("ResumeMusic"));
}

TEST_F(GameFlowTest, APauseOverTheBannerLeavesTheMusicToTheBanner) {
    // Back, then a touch on the pause corner, early in the banner: the music plays on until the
    // banner stops it on its 59th update.
    bb_tova_TOVA_MusicPlaying = 1;
    bb_tova_EndGame(0);
    for (int u = 1; u <= 60; ++u) {
        SCOPED_TRACE(u);
        hold(u == 10 ? std::vector<int>{kBack} : std::vector<int>{});
        if (u == 20) press_pointer(20, 20);
        if (u == 21) release_pointer();
        rec.calls.clear();
        play_over_banner();
        EXPECT_EQ(bb_tova_TOVA_Paused, u == 20 ? 1 : 0);
        EXPECT_FALSE(music_call("PauseMusic"));
        EXPECT_EQ(bb_tova_TOVA_MusicPlaying, u < 59 ? 1 : 0);
        EXPECT_EQ(music_call("StopMusic"), u == 59);
    }
}

TEST_F(GameFlowTest, BannerSlidesInRestsAndSlidesOut) {
    // Counter before the call -> how far the words (d) and the backdrop (o) stand off their
    // places. The words rest 36 above and below the centre line (300) from the 40th call to the
    // 119th; the backdrop is in place from the 35th to the 124th.
    const struct {
        int counter;
        float d, o;
    } phases[] = {
        {1, -1248, -2176}, {30, -320, -320}, {36, -128, 0}, {40, 0, 0},  {89, 0, 0},
        {90, 0, 0},        {119, 0, 0},      {120, -32, 0}, {125, -192, -64}, {130, -352, -384},
        {159, -1280, -2240}, {160, -1312, -2304},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.counter);
        bb_tova_TOVA_EndofGame = p.counter;
        bb_tova_TOVA_EndReason = 2;
        bb_tova_Sprtup = 0;
        bb_tova_GameOver();
        EXPECT_EQ(record(0, kRecordOperands), p.o - 124);  // the first triangle, from the left
        EXPECT_EQ(record(1, kRecordOperands), -128 - p.o);  // the second, from the right
        // Dark yellow and dark orange, see-through and turned.
        const float colours[2][3] = {{50, 50, 0}, {50, 25, 0}};
        for (int k = 0; k < 2; ++k) {
            for (int c = 0; c < 3; ++c) EXPECT_EQ(record(k, kStyleRed + c), colours[k][c]);
            EXPECT_EQ(record(k, kStyleAlpha), 0.75f);
            EXPECT_EQ(record(k, kStyleRotation), 45);
        }
        std::vector<Image> glyphs = images(kFont);
        if (p.d > -400) {
            ASSERT_FALSE(glyphs.empty());
            EXPECT_NEAR(glyphs.front().y, 264 - p.d, 1e-3);  // "Quit" from below
            EXPECT_NEAR(glyphs.back().y, 336 + p.d, 1e-3);   // "Game" from above
        } else {
            EXPECT_TRUE(glyphs.empty());  // both far off the screen
        }
    }
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 0);  // the 161st call cleared the sequence
}

TEST_F(GameFlowTest, BannerWordsStandLeftAndRightOfTheCentreInEitherOrientation) {
    const struct {
        int width, height, orientation;
        float scale, first_x, first_y, second_x, second_y;
    } cases[] = {{800, 600, 0, 2.0f, 249, 264, 478, 336}, {600, 800, 1, 1.5f, 217, 364, 328.5f, 436}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        bb_tova_jscrw = c.width;
        bb_tova_jscrh = c.height;
        bb_tova_TOVA_Orientation = c.orientation;
        bb_tova_TOVA_EndofGame = 50;
        bb_tova_TOVA_EndReason = 2;  // "Quit" "Game"
        bb_tova_Sprtup = 0;
        bb_tova_GameOver();
        std::vector<Image> glyphs = images(kFont);
        ASSERT_EQ(glyphs.size(), 8u);
        EXPECT_EQ(record(glyphs[0].k, kStyleScaleX), c.scale);
        EXPECT_NEAR(glyphs[0].x, c.first_x, 1e-3);
        EXPECT_NEAR(glyphs[0].y, c.first_y, 1e-3);
        EXPECT_NEAR(glyphs[4].x, c.second_x, 1e-3);
        EXPECT_NEAR(glyphs[4].y, c.second_y, 1e-3);
    }
}

TEST_F(GameFlowTest, ThePauseIconIsFaintUnlessThePointerIsTheControl) {
    for (int method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        bb_tova_KeyPadMouse = method;
        play();
        std::vector<Image> icon = images(90);
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_EQ(record(icon[0].k, kStyleScaleX), 0.4f);
        EXPECT_EQ(record(icon[0].k, kStyleAlpha), method == 2 ? 0.5f : 0.1f);
    }
}

TEST_F(GameFlowTest, TheInputThatPausesDoesNothingElse) {
    // Back pressed together with the confirm button: the pause menu does not resume at once.
    hold({kBack, kButton1});
    play();
    ASSERT_EQ(bb_tova_TOVA_Paused, 1);
    hold({kButton1});
    for (int i = 0; i < 3; ++i) play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);

    // A touch held on the corner pauses once: resumed from the menu, it does not pause again.
    hold({});
    play();
    hold({kBack});
    play();
    ASSERT_EQ(bb_tova_TOVA_Paused, 0);
    hold({});
    play();
    press_pointer(20, 20);
    play();
    ASSERT_EQ(bb_tova_TOVA_Paused, 1);
    play();           // the menu's latch opens with no key held
    hold({kButton1});  // "resume", the menu's starting place
    play();
    ASSERT_EQ(bb_tova_TOVA_Paused, 0);
    hold({});
    for (int i = 0; i < 3; ++i) play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
}
