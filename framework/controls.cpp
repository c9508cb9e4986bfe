// The five control blocks (keyboard and four pads) rebuilt from the input state once per update,
// block 0 mixed into block 1, and the readers that menus and play use.
#include <cmath>
#include <initializer_list>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"
#include "host/keys.h"

namespace {

// One code list per logical control, and a control is on when any code in its list is down.
// Keyboard entries are key codes themselves; pad entries are offsets added to the pad's first
// button code.
struct Bindings {
    std::initializer_list<int> up, down, left, right, buttons[kCtlButtons], back;
};

const Bindings kKeyboardBindings = {
    {kKeyArrowUp, 'W', kKeyPad0 + 8},
    {kKeyArrowDown, 'S', kKeyPad0 + 2, kKeyPad0 + 5},
    {kKeyArrowLeft, 'A', kKeyPad0 + 4},
    {kKeyArrowRight, 'D', kKeyPad0 + 6},
    {{'Z', 'J', kKeySpace, kKeyEnter},
     {'X', 'K', kKeyControl},
     {'C', 'L', kKeyShift},
     {'V', 'I'},
     {'B', 'U'},
     {'N', 'O'}},
    {kKeyEscape, kKeyGrave, kKeyDelete, kKeyBackspace},
};

// Logical pad buttons, read as the key codes of their pad's buttons.
const Bindings kPadBindings = {
    {9}, {11}, {8}, {10}, {{0}, {1}, {2}, {3}, {4}, {5}}, {6, 7, 14},
};

bool any_down(std::initializer_list<int> keys, int base) {
    for (int key : keys) {
        if (tova_host->KeyDown(base + key)) return true;
    }
    return false;
}

// Moves v toward 0 by step without crossing it: toward_zero(0.6, 0.25) gives 0.35,
// toward_zero(0.2, 0.25) gives 0, and negatives mirror this.
float toward_zero(float v, float step) {
    if (v > 0.0f) return v > step ? v - step : 0.0f;
    if (v < 0.0f) return v < -step ? v + step : 0.0f;
    return v;
}

float flag(bool on) { return on ? 1.0f : 0.0f; }

// Builds block b: the keyboard (b = 0) or pad b - 1.
void build_block(int b) {
    float* e = &bb_tova_TOVA_Control[b * kBlockSize];
    // Flags, buttons and stick 1 are cleared every update, but stick 0 is not: its value carries
    // over so the keys can ease it in and out below.
    for (int i : {kCtlUp, kCtlLeft, kCtlRight, kCtlDown, kCtlBack,
                  kCtlStick1X, kCtlStick1Y}) {
        e[i] = 0.0f;
    }
    for (int i = 0; i < kCtlButtons; ++i) e[kCtlButton1 + i] = 0.0f;

    const Bindings& keys = b == 0 ? kKeyboardBindings : kPadBindings;
    int p = b - 1;
    // Pad codes are KeyJoy(p, 0) plus a binding, which is why kPadBindings holds small offsets.
    int base = b == 0 ? 0 : KeyJoy(p, 0);
    bool up = any_down(keys.up, base);
    bool down = any_down(keys.down, base);
    bool left = any_down(keys.left, base);
    bool right = any_down(keys.right, base);
    for (int i = 0; i < kCtlButtons; ++i)
        e[kCtlButton1 + i] = flag(any_down(keys.buttons[i], base));
    e[kCtlBack] = flag(any_down(keys.back, base));

    float x0 = 0.0f, y0 = 0.0f;
    if (b > 0) {
        float x1 = tova_host->JoyX(1, p);
        float y1 = tova_host->JoyY(1, p);
        if (bb_tova_TOVA_Set[kSetInvertStick1] == 1) y1 = -y1;
        // Stick 1 is copied only when either axis passes 0.3; otherwise it keeps the 0 set above.
        if (std::fabs(x1) > 0.3f || std::fabs(y1) > 0.3f) {
            e[kCtlStick1X] = x1;
            e[kCtlStick1Y] = y1;
        }
        x0 = tova_host->JoyX(0, p);
        y0 = tova_host->JoyY(0, p);
        if (bb_tova_TOVA_Set[kSetInvertStick0] == 1) y0 = -y0;
        // Under 0.3 on both axes the left stick counts as centred, which leaves the keys free to
        // drive stick 0.
        if (std::fabs(x0) < 0.3f && std::fabs(y0) < 0.3f) x0 = y0 = 0.0f;
    }

    float& sx = e[kCtlStick0X];
    float& sy = e[kCtlStick0Y];
    // Keys give stick 0 momentum: a held direction adds 0.4 per update, and with neither key nor
    // stick on that axis it falls back by 0.25. Holding right gives 0.4, 0.8, then 1.0 (1.2
    // clamped); releasing gives 0.75, 0.5, 0.25, 0. A stick past the dead zone then replaces this
    // outright.
    if (!left && !right && x0 == 0.0f) sx = toward_zero(sx, 0.25f);
    if (!up && !down && y0 == 0.0f) sy = toward_zero(sy, 0.25f);
    if (left) sx -= 0.4f;
    if (right) sx += 0.4f;
    if (up) sy -= 0.4f;
    if (down) sy += 0.4f;
    sx = tova_clamp(sx, -1.0f, 1.0f);
    sy = tova_clamp(sy, -1.0f, 1.0f);
    if (std::fabs(x0) >= 0.3f || std::fabs(y0) >= 0.3f) {
        sx = x0;
        sy = y0;
    }

    // A left stick leaning past 0.3 also turns on the flag for that direction.
    e[kCtlUp] = flag(up || y0 < -0.3f);
    e[kCtlLeft] = flag(left || x0 < -0.3f);
    e[kCtlRight] = flag(right || x0 > 0.3f);
    e[kCtlDown] = flag(down || y0 > 0.3f);

    // A pad marked 1 in bb_tova_Joy_Disable has elements 0 through kCtlStick1Y zeroed after they
    // were built.
    if (b > 0 && bb_tova_Joy_Disable[p] == 1) {
        for (int i = 0; i <= kCtlStick1Y; ++i) e[i] = 0.0f;
    }
}

// Needs every block built first, as bb_tova_DoControls orders it. Flags and buttons of block 1
// become 1 when the keyboard or the pad has them; from kCtlStick0X on, a non-zero keyboard value
// replaces the pad's.
void mix_keyboard_into_block1() {
    const float* k = &bb_tova_TOVA_Control[0];
    float* m = &bb_tova_TOVA_Control[kBlockSize];
    for (int i = 0; i <= kCtlBack; ++i) m[i] = flag(k[i] + m[i] != 0.0f);
    for (int i = kCtlStick0X; i < kBlockSize; ++i) {
        if (k[i] != 0.0f) m[i] = k[i];
    }
}

// Element `element` of block `block`, or 0 outside the table.
float element_of(int block, long long element) {
    if (block < 0 || block >= kBlocks || element < 0 || element >= kBlockSize) return 0.0f;
    return bb_tova_TOVA_Control[block * kBlockSize + static_cast<int>(element)];
}

// A stick element of the player's block (block 1 for player -1 while mixing).
float stick(int player, long long element) {
    if (player < -1 || player > 3) return 0.0f;
    // Player -1 reads block 1 while mixing and block 0 otherwise; players 0 to 3 read blocks 1 to
    // 4.
    int block = player == -1 && bb_tova_TOVA_MixControls == 1 ? 1 : player + 1;
    return element_of(block, element);
}

}  // namespace

