// The options page: a scrolling list of setting rows worked with keys, pads or the pointer, saved
// when the page is left. Also the drifting backdrop that all overlay pages share.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// The current press (kLatchGesture): 0 none, 1 it selected a row, -1 it drags the list, -2 it
// slides a level.
constexpr int kGestureSelected = 1, kGestureDrag = -1, kGestureLevel = -2;
// Rows are placed this far apart, starting from the list position.
constexpr int kRowHeight = 116;
constexpr int kSpareSlot = 99;  // the value of the action rows; stays 0

bool held(int control) { return bb_tova_PlayKey(control, -2) != 0.0f; }

int& latch(int e) { return bb_tova_kdis[e]; }
int& menu(int e) { return bb_tova_TOVA_MenuPos[e]; }

// Style 2 reads Standard/Inverted, any other style Off/On. The padding pushes the word to one side
// of the centred text. Values other than 0 and 1 show nothing.
String toggle_text(int value, int style) {
    if (value == 0) return style == 2 ? String(u"   Standard") : String(u"Off   ");
    if (value == 1) return style == 2 ? String(u"Inverted   ") : String(u"    On");
    return String();
}

// The position eases an eighth of the way to the target and snaps once within 1. For example, from
// 0 toward 128 it goes 16, then 30. The target is capped at 128 before this update's velocity is
// added. The velocity is then clamped to ±8 and decays by 1 toward 0.
void scroll() {
    int y0 = menu(kMenuOptionsPosition);
    int& target = menu(kMenuOptionsTarget);
    int& velocity = menu(kMenuOptionsVelocity);
    int y = TruncToInt(y0 - (static_cast<double>(y0) - target) * 0.125);
    if (std::fabs(static_cast<double>(y) - target) < 1) y = target;
    menu(kMenuOptionsPosition) = y;
    target = WrappingAdd(std::min(target, 128), velocity);
    velocity = tova_clamp(velocity, -8, 8);
    if (velocity > 0) velocity -= 1;
    else if (velocity < 0) velocity += 1;
}

// White marks at the corners of the virtual screen, for setting the overscan.
void overscan_marks() {
    // Each corner gets a 64×24 and a 24×64 rectangle, forming an L.
    float w = static_cast<float>(bb_tova_jscrw), h = static_cast<float>(bb_tova_jscrh);
    bb_tova_SetCol(255, 255, 255, 1);
    for (float x : {0.0f, w - 64}) {
        for (float y : {0.0f, h - 24}) bb_tova_Rect(x, y, 64, 24, 0, 0);
    }
    for (float x : {0.0f, w - 24}) {
        for (float y : {0.0f, h - 64}) bb_tova_Rect(x, y, 24, 64, 0, 0);
    }
}

// Setting OptCred to 0 leaves the page. LockKeys keeps the closing press from acting on the next
// page.
void close_page() {
    bb_tova_LockKeys();
    bb_tova_TOVA_OptCred = 0;
    bb_tova_PlaySFX(kSfxChoose);
}

// Claims the press as a drag only if the gesture is free or already a drag. Twice the pointer's
// vertical speed feeds the velocity. Above 3 it counts as a fling, which stops Option from pulling
// the selected row back into view.
void drag() {
    int& gesture = latch(kLatchGesture);
    if (bb_tova_mdAll <= 0 || (gesture != 0 && gesture != kGestureDrag)) return;
    gesture = kGestureDrag;
    int& velocity = menu(kMenuOptionsVelocity);
    velocity = WrappingAdd(velocity, 2 * bb_tova_msy);
    if (std::abs(static_cast<double>(velocity)) > 3) latch(kLatchFling) = 1;
}

// Each latch is freed only when every control it covers is released. The gesture and toggle
// latches are freed when no pointer is down.
void release_latches() {
    if (!held(kCtlButton1) && !held(kCtlButton2)) latch(kLatchConfirm) = 0;
    if (!held(kCtlLeft) && !held(kCtlRight)) latch(kLatchSideways) = 0;
    if (!held(kCtlUp) && !held(kCtlDown)) latch(kLatchCursor) = 0;
    if (bb_tova_mdAll <= 0) latch(kLatchGesture) = latch(kLatchToggle) = 0;
}

// Keeps the row within 0 to last. Clearing the fling lets the newly chosen row scroll into view.
void move_cursor(int last) {
    int& row = menu(kMenuOptionsRow);
    auto move = [&](int step) {
        row += step;
        latch(kLatchCursor) = 1;
        bb_tova_PlaySFX(kSfxMove);
        latch(kLatchFling) = 0;
    };
    if (held(kCtlUp) && latch(kLatchCursor) == 0 && row > 0) move(-1);
    if (held(kCtlDown) && latch(kLatchCursor) == 0 && row < last) move(1);
}

