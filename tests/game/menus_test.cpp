#include <cmath>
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
        for (int e = 0; e < kBlockSize; ++e) bb_tova_TOVA_Control[e] = 0;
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
    tap(kCtlUp);
    EXPECT_EQ(menu(1), 0);
    menu(1) = 4;
    tap(kCtlDown);
    EXPECT_EQ(menu(1), 4);
    tap(kCtlUp);
    EXPECT_EQ(menu(1), 3);
    EXPECT_EQ(played(98), 1);

    menu(0) = 2;
    menu(2) = 0;
    tap(kCtlUp);
    EXPECT_EQ(menu(2), 2);
    tap(kCtlDown);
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
        key(kCtlButton1, 1);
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
    key(kCtlButton1, 1);
    title();
    ASSERT_EQ(menu(0), 2);
    for (int i = 0; i < 5; ++i) title();
    EXPECT_EQ(bb_tova_TOVA_GameMode, 0);
    release();
    title();
    key(kCtlButton1, 1);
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
    bb_tova_TOVA_ImgD[90] = 16;
    title();
    // The back button in the top left corner, a little see-through.
    bool button = false;
    for (int k = 0; k < bb_tova_Sprtup; ++k) {
        if (record(k, kRecordCommand) != kCmdImage || record(k, kRecordSlot) != 90 ||
            record(k, 13) != 11)
            continue;
        button = true;
        EXPECT_EQ(record(k, 11), 64);
        EXPECT_EQ(record(k, 12), 64);
        EXPECT_EQ(record(k, kStyleAlpha), 0.75f);
        EXPECT_EQ(record(k, kStyleScaleX), 1);
    }
    EXPECT_TRUE(button);
    key(kCtlBack, 1);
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

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
    bool outside(float w, float h) const { return x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h; }
};

// The area an image record covers. A text glyph counts from where the font puts its ink in the
// 64-pixel cell: the left 26 pixels of the cell's middle column of letters.
Box record_box(int k) {
    float x = GameTest::record(k, kRecordOperands), y = GameTest::record(k, kRecordOperands + 1);
    float sx = std::fabs(GameTest::record(k, kStyleScaleX)), sy = GameTest::record(k, kStyleScaleY);
    switch (static_cast<int>(GameTest::record(k, kRecordSlot))) {
        case 99: return {x - 24 * sx, y - 22 * sy, x + 2 * sx, y + 26 * sy};
        case 69: return {x - 512 * sx, y - 256 * sy, x + 512 * sx, y + 256 * sy};
        case 82: return {x - 128 * sx, y - 128 * sy, x + 128 * sx, y + 128 * sy};
        case 90: return {x - 64 * sx, y - 64 * sy, x + 64 * sx, y + 64 * sy};
        default: return {x - 16 * sx, y - 16 * sy, x + 16 * sx, y + 16 * sy};  // the chart's stars
    }
}

}  // namespace

// The title's difficulty page with both boards full of the widest texts, the curtain open.
class TitleBoardsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        bb_tova_TOVA_OnlineBoard = 1;
        for (int e = 0; e < 20; ++e) {
            bb_tova_TOVA_Score[40 + e] = 88888888;
            bb_tova_TOVA_OnScore[40 + e] = 88888888;
            bb_tova_TOVA_OnName[40 + e] = String(u"WWWWWWWWWWWWW");
        }
        menu(0) = 2;
        menu(10) = 140;  // the title art and logo at rest
        bb_tova_TOVA_ImgD[90] = 16;  // the icon sheet's frames, so frame 10 is told apart
    }
    void screen(int w, int h) {
        bb_tova_jscrw = w;
        bb_tova_jscrh = h;
        bb_tova_TOVA_Orientation = h > w ? 1 : 0;
    }
    // The records of the last title update: the entries' glyphs (drawn before the curtain), the
    // logo and corner icon, and everything of the boards (drawn last, from the first panel on).
    struct Parts {
        std::vector<Box> entries, title, boards, panels;
        std::vector<float> curtain;  // its halves' first corners' x, the one from the left first
    };
    static Parts parts() {
        Parts p;
        bool curtain = false, boards = false;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            int command = static_cast<int>(record(k, kRecordCommand));
            int slot = static_cast<int>(record(k, kRecordSlot));
            curtain = curtain || command == kCmdTriangle;
            if (command == kCmdTriangle) p.curtain.push_back(record(k, kRecordOperands));
            boards = boards || slot == 82;
            if (command != kCmdImage) continue;
            Box b = record_box(k);
            if (boards) p.boards.push_back(b);
            if (slot == 82) p.panels.push_back(b);
            if (!curtain && slot == 99) p.entries.push_back(b);
            if (!boards && (slot == 69 || (slot == 90 && record(k, 13) == 10))) p.title.push_back(b);
        }
        return p;
    }
};

