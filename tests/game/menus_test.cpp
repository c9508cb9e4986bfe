#include <set>

#include "tests/game/fixture.h"

class MenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        give_sounds();
        bb_tova_TOVA_Font = 99;  // text buttons need a font to have a width
        bb_tova_TOVA_AllowName = 1;
        bb_tova_HasQuit = 1;
        set_name("Name");
        menu(0) = 1;
        menu(2) = 1;
    }
    static int& menu(int e) { return bb_tova_TOVA_MenuPos[e]; }
    static void key(int element, float v) { bb_tova_TOVA_Control[element] = v; }
    static void touch(float x, float y) {
        bb_tova_mdAll = 1;
        bb_tova_TOVA_Touch[0] = 1;
        bb_tova_TOVA_Touch[1] = x;
        bb_tova_TOVA_Touch[2] = y;
    }
    static void release() {
        bb_tova_mdAll = 0;
        bb_tova_TOVA_Touch[0] = 0;
        for (int e = 0; e < tova_block_size; ++e) bb_tova_TOVA_Control[e] = 0;
    }
    void title() {
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        game->p_MainMenu();
    }
    // Presses a key for one update, then releases it for one.
    void tap(int element) {
        key(element, 1);
        title();
        release();
        title();
    }
    // The y of the text rows drawn with the font.
    static std::set<float> rows() {
        std::set<float> ys;
        for (auto& img : images(99)) ys.insert(img[1]);
        return ys;
    }
};

TEST_F(MenuTest, DifficultyCursorWrapsButTheMainCursorDoesNot) {
    release();
    title();  // latch opens
    menu(1) = 0;
    tap(tova_ctl_up);
    EXPECT_EQ(menu(1), 0);
    menu(1) = 4;
    tap(tova_ctl_down);
    EXPECT_EQ(menu(1), 4);
    tap(tova_ctl_up);
    EXPECT_EQ(menu(1), 3);
    EXPECT_EQ(played(98), 1);

    menu(0) = 2;
    menu(2) = 0;
    tap(tova_ctl_up);
    EXPECT_EQ(menu(2), 2);
    tap(tova_ctl_down);
    EXPECT_EQ(menu(2), 0);
    EXPECT_EQ(bb_tova_TOVA_Levels, 3);
    EXPECT_EQ(menu(12), 3);
}

TEST_F(MenuTest, ClickSelectsFirstAndChoosesOnTheNextPress) {
    release();
    title();
    menu(1) = 0;
    // "Options" is the third row of the page with name entry: y = 600 - 200 + 2 x 40.
    touch(210, 480);
    title();
    EXPECT_EQ(menu(1), 2);
    EXPECT_EQ(played(98), 1);
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    title();  // still held: nothing more
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    release();
    title();
    touch(210, 480);
    title();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 1);
    EXPECT_EQ(menu(47), 128);
    EXPECT_EQ(played(99), 1);
}

TEST_F(MenuTest, MainPageActions) {
    struct Case {
        int cursor, page, opt_cred, overlay;
    };
    const Case cases[] = {{0, 2, 0, -1}, {1, 1, 3, 0}, {2, 1, 1, 128}, {3, 1, 2, -1}};
    for (const Case& c : cases) {
        menu(0) = 1;
        menu(47) = -1;
        bb_tova_TOVA_OptCred = 0;
        release();
        title();
        menu(1) = c.cursor;
        key(tova_ctl_button1, 1);
        title();
        EXPECT_EQ(menu(0), c.page) << c.cursor;
        EXPECT_EQ(bb_tova_TOVA_OptCred, c.opt_cred) << c.cursor;
        EXPECT_EQ(menu(47), c.overlay) << c.cursor;
        // The options list brings its selected row into view however its last visit ended.
        if (c.opt_cred == 1) {
            EXPECT_EQ(bb_tova_kdis[47], 0);
        }
    }
    EXPECT_EQ(menu(3), 1);
}

