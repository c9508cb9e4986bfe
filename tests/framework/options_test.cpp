/*
 * Tests the options page driven by bb_tova_Options: a scrolling list of rows whose value panels
 * are set by keys, taps and drags. The selected row, the scroll target, the scroll position and
 * the fling velocity live in TOVA_MenuPos, and the settings in TOVA_Set. bb_tova_kdis[47] marks a
 * fling, during which the selected row is not pulled back into view. Each update moves the
 * position an eighth of the way to the target and draws the rows; closing clears TOVA_OptCred,
 * saves and sets the key latches.
 */
#include <climits>

#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

// Last row index without the console target; with it the list is one row longer and the frame-rate
// row becomes kLastRow + 1.
constexpr int kLastRow = 7;

class OptionsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bb_tova_TOVA_OptCred = 1;
        bb_tova_jscrh = 1200;  // every row on screen, none near an edge
        // Target and position both at 128, the resting place the row_y formula assumes.
        menu(kMenuOptionsTarget) = menu(kMenuOptionsPosition) = 128;
    }
    void page() { update([] { bb_tova_Options(0); }); }
    static int& menu(int e) { return bb_tova_TOVA_MenuPos[e]; }
    static int& row() { return menu(kMenuOptionsRow); }
    // Row centre with the list at 128: row 0 at 128, row 4 at 592, row 7 at 940.
    static float row_y(int r) { return 128.0f + 116 * r; }
};

}  // namespace

TEST_F(OptionsTest, APressOnTheSelectedBackRowClosesAndSaves) {
    press_pointer(300, row_y(0));
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    EXPECT_FALSE(rec.saved.empty());
    // The latches keep the press that closed the page from acting on the next screen.
    EXPECT_EQ(bb_tova_kdis[0], 1);  // all latches set for the next screen
}

TEST_F(OptionsTest, APressOnAnotherRowOnlySelectsIt) {
    row() = 3;
    press_pointer(300, row_y(0));
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 1);
    EXPECT_EQ(row(), 0);
    // 98 is the move sound; selecting another row neither closes nor saves.
    EXPECT_EQ(sounds(), std::vector<int>{98});
    EXPECT_TRUE(rec.saved.empty());
}

// The first press on row 4 only selects it; holding does not flip; only a press after a release
// flips the value to 1, and the next update draws "Inverted".
TEST_F(OptionsTest, AToggleFlipsOnlyOnASecondPressAfterRelease) {
    float y = row_y(4);  // "Invert Y - Left Stick", value area centred on (472, y)
    press_pointer(472, y);
    page();
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetInvertStick0], 0);
    page();  // still held
    EXPECT_EQ(bb_tova_TOVA_Set[kSetInvertStick0], 0);
    release_pointer();
    page();
    press_pointer(472, y);
    page();
    EXPECT_EQ(bb_tova_TOVA_Set[kSetInvertStick0], 1);
    page();
    EXPECT_NE(all_text().find("Inverted"), std::string::npos);
}

TEST_F(OptionsTest, AToggleFlipsAnyValueTheSavedStateGaveItThenClampsIt) {
    const struct {
        int loaded, after;
    } cases[] = {{INT_MIN, 0}, {INT_MAX, 0}, {-1, 1}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        bb_tova_TOVA_Set[kSetInvertStick0] = c.loaded;
        // Running the update first lets the page clamp the selected value; it is then stored again
        // so the press sees the loaded value: INT_MIN and INT_MAX give 0, -1 gives 1, 7 gives 0.
        row() = 4;  // selected by keys: the first press on the value flips it
        release_pointer();
        page();
        bb_tova_TOVA_Set[kSetInvertStick0] = c.loaded;
        press_pointer(472, row_y(4));
        page();
        EXPECT_EQ(bb_tova_TOVA_Set[kSetInvertStick0], c.after);
    }
}

TEST_F(OptionsTest, SlidingAlongALevelsMarksSetsItContinuously) {
    row() = 2;  // "SFX"
    float y = row_y(2);
    // x 372 falls on mark 3; sliding 88 pixels, four marks of 22, sets 7 while still held, without
    // a release.
    press_pointer(400 - 88 + 22 * 3 - 6, y);
    page();
    EXPECT_EQ(bb_tova_TOVA_Set[kSetEffects], 3);
    rec.touchX[0] += 22 * 4;
    page();
    EXPECT_EQ(bb_tova_TOVA_Set[kSetEffects], 7);
    EXPECT_EQ(bb_tova_kdis[34], -2);
}