TEST_F(TitleBoardsTest, BothBoardsStandWholeAndClearOfTheEntriesAndTheTitle) {
    const struct {
        int w, h;
    } screens[] = {{800, 600}, {800, 450}, {600, 800}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(sc.w * 10000 + sc.h);
        screen(sc.w, sc.h);
        menu(5) = sc.w;
        title();
        Parts p = parts();
        ASSERT_EQ(p.panels.size(), 2u);
        ASSERT_EQ(p.entries.size(), 15u);  // "Easy", "> Normal", "Hard": spaces draw nothing
        ASSERT_EQ(p.title.size(), 2u);
        EXPECT_GT(p.boards.size(), 2u + 5 * 13);  // the online names are drawn
        for (const Box& b : p.boards) {
            EXPECT_TRUE(b.inside(sc.w, sc.h)) << b.x0 << "," << b.y0 << " " << b.x1 << "," << b.y1;
            for (const Box& e : p.entries) EXPECT_FALSE(b.overlaps(e)) << b.x0 << "," << b.y0;
            for (const Box& t : p.title) EXPECT_FALSE(b.overlaps(t)) << b.x0 << "," << b.y0;
        }
        EXPECT_FALSE(p.panels[0].overlaps(p.panels[1]));
    }
}

TEST_F(TitleBoardsTest, BoardsSlideInWithTheCurtainFromOffTheScreen) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait);
        screen(portrait ? 600 : 800, portrait ? 800 : 600);
        menu(0) = 1;
        menu(5) = 0;
        title();  // the main page: the curtain stays closed
        Parts closed = parts();
        ASSERT_EQ(closed.panels.size(), 2u);
        for (const Box& b : closed.boards) EXPECT_TRUE(b.outside(bb_tova_jscrw, bb_tova_jscrh));

        // The difficulty page opens the curtain: the local board comes from the right, the
        // online one from the left, each update a step nearer its place.
        menu(0) = 2;
        std::vector<Parts> steps;
        for (int u = 0; u < 30; ++u) {
            title();
            steps.push_back(parts());
        }
        for (size_t u = 1; u < steps.size(); ++u) {
            EXPECT_LE(steps[u].panels[0].x0, steps[u - 1].panels[0].x0) << u;
            EXPECT_GE(steps[u].panels[1].x0, steps[u - 1].panels[1].x0) << u;
        }
        EXPECT_LT(steps[10].panels[0].x0, steps[0].panels[0].x0);
        EXPECT_GT(steps[10].panels[1].x0, steps[0].panels[1].x0);
        EXPECT_TRUE(steps.back().panels[0].inside(bb_tova_jscrw, bb_tova_jscrh));
        EXPECT_TRUE(steps.back().panels[1].inside(bb_tova_jscrw, bb_tova_jscrh));
    }
}

// Each board rides with one half of the curtain, in the same update, as it opens and closes
// again: the local board with the half from the left, the online board with the one from the right.
TEST_F(TitleBoardsTest, BoardsMoveInStepWithTheCurtain) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait);
        screen(portrait ? 600 : 800, portrait ? 800 : 600);
        menu(5) = 0;
        std::vector<Parts> steps;
        for (int page : {2, 1}) {
            menu(0) = page;
            for (int u = 0; u < 30; ++u) {
                title();
                steps.push_back(parts());
                ASSERT_EQ(steps.back().panels.size(), 2u);
                ASSERT_EQ(steps.back().curtain.size(), 2u);
            }
        }
        auto local_off = [](const Parts& p) { return p.panels[0].x0 - p.curtain[0]; };
        auto online_off = [](const Parts& p) { return p.panels[1].x0 - p.curtain[1]; };
        for (size_t u = 1; u < steps.size(); ++u) {
            SCOPED_TRACE(u);
            EXPECT_EQ(local_off(steps[u]), local_off(steps[0]));
            EXPECT_EQ(online_off(steps[u]), online_off(steps[0]));
            EXPECT_EQ(steps[u].panels[0].y0, steps[0].panels[0].y0);
            EXPECT_EQ(steps[u].panels[1].y0, steps[0].panels[1].y0);
        }
        // The curtain opened all the way and closed again.
        EXPECT_EQ(steps[29].curtain[0] - steps[0].curtain[0], -2.0f * bb_tova_jscrw);
        EXPECT_EQ(steps.back().curtain[0], steps[0].curtain[0]);
    }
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
    key(kCtlButton1, 1);
    EXPECT_EXIT(title(), ::testing::ExitedWithCode(0), "");
}

