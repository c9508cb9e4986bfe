// The event kinds and the one 512-code key space shared by keyboard, mouse, pads and touches.
#pragma once

// GameEventKind
constexpr int kKeyDown = 1;
constexpr int kKeyUp = 2;
constexpr int kKeyChar = 3;
constexpr int kMouseDown = 4;
constexpr int kMouseUp = 5;
constexpr int kMouseMove = 6;
constexpr int kTouchDown = 7;
constexpr int kTouchUp = 8;
constexpr int kTouchMove = 9;
constexpr int kAcceleration = 10;

// KeyCodeSpace
constexpr int kKeyCodes = 512;
constexpr int kKeyMouseLeft = 1;
constexpr int kKeyJoy0 = 256;      // + pad * 32 + button
constexpr int kKeyTouch0 = 384;    // + finger
constexpr int kKeyBackRequest = 0x1A0;
constexpr int kKeyCloseRequest = 0x1B0;

// GLFW's key numbers 0 to this are asked for when held keys are released.
constexpr int kLastGlfwKey = 348;
