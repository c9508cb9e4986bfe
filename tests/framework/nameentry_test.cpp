#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

class NameEntryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bb_tova_TOVA_OptCred = 3;
        bb_tova_kdis[2] = 30;  // as after an update with nothing held
    }
    void page() { update([] { bb_tova_EnterName(0); }); }
    static int& cursor() { return bb_tova_TOVA_MenuPos[tova_menu_name_cursor]; }
    static int& box(int i) { return bb_tova_TOVA_Username[i]; }
    static int code(char c) { return c - 32; }
};

}  // namespace

TEST_F(NameEntryTest, HoldingAStepKeyRepeatsAfter30Then15ThenEvery2Updates) {
    hold({down});
    std::vector<int> changes;
    int before = box(0);
    for (int u = 1; u <= 52; ++u) {
        page();
        if (box(0) != before) changes.push_back(u);
        before = box(0);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 31, 46, 48, 50, 52}));
    EXPECT_EQ(box(0), code('4'));
}

TEST_F(NameEntryTest, StepsFollowTheCharacterRing) {
    const struct {
        char from;
        int key;
        int to;
    } cases[] = {
        {'~', up, code('A')}, {'A', down, code('@')}, {'@', down, 0}, {'>', up, 0},
        {' ', up, code('A')}, {' ', down, code('9')}, {'!', down, code('~')}, {'b', up, code('c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        box(0) = code(c.from);
        hold({});
        page();
        hold({c.key});
        page();
        EXPECT_EQ(box(0), c.to);
    }
}

TEST_F(NameEntryTest, CursorWrapsOnLeftAndRightButNotOnDeleteAndAdvance) {
    const struct {
        int from, key, to;
    } cases[] = {
        {0, left, 12}, {12, right, 0}, {0, button2, 0}, {12, button1, 12}, {5, button2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 1000 + c.key);
        cursor() = c.from;
        box(c.from) = code('Q');
        hold({});
        page();
        hold({c.key});
        page();
        EXPECT_EQ(cursor(), c.to);
        if (c.key == button2) {
            EXPECT_EQ(box(c.from), 0);
        }
    }
}

TEST_F(NameEntryTest, AdvancingOntoAnEmptyBoxCopiesTheCharacter) {
    cursor() = 3;
    box(3) = code('B');
    hold({button1});
    page();
    EXPECT_EQ(cursor(), 4);
    EXPECT_EQ(box(4), code('B'));
    cursor() = 3;
    box(4) = code('x');
    hold({});
    page();
    hold({button1});
    page();
    EXPECT_EQ(box(4), code('x'));
}

TEST_F(NameEntryTest, EnterDoesNotAdvanceButFinishes) {
    cursor() = 2;
    hold({enter});  // Enter is also button 1
    page();
    EXPECT_EQ(cursor(), 2);
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    EXPECT_EQ(bb_tova_TOVA_ForceSend, 1);
    EXPECT_FALSE(rec.saved.empty());
    EXPECT_EQ(sounds(), std::vector<int>{99});
}

TEST_F(NameEntryTest, FinishWaitsForTheOpenersLatchToBeReleased) {
    bb_tova_LockKeys();
    hold({button4});
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 3);
    hold({});
    page();
    hold({button4});
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
}

TEST_F(NameEntryTest, TouchingABoxMovesTheCursorSilentlyAndTheArrowSteps) {
    press_pointer(368, 300);  // box 5: (352, 284) to (382, 314)
    page();
    EXPECT_EQ(cursor(), 5);
    EXPECT_TRUE(sounds().empty());
    release_pointer();
    page();
    press_pointer(360, 300 - 8 - 60);  // the upper arrow of the raised cursor box
    page();
    EXPECT_EQ(box(5), code('A'));
    EXPECT_EQ(sounds(), std::vector<int>{98});
}

TEST_F(NameEntryTest, StoredValuesOutsideTheFontShowAsSpaces) {
    box(0) = 500;
    box(1) = code('Z');
    page();
    std::vector<Image> glyphs = images(font);
    bool z = false;
    for (const Image& g : glyphs) {
        EXPECT_GE(g.frame, 0);
        z = z || (g.x == 208 + 32 + 8 && g.frame == code('Z'));
    }
    EXPECT_TRUE(z);
    hold({up});
    page();
    EXPECT_EQ(box(0), 501);  // stepped from its own value
}
