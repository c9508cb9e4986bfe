/*
 * Tests the name-entry page driven by bb_tova_EnterName through the ScreenTest harness. Each test
 * sets the name boxes in TOVA_Username, the cursor in TOVA_MenuPos and held keys or pointer
 * presses, then runs updates through page() and checks the boxes, cursor, sounds, save record and
 * draw records. A key held across updates only repeats on the page's timing, so most cases run one
 * update with nothing held before the press they test. Finishing shows as TOVA_OptCred dropping
 * from 3 to 0 with TOVA_ForceSend set and a save recorded.
 */
#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

// SetUp gives TOVA_OptCred the value 3 that the finish tests expect to see dropped to 0; cursor()
// and box() return references so a test can both set and read the page's state.
class NameEntryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bb_tova_TOVA_OptCred = 3;
        bb_tova_kdis[2] = 30;  // as after an update with nothing held
    }
    // One update with the name page as its body; every step that should register input goes
    // through it.
    void page() { update([] { bb_tova_EnterName(0); }); }
    static int& cursor() { return bb_tova_TOVA_MenuPos[kMenuNameCursor]; }
    static int& box(int i) { return bb_tova_TOVA_Username[i]; }
    // Stored form of a printable character, its code minus 32: code(' ') is 0 and code('A') is 33.
    static int code(char c) { return c - 32; }
};

}  // namespace

// Records the updates on which box 0 changes while Down stays held: the first step is immediate,
// the next comes 30 updates later, then 15 later, then every 2.
TEST_F(NameEntryTest, HoldingAStepKeyRepeatsAfter30Then15ThenEvery2Updates) {
    hold({kDown});
    std::vector<int> changes;
    int before = box(0);
    for (int u = 1; u <= 52; ++u) {
        page();
        if (box(0) != before) changes.push_back(u);
        before = box(0);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 31, 46, 48, 50, 52}));
    // Six steps ending on '4' fit the ring, where Down from the space gives '9' and then descends
    // through the digits.
    EXPECT_EQ(box(0), code('4'));
    // Let go and hold again: the same slow start.
    hold({});
    // A single update with nothing held resets the repeat timing, so the new hold steps only at 1
    // and 31 within 31 updates.
    page();
    hold({kDown});
    changes.clear();
    for (int u = 1; u <= 31; ++u) {
        page();
        if (box(0) != before) changes.push_back(u);
        before = box(0);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 31}));
}

TEST_F(NameEntryTest, StepsFollowTheCharacterRing) {
    const struct {
        char from;
        int key;
        int to;
    } cases[] = {
        {'~', kUp, code('A')},   {'A', kDown, code('@')}, {'@', kDown, 0},
        {'>', kUp, 0},           {' ', kUp, code('A')},   {' ', kDown, code('9')},
        {'!', kDown, code('~')}, {'b', kUp, code('c')},
    };
    // Each case releases everything for an update so the key counts as a fresh press, then steps
    // once; Up goes from '~' or the space to 'A', Down from 'A' to '@' and on to the space.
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
        {0, kLeft, 12}, {12, kRight, 0}, {0, kButton2, 0}, {12, kButton1, 12}, {5, kButton2, 4}};
    // Left and Right wrap across boxes 0 to 12; button 1 advances but stops at 12; button 2 clears
    // the box under the cursor, then moves back one and stops at 0.
    for (const auto& c : cases) {
        // Folds start box and key into one number so a failing case can be told apart.
        SCOPED_TRACE(c.from * 1000 + c.key);
        cursor() = c.from;
        box(c.from) = code('Q');
        hold({});
        page();
        hold({c.key});
        page();
        EXPECT_EQ(cursor(), c.to);
        if (c.key == kButton2) {
            EXPECT_EQ(box(c.from), 0);
        }
    }
}