TEST_F(OptionsTest, KeysChangeTheSelectedRowWithinItsLimits) {
    const struct {
        int row, slot, start;
        std::vector<int> keys;
        int expected;
    } cases[] = {
        {3, kSetMusic, 0, {kLeft}, 0},
        {4, kSetInvertStick0, 1, {kRight}, 1},
        {3, kSetMusic, 5, {kLeft, kRight}, 4},
        {2, kSetEffects, 7, {kButton1}, 0},
        {2, kSetEffects, 0, {kButton2}, 10},
        {7, kSetDebug, 0, {kButton1}, 1},
        {4, kSetInvertStick0, 7, {}, 1},  // out of range: clamped once selected
    };
    // Cases: Left stops at 0, Right at 1 on a toggle, Left and Right together from 5 give 4,
    // button 1 from 7 on the effects level gives 0, button 2 from 0 gives 10, and an out-of-range
    // 7 is clamped to 1 with no key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row * 100 + c.start);
        // Clears every latch so the previous case's keys do not block this one.
        for (int i = 0; i < 50; ++i) bb_tova_kdis[i] = 0;
        row() = c.row;
        bb_tova_TOVA_Set[c.slot] = c.start;
        hold(c.keys);
        page();
        EXPECT_EQ(bb_tova_TOVA_Set[c.slot], c.expected);
        hold({});
    }
    // Confirming the frame-rate row also sets TOVA_DebugMode.
    EXPECT_EQ(bb_tova_TOVA_DebugMode, 1);
}

TEST_F(OptionsTest, ConfirmOnFullscreenSwitchesTheWindowAndLeavesTheSpareSlot) {
    row() = 1;
    hold({kButton1});
    page();
    // Slot 99 stays 0 and the page stays open.
    EXPECT_EQ(bb_tova_TOVA_Fullscreen, 1);
    EXPECT_EQ(bb_tova_TOVA_Set[99], 0);
    EXPECT_EQ(bb_tova_TOVA_OptCred, 1);
}