TEST_F(MenuTest, ConfirmHeldThroughThePageChangeChoosesNothing) {
    release();
    title();
    menu(1) = 0;
    key(tova_ctl_button1, 1);
    title();
    ASSERT_EQ(menu(0), 2);
    for (int i = 0; i < 5; ++i) title();
    EXPECT_EQ(bb_tova_TOVA_GameMode, 0);
    release();
    title();
    key(tova_ctl_button1, 1);
    title();
    EXPECT_EQ(bb_tova_TOVA_GameMode, 11);
    EXPECT_EQ(bb_tova_TOVA_GameType, 2);  // the cursor starts on "Normal"
    EXPECT_EQ(bb_tova_KeyPadMouse, 0);
}

TEST_F(MenuTest, ChoosingHardWithTheMouse) {
    menu(0) = 2;
    release();
    title();
    // "Hard" is the last entry, at 600 - 48.
    touch(210, 552);
    title();
    EXPECT_EQ(menu(2), 2);
    EXPECT_EQ(bb_tova_TOVA_GameMode, 0);
    release();
    title();
    touch(210, 552);
    title();
    EXPECT_EQ(bb_tova_TOVA_GameType, 3);
    EXPECT_EQ(bb_tova_TOVA_GameMode, 11);
    EXPECT_EQ(bb_tova_KeyPadMouse, 2);
}

TEST_F(MenuTest, BackReturnsToTheMainPage) {
    menu(0) = 2;
    release();
    title();
    key(tova_ctl_back, 1);
    title();
    EXPECT_EQ(menu(0), 1);
    EXPECT_EQ(played(99), 1);
}

TEST_F(MenuTest, RowsStartHigherWhenQuitIsOffered) {
    struct Case {
        int allow_name, has_quit;
        float first, last;
    };
    const Case cases[] = {{1, 1, 400, 560}, {1, 0, 440, 560}, {0, 1, 408, 552}, {0, 0, 456, 552}};
    for (const Case& c : cases) {
        bb_tova_TOVA_AllowName = c.allow_name;
        bb_tova_HasQuit = c.has_quit;
        bb_tova_Sprtup = 0;
        if (c.allow_name) game->p_Menu_A_Plus();
        else game->p_Menu_A();
        std::set<float> ys = rows();
        ASSERT_FALSE(ys.empty());
        EXPECT_EQ(*ys.begin(), c.first);
        EXPECT_EQ(*ys.rbegin(), c.last);
    }
}

TEST_F(MenuTest, CurtainOpensOnTheDifficultyPageAndClosesOnTheMain) {
    menu(5) = 100;
    menu(0) = 2;
    title();
    EXPECT_EQ(menu(5), 132);
    menu(0) = 1;
    title();
    title();
    EXPECT_EQ(menu(5), 68);
    for (int i = 0; i < 10; ++i) title();
    EXPECT_EQ(menu(5), 0);
    menu(0) = 2;
    menu(5) = 790;
    title();
    EXPECT_EQ(menu(5), 800);
}

TEST_F(MenuTest, ScoreBoardSlidesInWithTheCurtainAndStopsWholeOnTheScreen) {
    auto board_x = [&]() {
        auto panels = images(82);
        EXPECT_EQ(panels.size(), 1u);
        return panels.empty() ? 0.0f : panels[0][0];
    };
    menu(0) = 1;
    menu(5) = 0;
    title();
    EXPECT_GT(board_x() - 128, bb_tova_jscrw);  // closed curtain: off to the right
    menu(0) = 2;
    for (int i = 0; i < 40; ++i) title();
    ASSERT_EQ(menu(5), bb_tova_jscrw);
    EXPECT_GE(board_x() - 128, 0);
    EXPECT_LE(board_x() + 128, bb_tova_jscrw);
}

TEST_F(MenuTest, TitleArtSlidesInUpTo140) {
    menu(10) = -64;
    for (int i = 0; i < 60; ++i) title();
    EXPECT_EQ(menu(10), 140);
}

TEST_F(MenuTest, QuitEndsTheProgramWithStatusZero) {
    release();
    title();
    menu(1) = 4;
    key(tova_ctl_button1, 1);
    EXPECT_EXIT(title(), ::testing::ExitedWithCode(0), "");
}

TEST_F(MenuTest, QuitIsNotOfferedWithoutTheFlag) {
    bb_tova_HasQuit = 0;
    release();
    title();
    menu(1) = 3;
    tap(tova_ctl_down);
    EXPECT_EQ(menu(1), 3);  // "Credits" is the last entry
}