TEST_F(NameEntryTest, AdvancingOntoAnEmptyBoxCopiesTheCharacter) {
    cursor() = 3;
    box(3) = code('B');
    hold({kButton1});
    page();
    EXPECT_EQ(cursor(), 4);
    EXPECT_EQ(box(4), code('B'));
    // Box 4 now holds 'x', so the advance must leave it; the release update first lets button 1
    // count again.
    cursor() = 3;
    box(4) = code('x');
    hold({});
    page();
    hold({kButton1});
    page();
    EXPECT_EQ(box(4), code('x'));
}

TEST_F(NameEntryTest, EnterDoesNotAdvanceButFinishes) {
    cursor() = 2;
    // Enter finishes with only the confirm sound 99 and leaves the cursor where it was.
    hold({kEnter});  // Enter is also button 1
    page();
    EXPECT_EQ(cursor(), 2);
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    EXPECT_EQ(bb_tova_TOVA_ForceSend, 1);
    EXPECT_FALSE(rec.saved.empty());
    EXPECT_EQ(sounds(), std::vector<int>{99});
}

TEST_F(NameEntryTest, FinishWaitsForTheOpenersLatchToBeReleased) {
    // Back held from before the page opened does nothing, and a switch straight to button 4 still
    // counts as held; only after an update with nothing held does button 4 finish.
    bb_tova_LockKeys();
    hold({kBack});  // held since before the page opened
    page();
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 3);
    hold({kButton4});
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 3);
    hold({});
    page();
    hold({kButton4});
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
}

TEST_F(NameEntryTest, TouchingABoxMovesTheCursorSilentlyAndTheArrowSteps) {
    // A touch on a box moves the cursor without sound; the release lets the next touch count as a
    // new press.
    press_pointer(368, 300);  // box 5: (352, 284) to (382, 314)
    page();
    EXPECT_EQ(cursor(), 5);
    EXPECT_TRUE(sounds().empty());
    release_pointer();
    page();
    // The cursor's box is raised 8 and its upper arrow sits 60 above, at y 232; one step up from
    // the space gives 'A' with the move sound 98.
    press_pointer(360, 300 - 8 - 60);  // the upper arrow of the raised cursor box
    page();
    EXPECT_EQ(box(5), code('A'));
    EXPECT_EQ(sounds(), std::vector<int>{98});
}

TEST_F(NameEntryTest, StoredValuesOutsideTheFontShowAsSpacesAndStepFromThemselves) {
    // With the cursor on 12, boxes 0 to 5 are not raised, so their glyphs all sit on y 292.
    cursor() = 12;  // boxes 0..5 stand level, their glyphs at (216 + 32 i, 292)
    const int stored[] = {-1, 500, 129, code('Z'), 0, 100};
    const int shown[] = {0, 0, 0, code('Z'), 0, 100};  // 0 draws nothing: a space
    for (int i = 0; i < 6; ++i) box(i) = stored[i];
    page();
    // -7 matches no frame, so a box whose glyph is missing fails rather than passing as 0.
    int frames[6] = {-7, -7, -7, -7, -7, -7};
    for (const Image& g : images(kFont)) {
        for (int i = 0; i < 6; ++i) {
            if (g.x == 216 + 32 * i && g.y == 292) frames[i] = g.frame;
        }
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frames[i], shown[i]) << i;

    // Down from -1 gives -2 and Up from 500 gives 501: a step starts from the stored value, not
    // from the space shown.
    for (int i : {0, 1}) {
        cursor() = i;
        hold({});
        page();
        hold({i == 0 ? kDown : kUp});
        page();
    }
    EXPECT_EQ(box(0), -2);
    EXPECT_EQ(box(1), 501);
}