TEST_F(OptionsTest, CursorStopsAtTheEndsAndUpWinsOverDown) {
    const struct {
        int from;
        std::vector<int> keys;
        int to;
    } cases[] = {
        {0, {kUp}, 0}, {kLastRow, {kDown}, kLastRow}, {3, {kUp, kDown}, 2}, {0, {kUp, kDown}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        row() = c.from;
        hold({});
        page();
        hold(c.keys);
        // The second held update is within the repeat delay, so each case moves at most one row;
        // at row 0, where Up cannot move, Up and Down together move down to 1.
        page();
        page();
        EXPECT_EQ(row(), c.to);
    }
}

TEST_F(OptionsTest, Button3OrBackClosesAndSavesKeepingTheRow) {
    for (int key : {kButton3, kBack}) {
        bb_tova_TOVA_OptCred = 1;
        // Cleared so the check sees this key's save, not the previous one's.
        rec.saved.clear();
        row() = 5;
        hold({});
        page();
        hold({key});
        page();
        EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
        EXPECT_FALSE(rec.saved.empty());
        EXPECT_EQ(row(), 5);
    }
}

TEST_F(OptionsTest, ScrollingCapsTheTargetAndBringsAListThatRanOffBack) {
    menu(kMenuOptionsTarget) = 500;
    page();
    // The target is capped at 128 and the position moves an eighth of the gap: 128 + 372 / 8 =
    // 174.
    EXPECT_EQ(menu(kMenuOptionsTarget), 128);
    EXPECT_EQ(menu(kMenuOptionsPosition), 128 + (500 - 128) / 8);

    // Scrolled so far up that the row after the last lies above mid-screen: drifts down by 8.
    bb_tova_kdis[47] = 1;  // flung: the selected row is not pulled back into view
    // The row after the last stands at -1000 + 928 = -72, above mid-screen at 600, so the target
    // rises by 8.
    menu(kMenuOptionsTarget) = menu(kMenuOptionsPosition) = -1000;
    page();
    EXPECT_EQ(menu(kMenuOptionsTarget), -992);
}

TEST_F(OptionsTest, AFlingMovesTheTargetWithADecayingVelocity) {
    // "Back" lies above the screen, so until a drag flings the list it is pulled back down.
    menu(kMenuOptionsTarget) = menu(kMenuOptionsPosition) = -200;
    page();
    press_pointer(20, 500);  // outside every panel: a drag of the list
    page();
    rec.touchY[0] = 510;
    page();
    // A 10-pixel drag gives velocity 20, twice the move, and marks the fling.
    EXPECT_EQ(menu(kMenuOptionsVelocity), 20);
    EXPECT_EQ(bb_tova_kdis[47], 1);
    release_pointer();
    std::vector<int> steps;
    for (int i = 0; i < 9; ++i) {
        int before = menu(kMenuOptionsTarget);
        page();
        steps.push_back(menu(kMenuOptionsTarget) - before);
    }
    // After release the target moves 20, then by steps falling 7, 6, 5 and so on down to 0.
    EXPECT_EQ(steps, (std::vector<int>{20, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(OptionsTest, OnlyADragFasterThanThreePixelsAnUpdateFlingsTheList) {
    const struct {
        int move;
        int fling;
    } cases[] = {{1, 0}, {-1, 0}, {2, 1}, {-2, 1}};
    // Velocity is twice the move: 2 does not fling, 4 does, in either direction.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        bb_tova_kdis[47] = 0;
        menu(kMenuOptionsVelocity) = 0;
        release_pointer();
        page();
        press_pointer(20, 500);
        page();
        rec.touchY[0] += c.move;
        page();
        EXPECT_EQ(menu(kMenuOptionsVelocity), 2 * c.move);
        EXPECT_EQ(bb_tova_kdis[47], c.fling);
    }
}

// After a 30-pixel flick settles, a still tap must not move the target or the position.
TEST_F(OptionsTest, AStillTapAfterADragLeavesTheListWhereItIs) {
    press_pointer(20, 500);
    page();
    rec.touchY[0] = 470;  // a 30-pixel flick up
    page();
    release_pointer();
    for (int i = 0; i < 40; ++i) page();  // the list settles
    int target = menu(kMenuOptionsTarget);
    int position = menu(kMenuOptionsPosition);
    ASSERT_EQ(position, target);
    press_pointer(20, 300);  // a tap that does not move
    page();
    page();
    release_pointer();
    for (int i = 0; i < 10; ++i) page();
    EXPECT_EQ(menu(kMenuOptionsTarget), target);
    EXPECT_EQ(menu(kMenuOptionsPosition), position);
}

// Rows with an empty text, like invert value 2, draw nothing in the value area.
TEST_F(OptionsTest, ToggleRowsShowTheirValueTexts) {
    // The value texts are padded so that the words sit left or right of the value area's centre:
    // the first letter's glyph x tells them apart.
    const struct {
        int row, slot, value;
        const char* text;
        float first_x;
    } cases[] = {
        {6, kSetScreenshot, 0, "Off", 427},       {6, kSetScreenshot, 1, "On", 521},
        {4, kSetInvertStick0, 0, "Standard", 443}, {4, kSetInvertStick0, 1, "Inverted", 372},
        {5, kSetInvertStick1, 2, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bb_tova_TOVA_Set[c.slot] = c.value;
        page();
        float y = row_y(c.row) - 8;
        EXPECT_EQ(text_in(300, y - 1, 700, y + 1), c.text);
        for (const Image& g : images(kFont)) {
            if (g.y == y) {
                EXPECT_EQ(g.x, c.first_x);
                break;
            }
        }
    }
}

// Eight marks of 64 by 24 or 24 by 64 draw the overscan corners on row 1 of the console target.
TEST_F(OptionsTest, OnTheConsoleTargetAnOverscanRowMarksTheCorners) {
    bb_tova_isOuya = 1;
    row() = 1;
    page();
    int marks = 0;
    for (int k = 0; k < bb_tova_Sprtup; ++k) {
        bool rect = record(k, kRecordCommand) == kCmdRect;
        float w = record(k, 13), h = record(k, 14);
        if (rect && ((w == 64 && h == 24) || (w == 24 && h == 64))) ++marks;
    }
    EXPECT_EQ(marks, 8);
    EXPECT_NE(all_text().find("Overscan"), std::string::npos);
    row() = kLastRow + 1;
    hold({kDown});
    page();
    EXPECT_EQ(row(), kLastRow + 1);  // the list is one row longer
    hold({});
    page();
    hold({kButton1});
    page();
    EXPECT_EQ(bb_tova_TOVA_DebugMode, 1);  // the last row is still the frame-rate row
}

TEST_F(OptionsTest, RowsShowTheirPanelIconLabelAndLevelMarks) {
    // 6400 / 64 = 100, mod 64 = 36: the backdrop shifts 36 pixels, so the first of the 16 by 15 =
    // 240 tiles is at x -28, y -36.
    rec.millis = 6400;
    row() = 2;
    bb_tova_TOVA_Set[kSetEffects] = 4;
    bb_tova_TOVA_Set[kSetMusic] = 9;
    // Reads the colour Ink sets, then resets the style so the page draws from a clean state.
    auto ink = [](int n, float brightness) {
        bb_tova_Ink(n, brightness);
        std::vector<float> c(&bb_tova_TOVA_DrawStyle[kStyleRed],
                             &bb_tova_TOVA_DrawStyle[kStyleRed] + 3);
        bb_tova_ResetDraw();
        return c;
    };
    const std::vector<float> sfx_colour = ink(3, 1.25f), music_colour = ink(4, 0.6f);
    page();
    // The drifting backdrop: 16 x 15 faint tiles, offset by (ms / 64) mod 64.
    std::vector<Image> tiles;
    for (const Image& i : images(81))
        if (i.frame == 48) tiles.push_back(i);
    ASSERT_EQ(tiles.size(), 240u);
    EXPECT_EQ(tiles[0].x, -64 + 36);
    EXPECT_EQ(tiles[0].y, -36);
    EXPECT_FLOAT_EQ(record(tiles[0].k, kStyleAlpha), 0.2f);

    const struct {
        int row, icon, value;
        const char* label;
        std::vector<float> colour;
        float alpha;
    } rows[] = {{2, 1, 4, "SFX", sfx_colour, 0.75f}, {3, 2, 9, "Music", music_colour, 0.5f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        float y = row_y(r.row);
        int panel = -1, shade = -1;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            if (record(k, kRecordCommand) != kCmdRect) continue;
            if (record(k, 11) == 190 && record(k, 12) == y - 34 && record(k, 13) == 420) panel = k;
            if (record(k, 11) == 191 && record(k, 12) == y - 33 && record(k, 13) == 66) shade = k;
        }
        ASSERT_GE(panel, 0);
        EXPECT_EQ(record(panel, 14), 68);
        EXPECT_EQ(std::vector<float>(&bb_tova_TOVA_Draw[panel * kRecordFloats + 1],
                                     &bb_tova_TOVA_Draw[panel * kRecordFloats + 4]),
                  r.colour);
        EXPECT_EQ(record(panel, kStyleAlpha), r.alpha);
        ASSERT_GE(shade, 0);
        EXPECT_EQ(record(shade, kStyleRed), 0);
        EXPECT_EQ(record(shade, kStyleAlpha), 0.5f);
        bool icon = false;
        for (const Image& i : images(81)) icon = icon || (i.frame == r.icon && i.x == 223 && i.y == y);
        EXPECT_TRUE(icon);
        // The label above the panel's left end, at half size.
        Drawn label = drawn(r.label);
        ASSERT_GE(label.first, 0);
        EXPECT_EQ(label.x0, 194 + 12);
        EXPECT_EQ(label.y, y - 44);
        EXPECT_EQ(label.scale, 0.5f);
        // Eleven marks 22 apart from 312: "#" on the value, the dots climbing 2 a step.
        std::string marks(11, '.');
        marks[r.value] = '#';
        EXPECT_EQ(text_in(312 - 20, y - 30, 532 + 20, y + 10), marks);
        for (const Image& g : images(kFont)) {
            if (g.x < 312 || g.x > 552 || g.y < y - 30 || g.y > y + 10) continue;
            // Mark index from a glyph's x: a glyph at 390 gives (390 - 12 - 312) / 22 = 3.
            int mark = static_cast<int>((g.x - 12 - 312) / 22);
            EXPECT_EQ(g.x, 312 + 22 * mark + 12);
            // '#' sits at y + 2; the dots climb, each 2 higher than the one before.
            EXPECT_EQ(g.y, g.frame == '#' - 32 ? y + 2 : y + 2 - 2 * mark);
            EXPECT_EQ(g.frame == '#' - 32, mark == r.value);
        }
    }
}

TEST_F(OptionsTest, TheSelectedRowIsPulledBackOnceWithin63OfAnEdge) {
    // Screen height 600: row 0 at 63 is within 63 of the top and moves 16 down; row 7 at -275 +
    // 812 = 537 is 63 from the bottom and moves 16 up; one pixel further, nothing moves.
    bb_tova_jscrh = 600;
    // Position (= target) -> change of the target in one update.
    const struct {
        int row, position, change;
    } cases[] = {{0, 63, 16}, {0, 64, 0}, {7, -275, -16}, {7, -276, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row * 1000 + c.position);
        row() = c.row;
        menu(kMenuOptionsTarget) = menu(kMenuOptionsPosition) = c.position;
        page();
        EXPECT_EQ(menu(kMenuOptionsTarget), c.position + c.change);
    }
}

TEST_F(OptionsTest, RowsMoreThan96OffTheScreenAreNotDrawn) {
    bb_tova_kdis[47] = 1;  // nothing pulls the list
    const struct {
        int position, panels;
    } cases[] = {{-96, 8}, {-97, 7}, {484, 8}, {485, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        menu(kMenuOptionsTarget) = menu(kMenuOptionsPosition) = c.position;
        page();
        int panels = 0;
        for (int k = 0; k < bb_tova_Sprtup; ++k)
            panels += record(k, kRecordCommand) == kCmdRect && record(k, 13) == 420;
        EXPECT_EQ(panels, c.panels);
    }
}

TEST_F(OptionsTest, AListScrolledPastItsEndDriftsBackFromMidScreen) {
    bb_tova_jscrh = 600;
    bb_tova_kdis[47] = 1;
    // The row after the last ("Framerate [F1]", row 7) stands at position + 928.
    for (int position : {-629, -628}) {
        SCOPED_TRACE(position);
        menu(kMenuOptionsTarget) = menu(kMenuOptionsPosition) = position;
        page();
        EXPECT_EQ(menu(kMenuOptionsTarget), position + (position + 928 < 300 ? 8 : 0));
    }
}

TEST_F(OptionsTest, PointerAreasOfThePanelsTogglesAndLevels) {
    // A press on a panel stops a fling.
    row() = 3;
    // A press on a panel clears the fling mark.
    bb_tova_kdis[47] = 1;
    press_pointer(300, row_y(3));
    page();
    EXPECT_EQ(bb_tova_kdis[47], 0);

    // A press beside "Back"'s panel, on its row, closes only when "Back" is selected.
    bb_tova_TOVA_OptCred = 1;
    row() = 3;
    release_pointer();
    page();
    press_pointer(100, row_y(0));
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 1);

    // The toggle's value area is 220 x 62 around (472, y); a level's mark 22 x 46.
    const struct {
        int row, slot;
        float x, y;
        int value;
    } presses[] = {
        {4, kSetInvertStick0, 472 + 110, row_y(4) + 31, 1},
        {4, kSetInvertStick0, 472 + 111, row_y(4), 0},
        {2, kSetEffects, 312 + 22 * 5 - 6 + 10, row_y(2) - 23, 5},
        {2, kSetEffects, 312 + 22 * 5 - 6, row_y(2) + 24, 0},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.x * 10000 + p.y);
        row() = p.row;
        bb_tova_TOVA_Set[p.slot] = 0;
        release_pointer();
        page();
        press_pointer(p.x, p.y);
        page();
        EXPECT_EQ(bb_tova_TOVA_Set[p.slot], p.value);
    }
}

TEST_F(OptionsTest, ConfirmSoundsTheConfirmAndMovesSoundTheMove) {
    row() = 2;
    sounds();
    // Button 1 on the effects row gives the confirm sound 99; Down and then Right each give the
    // move sound 98, a new key counting even without a release between.
    hold({kButton1});
    page();
    hold({});
    page();
    hold({kDown});
    page();
    hold({kRight});
    page();
    EXPECT_EQ(sounds(), (std::vector<int>{99, 98, 98}));
}

TEST_F(OptionsTest, ACursorKeyStopsAFling) {
    // A step by key also clears the fling mark.
    row() = 3;
    bb_tova_kdis[47] = 1;
    hold({kDown});
    page();
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(bb_tova_kdis[47], 0);
}