TEST_F(MenuTest, QuitIsNotOfferedWithoutTheFlag) {
    bb_tova_HasQuit = 0;
    release();
    title();
    menu(1) = 3;
    tap(kCtlDown);
    EXPECT_EQ(menu(1), 3);  // "Credits" is the last entry
}

TEST_F(TitleBoardsTest, LogoCornerIconCurtainAndBackgroundStandInPlace) {
    const struct {
        int w, h;
        float logo_y, logo_scale;
    } screens[] = {{800, 600, 128, 0.4f}, {600, 800, 160, 0.35f}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(sc.w);
        screen(sc.w, sc.h);
        menu(0) = 1;
        menu(5) = 100;  // q = -200: the curtain a little open
        title();
        auto logo = images(69);
        ASSERT_EQ(logo.size(), 1u);
        EXPECT_EQ(logo[0][0], sc.w / 2);
        EXPECT_EQ(logo[0][1], sc.logo_y);
        int triangles = 0;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            int command = static_cast<int>(record(k, kRecordCommand));
            int slot = static_cast<int>(record(k, kRecordSlot));
            if (command == kCmdImage && slot == 69) {
                EXPECT_EQ(record(k, kStyleScaleX), sc.logo_scale);
            }
            if (command == kCmdImage && slot == 90) {
                EXPECT_EQ(record(k, 11), sc.w - 64);  // the studio logo in the top right corner
                EXPECT_EQ(record(k, 12), 48);
                EXPECT_EQ(record(k, kStyleScaleX), 1);
            }
            if (command != kCmdTriangle) continue;
            // Yellow from the left, orange from the right, parted by 2 x 100.
            const float colours[2][3] = {{100, 100, 0}, {100, 50, 0}};
            for (int c = 0; c < 3; ++c) EXPECT_EQ(record(k, kStyleRed + c), colours[triangles][c]);
            EXPECT_EQ(record(k, kStyleAlpha), 0.75f);
            EXPECT_EQ(record(k, kStyleRotation), 45);
            EXPECT_EQ(record(k, 11), triangles == 0 ? -200 - 124 : -128 + 200);
            ++triangles;
        }
        EXPECT_EQ(triangles, 2);
        EXPECT_EQ(bb_tova_TOVA_DrawStyle[kStyleBgTarget], 80);
        EXPECT_EQ(bb_tova_TOVA_DrawStyle[kStyleBgTarget + 1], 140);
        EXPECT_EQ(bb_tova_TOVA_DrawStyle[kStyleBgTarget + 2], 80);
    }
}

TEST_F(MenuTest, TextButtonsAnswerPressesWithinTheirRowsOnly) {
    // Page with name entry: rows 40 apart from 400, each answering 16 above and below its line;
    // difficulty page: rows 48 apart ending at 552, answering 20 above and below.
    const struct {
        int page;
        float y;
        int cursor;  // where a press there puts the cursor from 1
    } presses[] = {{1, 400 - 16, 0}, {1, 400 - 17, 1}, {1, 440 + 16, 1}, {2, 552 - 20, 2},
                   {2, 552 + 21, 1}, {2, 504 + 20, 1}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.page * 1000 + p.y);
        menu(0) = p.page;
        menu(1) = menu(2) = 1;
        release();
        title();
        touch(210, p.y);
        title();
        EXPECT_EQ(menu(p.page == 1 ? 1 : 2), p.cursor);
    }
}

TEST_F(MenuTest, TitleArtDropsInComesInFromTheLeftAndRises) {
    menu(10) = 100;  // the slide counter before this update
    bb_tova_TOVA_ImgD[68] = 4;
    title();
    auto art = images(68);
    ASSERT_EQ(art.size(), 3u);
    EXPECT_EQ(art[0], (std::array<float, 3>{400, 300 - 8 * 40, 0}));
    EXPECT_EQ(art[1], (std::array<float, 3>{400 - 8 * 20, 300, 2}));
    EXPECT_EQ(art[2], (std::array<float, 3>{400, 300, 1}));
    EXPECT_EQ(record(0, kStyleScaleX), 0.85f);
}
