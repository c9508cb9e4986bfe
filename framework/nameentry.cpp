// The name-entry page: thirteen character boxes stepped through a fixed character order with key
// repeat, a cursor moved by keys or by touching a box, delete and advance, and a finish control
// that saves the state and asks the game to send the scores.
#include <algorithm>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"
#include "host/keys.h"

int bb_tova_TOVA_ForceSend;

namespace {

constexpr int kLastBox = kNameShownChars - 1;  // one box per shown character

// Stored characters are the code minus 32: 0 a space, 30 '>', 32 '@', 33 'A', 94 '~'.
constexpr int kSpace = 0, kGreater = 30, kAtSign = 32, kLetterA = 33, kTilde = 94, kExclamation = 1,
              kNine = 25;

bool held(int control) { return bb_tova_PlayKey(control, -2) != 0.0f; }

int step_up(int v) {
    if (v == kSpace || v == kTilde) return kLetterA;
    if (v == kGreater) return kSpace;
    return WrappingAdd(v, 1);
}

int step_down(int v) {
    if (v == kSpace) return kNine;
    if (v == kExclamation) return kTilde;
    if (v == kAtSign) return kSpace;
    return WrappingAdd(v, -1);
}

struct Presses {
    bool up = false, down = false;
};

// Draws the boxes; a touch on a box moves the cursor there, a touch on an arrow presses it.
Presses draw_boxes(int w, int h) {
    Presses presses;
    int& cursor = bb_tova_TOVA_MenuPos[kMenuNameCursor];
    for (int i = 0; i < kNameShownChars; ++i) {
        float bx = static_cast<float>(w - 192 + 32 * i);
        float by = static_cast<float>(h);
        if (i == cursor) {
            bb_tova_SetCol(100, 200, 100, 0.75f);
            by -= 8;
        } else {
            bb_tova_SetCol(180, 100, 0, 0.5f);
        }
        bb_tova_SetSize(1);
        bb_tova_Rect(bx - 16, by - 16, 30, 30, 0, 0);
        bb_tova_SetCol(255, 255, 255, 1);
        if (bb_tova_MouseIn(bx - 16, by - 16, 30, 30) && bb_tova_mdAll > 0) cursor = i;

        int frame = tova_NameFrame(bb_tova_TOVA_Username[i]);
        if (bb_tova_TOVA_Font >= 1 && bb_tova_TOVA_Font <= 99)
            bb_tova_DrawImg(bb_tova_TOVA_Font, bx + 8, by - 8, frame);

        if (i != cursor) continue;
        bb_tova_SetRot(90);
        bb_tova_Text(bx, by - 60, String(u">"), 1, 1);
        bb_tova_Text(bx, by + 60, String(u"<"), 1, 1);
        bool armed = bb_tova_mdAll > 0 && bb_tova_kdis[kLatchMenu] == 0;
        if (armed && bb_tova_MouseIn_Centered(bx - 8, by - 60, 64, 40)) presses.up = true;
        if (armed && bb_tova_MouseIn_Centered(bx - 8, by + 60, 64, 40)) presses.down = true;
        bb_tova_SetRot(0);
    }
    return presses;
}

// Up and down step the character under the cursor: at once, after 30, after 15, then every 2.
void step_character(const Presses& presses) {
    Array<int>& k = bb_tova_kdis;
    k[kNameRepeatTimer] = std::max(k[kNameRepeatTimer] - 1, 0);
    bool down = held(kCtlDown) || presses.down;
    bool up = held(kCtlUp) || presses.up;
    if (!up && !down) {
        k[kNameRepeatTimer] = 0;
        k[kNameRepeatDelay] = 30;
    }
    int cursor = bb_tova_TOVA_MenuPos[kMenuNameCursor];
    auto step = [&](int (*next)(int)) {
        k[kNameRepeatTimer] = k[kNameRepeatDelay];
        k[kNameRepeatDelay] = std::max(k[kNameRepeatDelay] - 15, 2);
        bb_tova_PlaySFX(kSfxMove);
        if (cursor >= 0 && cursor <= kLastBox)
            bb_tova_TOVA_Username[cursor] = next(bb_tova_TOVA_Username[cursor]);
    };
    if (down && k[kNameRepeatTimer] == 0) step(step_down);
    if (up && k[kNameRepeatTimer] == 0) step(step_up);
}

// Left, right, delete and advance, each once per press.
void edit_keys() {
    int& latch = bb_tova_kdis[kLatchMenu];
    int& cursor = bb_tova_TOVA_MenuPos[kMenuNameCursor];
    auto act = [&](int to) {
        cursor = to;
        bb_tova_PlaySFX(kSfxMove);
        latch = 1;
    };
    if (held(kCtlLeft) && latch == 0) act(cursor - 1);
    if (held(kCtlRight) && latch == 0) act(cursor + 1);
    if (held(kCtlButton2) && latch == 0) {
        if (cursor >= 0 && cursor <= kLastBox) bb_tova_TOVA_Username[cursor] = kSpace;
        act(std::max(cursor - 1, 0));
    }
    if (held(kCtlButton1) && !tova_host->KeyDown(kKeyEnter) && latch == 0) {
        int from = cursor;
        act(std::min(cursor + 1, kLastBox));
        // Advancing onto an empty box copies the character left behind, to step on from.
        if (cursor >= 0 && from >= 0 && from <= kLastBox &&
            bb_tova_TOVA_Username[cursor] == kSpace) {
            bb_tova_TOVA_Username[cursor] = bb_tova_TOVA_Username[from];
        }
    }
    if (cursor < 0) cursor = kLastBox;
    if (cursor > kLastBox) cursor = 0;
}

void finish() {
    bb_tova_TOVA_ForceSend = 1;
    bb_tova_TOVA_OptCred = 0;
    bb_tova_PlaySFX(kSfxChoose);
    bb_tova_LockKeys();
    bb_tova_Save();
}

}  // namespace

int bb_tova_EnterName(int background) {
    int w = bb_tova_jscrw / 2, h = bb_tova_jscrh / 2;
    tova_PageBackground(background);

    bool any = false;
    for (int c : {kCtlButton1, kCtlButton2, kCtlButton3, kCtlButton4, kCtlBack, kCtlUp, kCtlLeft,
                  kCtlRight, kCtlDown}) {
        any = any || held(c);
    }
    if (!any) bb_tova_kdis[kLatchMenu] = 0;

    bb_tova_SetSize(1.25f);
    bb_tova_Text(static_cast<float>(w), h - 128.0f, String(u"Enter Your Name"), 1, 1);
    Presses presses = draw_boxes(w, h);
    step_character(presses);
    edit_keys();

    bb_tova_SetSize(0.75f);
    bool finish_pressed = bb_tova_Button(kImgIcons, 48, 38, 11) != 0 && bb_tova_mdAll > 0;
    bb_tova_KeyPadMouse = tova_rem(tova_host->Millisecs(), 2000) <= 999 ? 1 : 0;
    bb_tova_SetSize(0.5f);
    bb_tova_Text(48, 84, String(u"Finish"), 1, 1);
    bb_tova_Text(48, 66, String(u"\u00ACI"), 1, 1);

    bool finishing = held(kCtlButton4) || held(kCtlBack) ||
                     tova_host->KeyDown(kKeyEnter) || finish_pressed;
    if (bb_tova_kdis[kLatchMenu] == 0 && finishing) finish();
    return 0;
}
