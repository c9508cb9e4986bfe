#include <map>

#include "tests/game/fixture.h"

class LoaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        give_sounds();
        bb_tova_TOVA_Loader = 1;
    }
    // One loading step; returns the load calls it made.
    std::vector<std::string> step() {
        rec.calls.clear();
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        game->p_LoadScreen();
        std::vector<std::string> loads;
        for (auto& c : rec.calls)
            if (c.rfind("Load", 0) == 0) loads.push_back(c.substr(0, c.find(' ', c.find(' ') + 1)));
        return loads;
    }
    // Tile (i, j) of the falling logo as drawn in this step, if it was.
    static bool tile(int i, int j, float& x, float& y) {
        for (auto& img : images(95))
            if (img[2] == i + 32 * j) {
                x = img[0], y = img[1];
                return true;
            }
        return false;
    }
};

TEST_F(LoaderTest, EachStepLoadsItsFilesAndTheLastEndsLoading) {
    const std::map<int, std::vector<std::string>> expected = {
        {1, {"LoadImage common/bandwidth.png", "LoadSound common/096.wav"}},
        {2, {"LoadImage common/TOVALogo.png", "LoadSound common/096.wav"}},
        {30, {"LoadImage common/TOVALogo.png", "LoadSound common/098.wav"}},
        {31, {"LoadImage common/part-shapefull.png", "LoadSound common/099.wav"}},
        {32, {"LoadImage common/parts_shape.png", "LoadSound common/095.wav"}},
        {36, {"LoadImage common/Buttons.png"}},
        {39, {"LoadImage 533/logo.png"}},
        {40, {"LoadImage 533/menu.png"}},
        {42, {"LoadImage common/scoreboard.png"}},
        {43, {"LoadImage 533/gfx.png"}},
        {44, {"LoadSound 533/sfx/001.wav"}},
        {48, {"LoadSound 533/sfx/005.wav"}},
        {49, {"LoadSound 533/sfx/010.wav"}},
        {53, {"LoadSound 533/sfx/014.wav"}},
        {54, {"LoadSound 533/sfx/006.wav"}},
        {55, {"LoadSound 533/sfx/007.wav"}},
    };
    const std::vector<int> quiet = {3, 4, 6, 29, 56, 60, 61};
    int loads = 0;
    for (int L = 1; L <= 61; ++L) {
        ASSERT_EQ(bb_tova_TOVA_Loader, L);
        std::vector<std::string> got = step();
        loads += static_cast<int>(got.size());
        auto it = expected.find(L);
        if (it != expected.end()) {
            EXPECT_EQ(got, it->second) << "step " << L;
        }
        if (std::find(quiet.begin(), quiet.end(), L) != quiet.end()) {
            EXPECT_TRUE(got.empty()) << "step " << L;
        }
        EXPECT_EQ(played(96), L == 5 ? 1 : 0) << "step " << L;  // the jingle, after its loads
        EXPECT_EQ(bb_tova_TOVA_MenuPos[10], L <= 60 ? -64 : 0);
        bb_tova_TOVA_MenuPos[10] = 0;
        // The loading screen is drawn in every step, the last included.
        EXPECT_GT(bb_tova_Sprtup, 0);
    }
    EXPECT_EQ(bb_tova_TOVA_Loader, 0);
    EXPECT_EQ(loads, 2 + 2 + 2 + 2 + 2 + 11 + 12);
    EXPECT_EQ(bb_tova_TOVA_Set[100], 1);
    EXPECT_EQ(bb_tova_TOVA_Font, 99);
    EXPECT_EQ(bb_tova_TOVA_ImgD[1], 47);
    EXPECT_EQ(bb_tova_TOVA_ImgW[91], 256);
}

// Every load of the game's list of data files, in its order, is the load of that file: the
// slot rules lead to the listed path.
TEST_F(LoaderTest, TheStepsLoadTheListedFilesInTheListsOrder) {
    std::vector<std::string> listed;
#define DATA_FILE(use, step, slot, path, width, height, frames)                         \
    if (std::string(#use) != "Elsewhere")                                                 \
        listed.push_back(std::string(#use) == "Sound" ? "LoadSound " path : "LoadImage " path);
#include "game/data_files.def"
#undef DATA_FILE
    std::vector<std::string> loaded;
    while (bb_tova_TOVA_Loader > 0) {
        std::vector<std::string> got = step();
        loaded.insert(loaded.end(), got.begin(), got.end());
    }
    EXPECT_EQ(loaded, listed);
}

TEST_F(LoaderTest, LogoTilesFallIntoPlace) {
    float x, y;
    step();
    step();
    EXPECT_FALSE(tile(0, 0, x, y));  // steps 1 and 2 draw no tiles
    step();                          // step 3: every tile above its place
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            ASSERT_TRUE(tile(i, j, x, y));
            EXPECT_EQ(x, 400 - 239.85f + 15.99f * i);
            EXPECT_LT(y, 300 - 239.85f + 15.99f * j);
        }
    while (bb_tova_TOVA_Loader < 23) step();
    step();  // 23: the bottom-left tile has landed, the top-right not yet
    ASSERT_TRUE(tile(0, 31, x, y));
    EXPECT_EQ(y, 300 - 239.85f + 15.99f * 31);
    ASSERT_TRUE(tile(31, 0, x, y));
    EXPECT_LT(y, 300 - 239.85f);
    while (bb_tova_TOVA_Loader < 33) step();
    step();  // 33: whole
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            ASSERT_TRUE(tile(i, j, x, y));
            EXPECT_EQ(y, 300 - 239.85f + 15.99f * j);
        }
}

TEST_F(LoaderTest, PicturesAreDecodedAheadAndAStepWaitsForItsOwn) {
    rec.decoding = {"common/TOVALogo.png"};
    step();
    std::vector<std::string> asked;
    for (auto& c : rec.calls)
        if (c.rfind("DecodeImageAhead ", 0) == 0) asked.push_back(c.substr(17, c.find(' ', 17) - 17));
    // From the first step on, every picture of the loader is asked for, in the order of the steps.
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], "common/bandwidth.png");
    EXPECT_EQ(asked[1], "common/TOVALogo.png");
    EXPECT_EQ(asked.back(), "533/gfx.png");
    EXPECT_EQ(bb_tova_TOVA_Loader, 2);

    // Step 2's picture is still being decoded: the step waits, and the screen goes on.
    bb_tova_TOVA_MenuPos[10] = 0;
    for (int wait = 0; wait < 3; ++wait) {
        EXPECT_TRUE(step().empty());
        EXPECT_EQ(bb_tova_TOVA_Loader, 2);
        EXPECT_EQ(bb_tova_TOVA_MenuPos[10], 0);
        EXPECT_GT(bb_tova_Sprtup, 0);
    }
    rec.decoding.clear();
    EXPECT_EQ(step(), (std::vector<std::string>{"LoadImage common/TOVALogo.png", "LoadSound common/096.wav"}));
    EXPECT_EQ(bb_tova_TOVA_Loader, 3);
}
