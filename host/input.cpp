// c_JoyState, c_InputDevice and the bb_input_* module.
#include "host/input.h"

#include "host/app_state.h"
#include "host/keys.h"

// Null until bb_input_SetInputDevice runs. While it is null, every bb_input_* query returns false
// or 0.
c_InputDevice* bb_input_device = nullptr;

namespace {

// Hits beyond this many in one update are dropped by p_PutKeyHit, so KeyHit can undercount in a
// burst of input.
constexpr int kHitQueueLength = 33;
constexpr int kCharQueueLength = 32;
// Touch positions are kept for fingers 0 to 31, and SetTouch ignores any other finger.
constexpr int kFingers = 32;

// Code 0 is no key and is never stored.
bool is_code(int code) { return code > 0 && code < kKeyCodes; }
bool is_finger(int finger) { return finger >= 0 && finger < kFingers; }

// The left mouse button and finger 0 are one input.
int mirror_of(int code) {
    // Pressing or releasing one of these two codes applies the same change to the other.
    if (code == kKeyMouseLeft) return kKeyTouch0;
    if (code == kKeyTouch0) return kKeyMouseLeft;
    return 0;
}

}  // namespace

// Each stick array has two entries, one per side, which p_JoyX and p_JoyY index with 0 or 1.
c_JoyState* c_JoyState::m_new() {
    gc_assign(m_joyx, Array<float>(2));
    gc_assign(m_joyy, Array<float>(2));
    gc_assign(m_joyz, Array<float>(2));
    gc_assign(m_buttons, Array<bool>(kPadButtons));
    return this;
}

void c_JoyState::mark() {
    gc_mark_q(m_joyx);
    gc_mark_q(m_joyy);
    gc_mark_q(m_joyz);
    gc_mark_q(m_buttons);
}

c_InputDevice* c_InputDevice::m_new() {
    gc_assign(m_joyStates, Array<c_JoyState*>(kPads));
    // Each pad gets its own state object, which p_BeginUpdate hands to PollJoystick to fill in
    // place.
    for (int i = 0; i < kPads; ++i) m_joyStates.Set(i, (new c_JoyState())->m_new());
    gc_assign(m_keyDown, Array<bool>(kKeyCodes));
    gc_assign(m_keyHitQueue, Array<int>(kHitQueueLength));
    gc_assign(m_keyHit, Array<int>(kKeyCodes));
    gc_assign(m_charQueue, Array<int>(kCharQueueLength));
    gc_assign(m_touchX, Array<float>(kFingers));
    gc_assign(m_touchY, Array<float>(kFingers));
    gc_assign(m_keyUpLater, Array<bool>(kKeyCodes));
    gc_assign(m_keyFresh, Array<bool>(kKeyCodes));
    // m_pressed can hold every code because m_keyFresh lets each code in only once per update, so
    // m_pressedPut never passes kKeyCodes.
    gc_assign(m_pressed, Array<int>(kKeyCodes));
    return this;
}

void c_InputDevice::mark() {
    gc_mark_q(m_joyStates);
    gc_mark_q(m_keyDown);
    gc_mark_q(m_keyHitQueue);
    gc_mark_q(m_keyHit);
    gc_mark_q(m_charQueue);
    gc_mark_q(m_touchX);
    gc_mark_q(m_touchY);
    gc_mark_q(m_keyUpLater);
    gc_mark_q(m_keyFresh);
    gc_mark_q(m_pressed);
}

void c_InputDevice::p_PutKeyHit(int code) {
    // A full queue or a bad code leaves both m_keyHit and the queue unchanged. This keeps every
    // nonzero count listed in the queue, so p_EndUpdate can zero exactly those entries.
    if (m_keyHitPut >= m_keyHitQueue.Length() || !is_code(code)) return;
    m_keyHit[code] += 1;
    m_keyHitQueue[m_keyHitPut] = code;
    m_keyHitPut += 1;
}

// A code is held while it reads as down and its release is not waiting.
bool c_InputDevice::Held(int code) { return m_keyDown[code] && !m_keyUpLater[code]; }