TEST_F(NameEntryTest, BoxesLettersArrowsAndTheFinishControlStandInPlace) {
    for (int i = 0; i < 13; ++i) box(i) = code('A') + i;
    cursor() = 4;
    page();
    // Thirteen 30-pixel boxes from x 192, 32 apart; the cursor's box raised 8 and green.
    int boxes = 0;
    for (int k = 0; k < bb_tova_Sprtup; ++k) {
        // Box rectangles are picked out by width 30 in field 13; fields 11 to 14 are read as x, y,
        // width and height.
        if (record(k, kRecordCommand) != kCmdRect || record(k, 13) != 30) continue;
        int i = boxes++;
        SCOPED_TRACE(i);
        bool raised = i == 4;
        EXPECT_EQ(record(k, 11), 192 + 32 * i);
        EXPECT_EQ(record(k, 12), raised ? 276 : 284);
        EXPECT_EQ(record(k, 14), 30);
        // The raised box is green (100, 200, 100) at alpha 0.75, the others (180, 100, 0) at 0.5.
        const float colour[3] = {raised ? 100.0f : 180.0f, raised ? 200.0f : 100.0f, raised ? 100.0f : 0.0f};
        for (int c = 0; c < 3; ++c) EXPECT_EQ(record(k, kStyleRed + c), colour[c]);
        EXPECT_EQ(record(k, kStyleAlpha), raised ? 0.75f : 0.5f);
    }
    EXPECT_EQ(boxes, 13);
    // The level letter row has every letter but 'E', which sits 8 higher in the raised box.
    EXPECT_EQ(text_in(0, 291, 800, 293), "ABCDFGHIJKLM");
    EXPECT_EQ(text_in(0, 283, 800, 285), "E");  // the raised box's letter
    EXPECT_EQ(text_in(0, 170, 800, 174), "EnterYourName");
    EXPECT_EQ(drawn("Enter Your Name").scale, 1.25f);
    // The arrows above and below the cursor's box, turned a quarter.
    EXPECT_EQ(text_in(300, 220, 400, 236), ">");
    EXPECT_EQ(text_in(300, 340, 400, 356), "<");
    // Every glyph between y 200 and 240 belongs to the upper arrow, so each must carry rotation
    // 90.
    for (const Image& g : images(kFont)) {
        if (g.y < 240 && g.y > 200) {
            EXPECT_EQ(record(g.k, kStyleRotation), 90);
        }
    }
    // The finish control in the top left corner with its label and button picture.
    std::vector<Image> finish = images(90);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].x, 48);
    EXPECT_EQ(finish[0].y, 38);
    EXPECT_EQ(finish[0].frame, 11);
    EXPECT_EQ(text_in(0, 83, 100, 85), "Finish");
}

TEST_F(NameEntryTest, ButtonPicturesAlternateEachSecondBetweenPadAndKeyboard) {
    // TOVA_KeyPadMouse is 1 for the first 1000 ms of each 2000 and 0 for the second: 999 gives 1,
    // 1000 gives 0, 2000 gives 1 again.
    for (int ms : {0, 999, 1000, 1999, 2000}) {
        rec.millis = ms;
        page();
        EXPECT_EQ(bb_tova_KeyPadMouse, ms % 2000 <= 999 ? 1 : 0) << ms;
    }
}

TEST_F(NameEntryTest, APressOnTheFinishControlFinishes) {
    hold({});
    press_pointer(48 + 47, 38 + 47);  // inside its 96 x 96 area
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    EXPECT_EQ(bb_tova_TOVA_ForceSend, 1);
}

TEST_F(NameEntryTest, TheArrowsAnswerPressesAcrossTheirWholeWidth) {
    // Box 5 (x 368) raised to 292: the arrows' 64 x 40 areas centre on (360, 232) and (360, 352).
    cursor() = 5;
    box(5) = code('M');
    const struct {
        float x, y;
        int to;
    } presses[] = {{360 + 31, 232 + 19, code('N')}, {360 - 31, 352 - 19, code('M')},
                   {360 + 33, 232, code('M')},      {360, 232 - 21, code('M')}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        release_pointer();
        page();
        press_pointer(p.x, p.y);
        page();
        EXPECT_EQ(box(5), p.to);
    }
}
