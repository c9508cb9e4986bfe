// The input device: key states and hits, the mouse as finger 0, the queues and range checks.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_platform.h"

namespace {

// Installs a fresh input device on a test host as the global game and input device, and clears
// both globals on destruction so later tests, including the one that queries with no device, start
// clean.
struct Device {
    FakePlatform platform;
    TestHost host{platform};
    c_InputDevice* input = (new c_InputDevice())->m_new();
    Device() {
        bb_app__game = &host;
        bb_input_SetInputDevice(input);
    }
    ~Device() {
        bb_input_device = nullptr;
        bb_app__game = nullptr;
    }
};

// Mouse button 0 reads as key code 1 and also as code 384, touch 0, and shares its position with
// touch 0.
TEST(InputDevice, LeftMouseButtonIsTouchZero) {
    Device d;
    d.input->p_MouseEvent(kMouseDown, 0, 50, 60);
    EXPECT_TRUE(bb_input_KeyDown(1));
    EXPECT_TRUE(bb_input_KeyDown(384));
    EXPECT_TRUE(bb_input_MouseDown(0));
    EXPECT_TRUE(bb_input_TouchDown(0));
    EXPECT_EQ(bb_input_KeyHit(1), 1);
    EXPECT_EQ(bb_input_KeyHit(384), 1);
    EXPECT_EQ(bb_input_TouchX(0), bb_input_MouseX());
    EXPECT_EQ(bb_input_TouchY(0), 60);

    // Ends the update that saw the press, so the later release takes codes 1 and 384 up at once
    // instead of leaving them down for one more update.
    d.input->p_EndUpdate();
    // A move with button -1 still sets the shared mouse and touch-0 position to 70,80, which the
    // release then leaves alone.
    d.input->p_MouseEvent(kMouseMove, -1, 70, 80);
    d.input->p_MouseEvent(kMouseUp, 0, 999, 999);  // a release stores no position
    EXPECT_FALSE(bb_input_KeyDown(1));
    EXPECT_FALSE(bb_input_KeyDown(384));
    EXPECT_EQ(bb_input_MouseX(), 70);
    EXPECT_EQ(bb_input_TouchY(0), 80);

    d.input->p_TouchEvent(kTouchDown, 0, 5, 6);  // and the other way round
    EXPECT_TRUE(bb_input_MouseDown(0));
    EXPECT_EQ(bb_input_MouseX(), 5);
}

TEST(InputDevice, RightButtonIsCodeTwoAndTouchesKeepTheirOwnPositions) {
    Device d;
    // Button 1 gives code 2 and, unlike button 0, sets no touch code.
    d.input->p_MouseEvent(kMouseDown, 1, 0, 0);
    EXPECT_TRUE(bb_input_KeyDown(2));
    EXPECT_FALSE(bb_input_KeyDown(384));
    // Fingers other than 0 keep their own position, so the mouse stays at 0.
    d.input->p_TouchEvent(kTouchDown, 3, 11, 12);
    d.input->p_TouchEvent(kTouchMove, 3, 13, 14);
    EXPECT_TRUE(bb_input_TouchDown(3));
    EXPECT_EQ(bb_input_TouchX(3), 13);
    EXPECT_EQ(bb_input_MouseX(), 0);
    d.input->p_MotionEvent(kAcceleration, 0, 1, 2, 3);
    EXPECT_EQ(d.input->m_accelZ, 3);
}

// A second down while held adds no hit; a down after an up in the same update counts again, giving
// 2.
TEST(InputDevice, RepeatedKeyDownCountsOneHitAndEndUpdateClearsHitsNotStates) {
    Device d;
    d.input->p_KeyEvent(kKeyDown, 65);
    d.input->p_KeyEvent(kKeyDown, 65);
    EXPECT_EQ(bb_input_KeyHit(65), 1);
    d.input->p_KeyEvent(kKeyUp, 65);
    d.input->p_KeyEvent(kKeyDown, 65);  // pressed again in the same update
    EXPECT_EQ(bb_input_KeyHit(65), 2);
    d.input->p_EndUpdate();
    EXPECT_EQ(bb_input_KeyHit(65), 0);
    EXPECT_TRUE(bb_input_KeyDown(65));
    // The hit queue's put index returns to 0 along with the hits.
    EXPECT_EQ(d.input->m_keyHitPut, 0);
}

// A press and release that both arrive between two updates read as down for exactly the next
// update; a code seen down by an update goes up as soon as it is released.
TEST(InputDevice, QuickTapsShowDownForOneUpdate) {
    struct Event {
        int kind, data;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<int> codes;
        int hits;
        bool down_after;  // after the update that follows
    };
    // Codes list every key code the events should set: a click sets both 1 and 384, and finger 2
    // sets 386, that is 384 + 2.
    const Case cases[] = {
        {"key tap", {{kKeyDown, 65}, {kKeyUp, 65}}, {65}, 1, false},
        {"click", {{kMouseDown, 0}, {kMouseUp, 0}}, {1, 384}, 1, false},
        {"touch tap", {{kTouchDown, 0}, {kTouchUp, 0}}, {384, 1}, 1, false},
        {"right click", {{kMouseDown, 1}, {kMouseUp, 1}}, {2}, 1, false},
        {"second finger", {{kTouchDown, 2}, {kTouchUp, 2}}, {386}, 1, false},
        {"tap and press again", {{kKeyDown, 65}, {kKeyUp, 65}, {kKeyDown, 65}}, {65}, 2, true},
        {"two taps", {{kKeyDown, 65}, {kKeyUp, 65}, {kKeyDown, 65}, {kKeyUp, 65}}, {65}, 2, false},
        {"click released as touch", {{kMouseDown, 0}, {kTouchUp, 0}}, {1, 384}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device d;
        for (const Event& e : c.events) {
            // Event kinds are ordered keys, then mouse, then touch, so comparing with the last key
            // and last mouse kind sends each event to its handler.
            if (e.kind <= kKeyChar) d.input->p_KeyEvent(e.kind, e.data);
            else if (e.kind <= kMouseMove) d.input->p_MouseEvent(e.kind, e.data, 5, 5);
            else d.input->p_TouchEvent(e.kind, e.data, 5, 5);
        }
        for (int code : c.codes) {
            EXPECT_TRUE(bb_input_KeyDown(code)) << code;
            EXPECT_EQ(bb_input_KeyHit(code), c.hits) << code;
        }
        // The first update after the events is the one that still sees them down.
        d.input->p_EndUpdate();
        for (int code : c.codes) {
            EXPECT_EQ(bb_input_KeyDown(code), c.down_after) << code;
            EXPECT_EQ(bb_input_KeyHit(code), 0) << code;
        }
        d.input->p_EndUpdate();  // and no later update changes that
        for (int code : c.codes) EXPECT_EQ(bb_input_KeyDown(code), c.down_after) << code;
    }
}

TEST(InputDevice, AKeyHeldThroughAnUpdateGoesUpAtItsRelease) {
    Device d;
    d.input->p_KeyEvent(kKeyDown, 65);
    d.input->p_EndUpdate();
    d.input->p_KeyEvent(kKeyUp, 65);
    // The key was seen down by an update, so its release takes it up at once.
    EXPECT_FALSE(bb_input_KeyDown(65));
    // Pressed again before the next update: a fresh tap, one hit, down for that update only.
    d.input->p_KeyEvent(kKeyDown, 65);
    d.input->p_KeyEvent(kKeyUp, 65);
    EXPECT_TRUE(bb_input_KeyDown(65));
    EXPECT_EQ(bb_input_KeyHit(65), 1);
    d.input->p_EndUpdate();
    EXPECT_FALSE(bb_input_KeyDown(65));
}

TEST(InputDevice, HitQueueHolds33AndCharacterQueue32) {
    Device d;
    // 34 distinct keys from 100 to 133: the hit queue takes the first 33, while every key still
    // records as down.
    for (int code = 100; code < 134; ++code) d.input->p_KeyEvent(kKeyDown, code);
    EXPECT_EQ(bb_input_KeyHit(132), 1);  // the 33rd
    EXPECT_EQ(bb_input_KeyHit(133), 0);  // the 34th: down, but no hit
    EXPECT_TRUE(bb_input_KeyDown(133));
    // 40 characters from 'a': only the first 32 are kept, so slot 31 holds 'a' + 31.
    for (int c = 0; c < 40; ++c) d.input->p_KeyEvent(kKeyChar, 'a' + c);
    EXPECT_EQ(d.input->m_charPut, 32);
    EXPECT_EQ(d.input->m_charQueue[31], 'a' + 31);
    d.input->p_EndUpdate();
    EXPECT_EQ(d.input->m_charPut, 0);
    for (int code = 100; code < 134; ++code) EXPECT_EQ(bb_input_KeyHit(code), 0);
}

TEST(InputDevice, OutOfRangeQueriesAndEventsStayInsideTheArrays) {
    Device d;
    // Codes 0 to 511 are stored; 512 and -5 are dropped.
    d.input->p_KeyEvent(kKeyDown, 511);
    d.input->p_KeyEvent(kKeyDown, 512);
    d.input->p_KeyEvent(kKeyDown, -5);
    // Mouse buttons map to code button + 1, so button 600 gives 601, out of range.
    d.input->p_MouseEvent(kMouseDown, -1, 0, 0);  // code 0 is never stored
    d.input->p_MouseEvent(kMouseDown, 600, 0, 0);
    // Touch n is code 384 + n, so finger 40 is stored as 424 even though TouchX answers 0 for
    // finger 32.
    d.input->p_TouchEvent(kTouchDown, 40, 1, 1);
    d.input->p_TouchEvent(kTouchMove, -3, 1, 1);
    EXPECT_TRUE(bb_input_KeyDown(511));
    EXPECT_FALSE(bb_input_KeyDown(0));
    EXPECT_FALSE(bb_input_KeyDown(512));
    EXPECT_FALSE(bb_input_KeyDown(-1));
    EXPECT_EQ(bb_input_KeyHit(512), 0);
    EXPECT_FALSE(bb_input_MouseDown(-1));
    EXPECT_FALSE(bb_input_MouseDown(511));
    EXPECT_FALSE(bb_input_TouchDown(-384));
    EXPECT_FALSE(bb_input_TouchDown(128));
    EXPECT_TRUE(bb_input_TouchDown(40));  // code 424: a key like any other
    EXPECT_EQ(bb_input_TouchX(32), 0);
    EXPECT_EQ(bb_input_TouchX(-1), 0);
    // Joystick queries out of range, such as button 32 or pad 4, read as false or 0.
    EXPECT_FALSE(bb_input_JoyDown(32, 0));
    EXPECT_FALSE(bb_input_JoyDown(0, 4));
    EXPECT_FALSE(bb_input_JoyDown(-1, 0));
    EXPECT_EQ(bb_input_JoyX(2, 0), 0);
    EXPECT_EQ(bb_input_JoyY(0, -1), 0);
    EXPECT_EQ(bb_input_JoyX(0, 4), 0);
}

TEST(InputDevice, QueriesWithoutADeviceGiveNothing) {
    bb_input_device = nullptr;
    EXPECT_FALSE(bb_input_KeyDown(65));
    EXPECT_EQ(bb_input_KeyHit(65), 0);
    EXPECT_EQ(bb_input_MouseX(), 0);
    EXPECT_FALSE(bb_input_JoyDown(0, 0));
}

// Pads through the host: two pads present, the third never connected.
TEST(InputDevice, PadButtonsBecomeKeyCodesAndPollingStopsAtTheFirstMissingPad) {
    // Pad p button b reads as key code 256 + 32 * p + b: pad 0 button 0 is 256, pad 1 button 1 is
    // 289.
    Device d;
    d.platform.pads[0] = {{0.5f, -1.0f, 0, 0, 0, 0}, std::vector<unsigned char>(16, 0)};
    d.platform.pads[1] = {{0, 0, 0, 0, 0, 0}, std::vector<unsigned char>(16, 0)};
    d.platform.pads[0].buttons[1] = 1;  // logical button 0 on this mapping
    d.platform.pads[1].buttons[2] = 1;  // logical button 1
    // BeginUpdate polls the pads through the host, turning fresh presses into hits.
    d.input->p_BeginUpdate();
    EXPECT_TRUE(bb_input_JoyDown(0, 0));
    EXPECT_EQ(bb_input_KeyHit(256), 1);
    EXPECT_TRUE(bb_input_KeyDown(256 + 32 + 1));
    EXPECT_FLOAT_EQ(bb_input_JoyX(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(bb_input_JoyY(0, 0), -1.0f);

    d.input->p_EndUpdate();
    d.input->p_BeginUpdate();  // still held: down, no new hit
    EXPECT_TRUE(bb_input_JoyDown(0, 0));
    EXPECT_EQ(bb_input_KeyHit(256), 0);

    d.platform.pads[0].buttons[1] = 0;
    d.platform.pads[1].lists = false;  // unplugged: keeps its last state
    d.input->p_BeginUpdate();
    EXPECT_FALSE(bb_input_JoyDown(0, 0));
    EXPECT_TRUE(bb_input_JoyDown(1, 1));
    // Pad 2 was never connected, so none of its 32 buttons reads down.
    for (int b = 0; b < 32; ++b) EXPECT_FALSE(bb_input_JoyDown(b, 2));
}

}  // namespace