void c_InputDevice::Press(int code) {
    m_keyDown[code] = true;
    m_keyUpLater[code] = false;
    // The first press since the last p_EndUpdate lists the code. Later presses in the same update
    // only count hits.
    if (!m_keyFresh[code]) {
        m_keyFresh[code] = true;
        m_pressed[m_pressedPut++] = code;
    }
    p_PutKeyHit(code);
}

// A code pressed since the last update has not been seen down yet: it goes up after the next.
void c_InputDevice::Release(int code) {
    // Trace: a press then a release before the update leaves m_keyDown true with m_keyUpLater set.
    // KeyDown reads true for that update, and p_EndUpdate then clears it.
    if (m_keyFresh[code]) {
        m_keyUpLater[code] = true;
    } else {
        m_keyDown[code] = false;
    }
}

// A repeated press neither counts a hit nor touches the mirror.
void c_InputDevice::PressKey(int code) {
    // Because Held is false while a release is waiting, a press, release and press within one
    // update counts two hits and cancels the waiting release.
    if (!is_code(code) || Held(code)) return;
    Press(code);
    if (int partner = mirror_of(code)) Press(partner);
}

void c_InputDevice::ReleaseKey(int code) {
    // Releasing a code that is not held does nothing, so a second release, or the release of a
    // code whose release is already waiting, changes nothing.
    if (!is_code(code) || !Held(code)) return;
    Release(code);
    if (int partner = mirror_of(code)) Release(partner);
}

void c_InputDevice::SetTouch(int finger, float x, float y) {
    if (!is_finger(finger)) return;
    m_touchX[finger] = x;
    m_touchY[finger] = y;
    // Finger 0 is the pointer, so its position is also the mouse position.
    if (finger == 0) {
        m_mouseX = x;
        m_mouseY = y;
    }
}

void c_InputDevice::p_KeyEvent(int kind, int data) {
    switch (kind) {
        case kKeyDown:
            PressKey(data);
            break;
        case kKeyUp:
            ReleaseKey(data);
            break;
        case kKeyChar:
            // Characters past 32 in one update are dropped until p_EndUpdate empties the queue.
            if (m_charPut < m_charQueue.Length()) m_charQueue[m_charPut++] = data;
            break;
        default:
            break;
    }
}

void c_InputDevice::p_MouseEvent(int kind, int data, float x, float y) {
    switch (kind) {
        case kMouseDown:
            // Button n becomes code n + 1. The position is recorded on press and move but not on
            // release.
            PressKey(data + 1);
            SetTouch(0, x, y);
            break;
        case kMouseUp:
            ReleaseKey(data + 1);
            break;
        case kMouseMove:
            SetTouch(0, x, y);
            break;
        default:
            break;
    }
}

void c_InputDevice::p_TouchEvent(int kind, int data, float x, float y) {
    switch (kind) {
        case kTouchDown:
            // Finger n becomes code kKeyTouch0 + n. PressKey checks only that the code is in
            // range, and SetTouch separately ignores fingers outside 0 to 31.
            PressKey(kKeyTouch0 + data);
            SetTouch(data, x, y);
            break;
        case kTouchUp:
            ReleaseKey(kKeyTouch0 + data);
            break;
        case kTouchMove:
            SetTouch(data, x, y);
            break;
        default:
            break;
    }
}

void c_InputDevice::p_MotionEvent(int kind, int, float x, float y, float z) {
    // Only acceleration is kept. Other motion kinds are ignored.
    if (kind != kAcceleration) return;
    m_accelX = x;
    m_accelY = y;
    m_accelZ = z;
}

// A pad whose poll fails ends the polling for this update; pads after it keep their state.
void c_InputDevice::p_BeginUpdate() {
    // Pad buttons bypass PressKey, so they get no deferred release. A down state and one hit are
    // recorded only on the transition from up to down, and a tap shorter than the gap between
    // polls is never seen.
    for (int pad = 0; pad < kPads; ++pad) {
        c_JoyState* state = m_joyStates[pad];
        // With no game, or when a pad's poll fails, polling stops. That pad and every pad after it
        // keep their previous arrays and key states.
        if (!bb_app__game || !bb_app__game->PollJoystick(pad, state->m_joyx, state->m_joyy, state->m_joyz, state->m_buttons)) {
            return;
        }
        for (int b = 0; b < kPadButtons; ++b) {
            int code = KeyJoy(pad, b);
            if (!state->m_buttons[b]) {
                // A released button goes up at once, unlike a keyboard release, which can wait.
                m_keyDown[code] = false;
            } else if (!m_keyDown[code]) {
                m_keyDown[code] = true;
                p_PutKeyHit(code);
            }
        }
    }
}