// Back or button 3 closes the page, clears the fling and saves the settings.
void close_keys() {
    bool close = held(kCtlButton3) || held(kCtlBack);
    if (!close) {
        latch(kLatchClose) = 0;
    } else if (latch(kLatchClose) == 0) {
        close_page();
        latch(kLatchFling) = 0;
        bb_tova_Save();
    }
}

}  // namespace

// Backgrounds 0 and 1 add a rotated layer with their own settings; other values skip it. The tiles
// shift one unit per 64 ms and wrap every 64. The extra column at j = -1 fills the left edge as o
// grows.
void tova_PageBackground(int background) {
    int ms = tova_host->Millisecs();
    if (background == 0) bb_tova_BGRot(static_cast<float>(ms / 64), 1.0f, 0.4f);
    if (background == 1) bb_tova_BGRot(static_cast<float>(ms / 64), 0.3f, 1.5f);
    float o = std::fmod(static_cast<float>(ms / 64), 64.0f);
    // Keeps o in [0, 64) even if the clock reads negative.
    if (o < 0) o += 64;
    bb_tova_SetCol(255, 255, 255, 0.2f);
    for (int j = -1; j <= 14; ++j) {
        for (int i = 0; i <= 14; ++i) bb_tova_DrawImg(kImgOptions, 64.0f * j + o, 64.0f * i - o, 48);
    }
    bb_tova_ResetDraw();
}

// The list then eases from its current position until the first row sits at 128.
void tova_OpenOptions() {
    bb_tova_TOVA_OptCred = 1;
    menu(kMenuOptionsTarget) = 128;
    latch(kLatchFling) = 0;
}

// Rows are Back, then Overscan only when bb_tova_isOuya is 1, then Fullscreen and the six
// settings. So last is 7, or 8 with Overscan.
int bb_tova_Options(int background) {
    tova_PageBackground(background);
    // Rows are laid out from the position read before this update's scroll step.
    int y0 = menu(kMenuOptionsPosition);
    scroll();

    int row = 0;
    auto y = [&]() { return y0 + kRowHeight * row; };
    // Back resets the selection to row 0, so the page reopens at the top.
    if (bb_tova_Option(y(), kSpareSlot, row, 0, String(u"Back"), 0, 0, 0) == 1) {
        close_page();
        menu(kMenuOptionsRow) = 0;
        bb_tova_Save();
    }
    if (bb_tova_isOuya == 1) {
        ++row;
        bb_tova_Option(y(), kSetOverscan, row, 3, String(u"Overscan"), 0, 10, 0);
        if (menu(kMenuOptionsRow) == row) overscan_marks();
    }
    ++row;
    if (bb_tova_Option(y(), kSpareSlot, row, 3, String(u"Fullscreen [F11]"), 0, 0, 0) == 1)
        bb_tova_FullscreenFlip();
    const struct {
        int slot, icon;
        const char16_t* label;
        int max, style;
    } settings[] = {
        {kSetEffects, 1, u"SFX", 10, 0},
        {kSetMusic, 2, u"Music", 10, 0},
        {kSetInvertStick0, 4, u"Invert Y - Left Stick", 1, 2},
        {kSetInvertStick1, 5, u"Invert Y - Right Stick", 1, 2},
        {kSetScreenshot, 3, u"Screenshot Mode [F2]", 1, 0},
        {kSetDebug, 47, u"Framerate [F1]", 1, 0},
    };
    for (const auto& s : settings) {
        ++row;
        bb_tova_Option(y(), s.slot, row, s.icon, String::FromZeroTerminated(s.label), 0, s.max,
                       s.style);
        // Screenshot and debug modes follow their settings on every update the page is shown.
        if (s.slot == kSetScreenshot)
            bb_tova_TOVA_ScreenshotMode = bb_tova_TOVA_Set[kSetScreenshot];
    }
    bb_tova_TOVA_DebugMode = bb_tova_TOVA_Set[kSetDebug];
    int last = row;

    // Once the list's bottom edge rises above mid-screen, the target moves down 8 per update. With
    // last = 7 and a screen 720 high, this starts when y0 is below -568.
    if (y0 + kRowHeight * (last + 1) < bb_tova_jscrh / 2) {
        menu(kMenuOptionsTarget) = WrappingAdd(menu(kMenuOptionsTarget), 8);
    }
    // Rows have already handled this update's press before the latches are checked, so a press
    // they claimed stays claimed until the pointer lifts.
    drag();
    release_latches();
    move_cursor(last);
    close_keys();
    return 0;
}

