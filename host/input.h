// The input device: the state of every code of the key space, hits and typed characters since
// the last update, pointer and touch positions, pad sticks and buttons, and the bb_input_* queries.
#pragma once

#include "runtime/runtime.h"

class c_JoyState : public Object {
public:
    Array<float> m_joyx;  // index 0 the left side, 1 the right side
    Array<float> m_joyy;
    Array<float> m_joyz;
    Array<bool> m_buttons;  // 32 logical pad buttons
    c_JoyState* m_new();
    void mark() override;
};

class c_InputDevice : public Object {
public:
    Array<c_JoyState*> m_joyStates;
    Array<bool> m_keyDown;
    int m_keyHitPut = 0;
    Array<int> m_keyHitQueue;
    Array<int> m_keyHit;
    int m_charGet = 0;
    int m_charPut = 0;
    Array<int> m_charQueue;
    float m_mouseX = 0;
    float m_mouseY = 0;
    Array<float> m_touchX;
    Array<float> m_touchY;
    float m_accelX = 0;
    float m_accelY = 0;
    float m_accelZ = 0;
    // A code pressed and released between two updates reads as down for the next update:
    // its release waits in m_keyUpLater until p_EndUpdate. m_pressed lists the codes pressed
    // since the last p_EndUpdate, each once, and m_keyFresh marks them.
    Array<bool> m_keyUpLater;
    Array<bool> m_keyFresh;
    int m_pressedPut = 0;
    Array<int> m_pressed;

    c_InputDevice* m_new();

    void p_KeyEvent(int kind, int data);
    void p_MouseEvent(int kind, int data, float x, float y);
    void p_TouchEvent(int kind, int data, float x, float y);
    void p_MotionEvent(int kind, int data, float x, float y, float z);
    void p_PutKeyHit(int code);

    void p_BeginUpdate();
    void p_EndUpdate();

    bool p_KeyDown(int code);
    int p_KeyHit(int code);
    float p_MouseX();
    float p_MouseY();
    float p_TouchX(int finger);
    float p_TouchY(int finger);
    float p_JoyX(int index, int pad);
    float p_JoyY(int index, int pad);

    void mark() override;

private:
    void PressKey(int code);
    void ReleaseKey(int code);
    bool Held(int code);
    void Press(int code);
    void Release(int code);
    void SetTouch(int finger, float x, float y);
};

extern c_InputDevice* bb_input_device;

int bb_input_SetInputDevice(c_InputDevice* device);
bool bb_input_KeyDown(int code);
int bb_input_KeyHit(int code);
bool bb_input_MouseDown(int button);
float bb_input_MouseX();
float bb_input_MouseY();
bool bb_input_TouchDown(int finger);
float bb_input_TouchX(int finger);
float bb_input_TouchY(int finger);
bool bb_input_JoyDown(int button, int pad);
float bb_input_JoyX(int index, int pad);
float bb_input_JoyY(int index, int pad);