int bb_tova_DoControls() {
    for (int b = 0; b < kBlocks; ++b) build_block(b);
    if (bb_tova_TOVA_MixControls == 1) mix_keyboard_into_block1();
    return 0;
}

float bb_tova_PlayKey(int element, int player) {
    if (element == kCtlBackAlias) element = kCtlBack;
    switch (player) {
        case -3:
            return element_of(0, element);
        // Sums every block, so the result can exceed 1: with mixing on, one keyboard press counts
        // in blocks 0 and 1 and gives 2.
        case -2: {
            float sum = 0.0f;
            for (int b = 0; b < kBlocks; ++b) sum += element_of(b, element);
            return sum;
        }
        case -1:
            return element_of(bb_tova_TOVA_MixControls == 1 ? 1 : 0, element);
        case 0:
        case 1:
        case 2:
        case 3:
            return element_of(player + 1, element);
        default:
            return 0.0f;
    }
}

float bb_tova_ControlX(int player, int stick_index) {
    // While bb_tova_mdAll is at least 1, players -1 and 0 get bb_tova_mPadx instead of a stick;
    // each stick index otherwise steps 10 elements from kCtlStick0X.
    if (bb_tova_mdAll >= 1 && (player == -1 || player == 0)) return bb_tova_mPadx;
    return stick(player, kCtlStick0X + 10LL * stick_index);
}

float bb_tova_ControlY(int player, int stick_index) {
    if (bb_tova_mdAll >= 1 && (player == -1 || player == 0)) return bb_tova_mPady;
    return stick(player, kCtlStick0Y + 10LL * stick_index);
}

// Reads block 0 directly: 0 when any of buttons 1 to 4 is on there, else 1, and 2 whenever
// bb_tova_mdAll is positive, overriding both.
int bb_tova_GuessControlMethod() {
    bb_tova_KeyPadMouse = 1;
    for (int i = kCtlButton1; i <= kCtlButton4; ++i) {
        if (bb_tova_TOVA_Control[i] != 0.0f) bb_tova_KeyPadMouse = 0;
    }
    if (bb_tova_mdAll > 0) bb_tova_KeyPadMouse = 2;
    return 0;
}

// Sets every latch to 1; a reader clears its latch once the input is released, as close_on_press
// does, so one press acts once.
int bb_tova_LockKeys() {
    for (int i = 0; i < bb_tova_kdis.Length(); ++i) bb_tova_kdis[i] = 1;
    for (int i = 0; i < bb_tova_mdis.Length(); ++i) bb_tova_mdis[i] = 1;
    return 0;
}

int bb_tova_AllowMouseAnalogue(int on) {
    bb_tova_TOVA_AllowMouseControl = on;
    return 0;
}

int bb_tova_MixControls(int on) {
    bb_tova_TOVA_MixControls = on;
    return 0;
}