// Returns 1 only on a key confirm of the selected row, or a tap on row 0 while it is already
// selected. A slot outside the table edits a local copy, so those changes are lost.
int bb_tova_Option(int y, int slot, int row, int icon, String label, int min, int max, int style) {
    int& selected_row = menu(kMenuOptionsRow);
    int outside = 0;  // stands in for a slot outside the settings table
    int& value = slot >= 0 && slot < bb_tova_TOVA_Set.Length() ? bb_tova_TOVA_Set[slot] : outside;
    float cx = static_cast<float>(bb_tova_jscrw / 2 - 210);
    float mid = static_cast<float>(bb_tova_jscrw / 2);
    float fy = static_cast<float>(y);

    // Keep the selected row in view unless the list was flung.
    if (selected_row == row && latch(kLatchFling) == 0) {
        int& target = menu(kMenuOptionsTarget);
        // The target moves 16 per update while the row lies within 63 of either screen edge.
        if (y <= 63) target = WrappingAdd(target, 16);
        if (y >= bb_tova_jscrh - 63) target = WrappingAdd(target, -16);
    }
    // Rows more than 96 off screen skip drawing and input, but still get the scroll nudge above.
    if (y < -96 || y > bb_tova_jscrh + 96) return 0;

    bool selected = selected_row == row;
    bb_tova_Ink(row % 9 + 1, selected ? 1.25f : 0.6f);
    bb_tova_Alpha(selected ? 0.75f : 0.5f);
    bb_tova_Rect(cx, fy - 34, 420, 68, 0, 0);
    // A touch that selects a row also claims the gesture and the toggle latch. A second press is
    // needed to flip the row's toggle.
    if (bb_tova_MouseIn(cx, fy - 34, 420, 68) && latch(kLatchGesture) == 0) {
        latch(kLatchFling) = 0;
        if (!selected) {
            selected_row = row;
            latch(kLatchGesture) = kGestureSelected;
            latch(kLatchToggle) = 1;
            bb_tova_PlaySFX(kSfxMove);
        }
    }
    selected = selected_row == row;

    bb_tova_SetCol(0, 0, 0, 0.5f);
    bb_tova_Rect(cx + 1, fy - 33, 66, 66, 0, 0);
    bb_tova_SetCol(255, 255, 255, 1);
    bb_tova_DrawImg(kImgOptions, cx + 33, fy, icon);
    bb_tova_SetSize(0.5f);
    bb_tova_Text(cx + 4, fy - 44, label, 0, 1);
    bb_tova_SetSize(1);

    // Only ranges 0 to 1 and 0 to 10 get a control. Rows such as Back, with both bounds 0, show
    // just the label.
    if (min == 0 && max == 1) {
        bb_tova_Text(mid + 72, fy - 8, toggle_text(value, style), 1, 1);
        bool free = latch(kLatchGesture) == 0 || latch(kLatchGesture) == kGestureLevel;
        if (selected && bb_tova_MouseIn_Centered(mid + 72, fy, 220, 62) &&
            latch(kLatchToggle) == 0 && free) {
            latch(kLatchGesture) = latch(kLatchToggle) = 1;
            value = WrappingSub(1, value);  // the value may come from the saved state
            bb_tova_PlaySFX(kSfxMove);
        }
    } else if (min == 0 && max == 10) {
        for (int i = 0; i <= 10; ++i) {
            // Eleven marks 22 apart from mid - 88. The current one shows "#", the others rise by 2
            // per step.
            float x = mid - 88 + 22 * i;
            if (value == i) bb_tova_Text(x, fy + 2, String(u"#"), 1, 1);
            else bb_tova_Text(x, fy + 2 - 2 * i, String(u"."), 1, 1);
            // Sliding across the marks sets the value under the pointer. The level gesture keeps a
            // drag from claiming the press.
            if (selected && bb_tova_MouseIn_Centered(x - 6, fy, 22, 46)) {
                latch(kLatchGesture) = kGestureLevel;
                if (value != i) {
                    value = i;
                    bb_tova_PlaySFX(kSfxMove);
                }
            }
        }
    }

    if (selected) {
        if (latch(kLatchSideways) == 0) {
            int step = held(kCtlLeft) ? -1 : (held(kCtlRight) ? 1 : 0);
            if (step != 0) {
                latch(kLatchSideways) = 1;
                value = WrappingAdd(value, step);
                bb_tova_PlaySFX(kSfxMove);
            }
        }
        // The clamp also pulls a saved value that is out of range back into range once its row is
        // selected.
        value = tova_clamp(value, min, max);
        bool confirm = held(kCtlButton1) || held(kCtlButton2);
        if (latch(kLatchConfirm) == 0 && confirm) {
            // Confirm jumps to the opposite extreme. A level of 3 goes to 0, and 0 goes to 10.
            // Back (0 to 0) stays 0 and still returns 1.
            value = value == min ? max : min;
            bb_tova_PlaySFX(kSfxChoose);
            bb_tova_LockKeys();
            return 1;
        }
    }
    // A tap in the row's wide band with no gesture held returns 1 only for row 0 when it is
    // already selected, so the first tap on Back merely selects it.
    if (bb_tova_MouseIn(64, fy - 34, bb_tova_jscrw - 128.0f, 68) && latch(kLatchGesture) == 0) {
        return row == 0 && selected ? 1 : 0;
    }
    return 0;
}