void c_InputDevice::p_EndUpdate() {
    for (int i = 0; i < m_pressedPut; ++i) {
        int code = m_pressed[i];
        // Releases that waited take effect now. Every listed code then loses its fresh mark, so
        // the next press is listed again.
        if (m_keyUpLater[code]) m_keyDown[code] = false;
        m_keyUpLater[code] = false;
        m_keyFresh[code] = false;
    }
    m_pressedPut = 0;
    // Only the queued codes are zeroed. This covers every nonzero hit count without clearing the
    // whole array.
    for (int i = 0; i < m_keyHitPut; ++i) m_keyHit[m_keyHitQueue[i]] = 0;
    m_keyHitPut = 0;
    // Typed characters last for one update only and are then discarded.
    m_charGet = 0;
    m_charPut = 0;
}

bool c_InputDevice::p_KeyDown(int code) { return is_code(code) && m_keyDown[code]; }
int c_InputDevice::p_KeyHit(int code) { return is_code(code) ? m_keyHit[code] : 0; }
float c_InputDevice::p_MouseX() { return m_mouseX; }
float c_InputDevice::p_MouseY() { return m_mouseY; }
float c_InputDevice::p_TouchX(int finger) { return is_finger(finger) ? m_touchX[finger] : 0; }
float c_InputDevice::p_TouchY(int finger) { return is_finger(finger) ? m_touchY[finger] : 0; }

float c_InputDevice::p_JoyX(int index, int pad) {
    // Out-of-range pads or sides read as 0 instead of indexing the arrays.
    if (pad < 0 || pad >= kPads || index < 0 || index > 1) return 0;
    return m_joyStates[pad]->m_joyx[index];
}

float c_InputDevice::p_JoyY(int index, int pad) {
    if (pad < 0 || pad >= kPads || index < 0 || index > 1) return 0;
    return m_joyStates[pad]->m_joyy[index];
}

int bb_input_SetInputDevice(c_InputDevice* device) {
    gc_assign(bb_input_device, device);
    return 0;
}

bool bb_input_KeyDown(int code) { return bb_input_device && bb_input_device->p_KeyDown(code); }
int bb_input_KeyHit(int code) { return bb_input_device ? bb_input_device->p_KeyHit(code) : 0; }

bool bb_input_MouseDown(int button) {
    // The unsigned cast turns negative buttons into huge values that fail the bound. The index is
    // button + 1, matching p_MouseEvent's numbering.
    return bb_input_device && static_cast<unsigned>(button) <= 510 && bb_input_device->m_keyDown[button + 1];
}

float bb_input_MouseX() { return bb_input_device ? bb_input_device->p_MouseX() : 0; }
float bb_input_MouseY() { return bb_input_device ? bb_input_device->p_MouseY() : 0; }

bool bb_input_TouchDown(int finger) {
    // The finger is checked against these fixed bounds before indexing m_keyDown, not against the
    // 0 to 31 range that p_TouchX uses.
    return bb_input_device && finger >= -383 && finger <= 127 && bb_input_device->m_keyDown[kKeyTouch0 + finger];
}

float bb_input_TouchX(int finger) { return bb_input_device ? bb_input_device->p_TouchX(finger) : 0; }
float bb_input_TouchY(int finger) { return bb_input_device ? bb_input_device->p_TouchY(finger) : 0; }

bool bb_input_JoyDown(int button, int pad) {
    // Pad buttons are read from the key-down array at KeyJoy's code, which p_BeginUpdate keeps
    // current.
    if (!bb_input_device || button < 0 || button >= kPadButtons || pad < 0 || pad >= kPads) return false;
    return bb_input_device->m_keyDown[KeyJoy(pad, button)];
}

float bb_input_JoyX(int index, int pad) { return bb_input_device ? bb_input_device->p_JoyX(index, pad) : 0; }
float bb_input_JoyY(int index, int pad) { return bb_input_device ? bb_input_device->p_JoyY(index, pad) : 0; }
