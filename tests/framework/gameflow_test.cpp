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
        EXPECT_EQ(record(0, tova_record_command), tova_cmd_triangle);
        EXPECT_EQ(record(0, tova_record_operands), -124);
        EXPECT_EQ(record(1, tova_record_operands + 2), 932);
    }
    bb_tova_TOVA_EndofGame = 1;  // the first update: the words start far off, the backdrop outside
    bb_tova_Sprtup = 0;
    bb_tova_GameOver();
    EXPECT_EQ(record(0, tova_record_operands), -2176 - 124);
    EXPECT_EQ(text_in(0, 0, 800, 600), "");
}

TEST_F(GameFlowTest, BackTogglesPauseOncePerPressAndPausesTheMusic) {
    bb_tova_TOVA_MusicPlaying = 1;
    hold({back});
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 2);
    for (int i = 0; i < 5; ++i) play();  // still held: stays paused
    EXPECT_EQ(bb_tova_TOVA_Paused, 1);
    hold({});
    play();
    hold({back});
    play();
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 1);
    // The pause menu's state was reset for its next opening.
    EXPECT_EQ(bb_tova_TOVA_MenuPos[tova_menu_pause_column], -64);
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
