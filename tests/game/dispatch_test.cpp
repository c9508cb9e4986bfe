#include <chrono>
#include <filesystem>
#include <thread>

#include "host/game.h"
#include "tests/game/fixture.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/fake_platform.h"

class DispatchTest : public GameTest {
protected:
    BBGame host;  // records the update rate; nothing else of it runs here

    void SetUp() override {
        GameTest::SetUp();
        bb_app__game = &host;
        game->p_OnCreate();
    }
    void TearDown() override { bb_app__game = nullptr; }

    void update() { game->p_OnUpdate(); }
    void finish_loading() {
        while (bb_tova_TOVA_Loader != 0) update();
    }
    // Whether the play step ran in the next update (it sets the crawlers' walk factor).
    bool play_ran() {
        game_plr(kPlrWalkFactor) = 0;
        update();
        return game_plr(kPlrWalkFactor) == 1;
    }
    void start_playing() {
        finish_loading();
        bb_tova_TOVA_GameType = 1;
        bb_tova_TOVA_GameMode = 11;
        update();
        ASSERT_EQ(bb_tova_TOVA_GameMode, 10);
    }
};

TEST_F(DispatchTest, CreationSetsUpTheFramework) {
    EXPECT_EQ(bb_tova_TOVA_GameNum, 533);
    EXPECT_EQ(bb_tova_TOVA_Keyword.Length(), 91);
    EXPECT_NE(bb_tova_TOVA_Scramble[0], 0);
    EXPECT_EQ(bb_tova_TOVA_AllowName, 1);
    EXPECT_EQ(bb_tova_HasQuit, 1);
    EXPECT_EQ(bb_tova_TOVA_MixControls, 1);
    EXPECT_EQ(host.UpdateRate(), 60);
    EXPECT_EQ(bb_app__updateRate, 60);
    EXPECT_EQ(bb_tova_TOVA_Loader, 1);
    EXPECT_EQ(bb_tova_TOVA_GameMode, 0);
    EXPECT_EQ(bb_tova_kdis[0], 1);
    EXPECT_EQ(bb_tova_mdis[49], 1);
    EXPECT_EQ(bb_tova_TOVA_MenuPos[0], 1);
    EXPECT_EQ(bb_tova_TOVA_MenuPos[2], 1);
    EXPECT_EQ(bb_tova_TOVA_MenuPos[5], bb_tova_jscrw - 32);
    EXPECT_EQ(bb_tova_TOVA_Creds, 13 * 5);  // the twelve default cards and one empty card
    EXPECT_EQ(bb_tova_TOVA_ForceSend, 0);
    EXPECT_EQ(bb_tova_TOVA_WebQueue, 0);  // no name yet: nothing sent
}

TEST_F(DispatchTest, LoadingRunsSixtyOneUpdatesThenTheTitle) {
    for (int i = 0; i < 60; ++i) {
        update();
        EXPECT_EQ(bb_tova_TOVA_MenuPos[10], -64);  // only the loading screen so far
    }
    // The update that ends loading goes on to the title, whose art starts sliding in.
    update();
    EXPECT_EQ(bb_tova_TOVA_Loader, 0);
    EXPECT_EQ(bb_tova_TOVA_MenuPos[10], -60);
}

TEST_F(DispatchTest, StartingAndEndingAGameEachTakeOneUpdate) {
    start_playing();
    EXPECT_EQ(bb_tova_TOVA_MenuPos[10], -64);
    EXPECT_TRUE(play_ran());
    bb_tova_TOVA_GameMode = 1;
    update();
    EXPECT_EQ(bb_tova_TOVA_GameMode, 0);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], 1);
}

TEST_F(DispatchTest, AnOpenPageStopsPlayAndTheGameOverSequence) {
    start_playing();
    bb_tova_TOVA_EndofGame = 10;
    bb_tova_TOVA_OptCred = 2;
    EXPECT_FALSE(play_ran());
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 10);
    bb_tova_TOVA_OptCred = 0;
    EXPECT_TRUE(play_ran());
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 11);
}

TEST_F(DispatchTest, PauseStopsPlayUntilTheGameOverSequenceRuns) {
    start_playing();
    bb_tova_TOVA_Paused = 1;
    EXPECT_FALSE(play_ran());
    bb_tova_TOVA_EndofGame = 1;
    EXPECT_TRUE(play_ran());
    EXPECT_EQ(bb_tova_TOVA_Paused, 0);
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 2);
}

TEST_F(DispatchTest, ForcedSendRunsEvenWhileLoading) {
    // The server answers nothing until the first update has been checked, then closes.
    FakeHttpServer server({read_request(), hold()});
    String saved = game_ScoreServer();
    game_ScoreServer() = String((std::string("127.0.0.1:") + std::to_string(server.port())).c_str());
    set_name("Zed");
    bb_tova_TOVA_CanSend = 0;
    bb_tova_TOVA_ForceSend = 1;
    update();
    EXPECT_NE(bb_tova_TOVA_Loader, 0);
    EXPECT_EQ(bb_tova_TOVA_ForceSend, 0);
    EXPECT_EQ(bb_tova_TOVA_WebQueue, 1);
    EXPECT_EQ(bb_tova_TOVA_CanSend, 0);
    server.release();
    // The failed request completes through the updates' event pump.
    for (int i = 0; i < 2000 && bb_tova_TOVA_WebQueue != 2; ++i) {
        update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(bb_tova_TOVA_WebQueue, 2);
    EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
    game_ScoreServer() = saved;
}

TEST_F(DispatchTest, ResumeAllowsSendingAgain) {
    bb_tova_TOVA_CanSend = 0;
    game->p_OnResume();
    EXPECT_EQ(bb_tova_TOVA_CanSend, 1);
}

// The check before the game is created, with the executable standing in a folder of its own:
// without a data folder the game names it and ends with status 1; an empty one is enough to go on.
TEST(DataFolderDeathTest, WithoutItsDataFolderTheGameSaysWhereItLookedAndEnds) {
    HostInFolder beside;
    bb_app__game = &beside.host;
    const std::string line =
        "Data folder not found: " + (beside.dir / "data").string() + " (the game cannot start without it)\n";
    EXPECT_EXIT(game_RequireDataFolder(), ::testing::ExitedWithCode(1),
                ::testing::Matcher<const std::string&>(line));
    std::filesystem::create_directory(beside.dir / "data");
    testing::internal::CaptureStderr();
    game_RequireDataFolder();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    bb_app__game = nullptr;
}
