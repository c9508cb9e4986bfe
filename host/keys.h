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
constexpr int kKeyJoy0 = 256;      // + pad * kPadButtons + button
constexpr int kKeyTouch0 = 384;    // + finger
constexpr int kKeyBackRequest = 0x1A0;
constexpr int kKeyCloseRequest = 0x1B0;

// Pads 0 to 3, each with buttons 0 to 31 in the key space.
constexpr int kPads = 4;
constexpr int kPadButtons = 32;

// Keyboard keys: their Windows virtual-key codes. Digits and letters are their own characters,
// '0' to '9' and 'A' to 'Z'.
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyShift = 16;
constexpr int kKeyControl = 17;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyArrowLeft = 37;
constexpr int kKeyArrowUp = 38;
constexpr int kKeyArrowRight = 39;
constexpr int kKeyArrowDown = 40;
constexpr int kKeyInsert = 45;
constexpr int kKeyDelete = 46;
constexpr int kKeyPad0 = 96;  // keypad digits: kKeyPad0 + digit
constexpr int kKeyPadMultiply = 106;
constexpr int kKeyPadAdd = 107;
constexpr int kKeyPadSubtract = 109;
constexpr int kKeyPadDecimal = 110;
constexpr int kKeyPadDivide = 111;
constexpr int kKeyF1 = 112;
constexpr int kKeyF2 = 113;
constexpr int kKeyF3 = 114;
constexpr int kKeyF4 = 115;
constexpr int kKeyF5 = 116;
constexpr int kKeyF6 = 117;
constexpr int kKeyF7 = 118;
constexpr int kKeyF8 = 119;
constexpr int kKeyF9 = 120;
constexpr int kKeyF10 = 121;
constexpr int kKeyF11 = 122;
constexpr int kKeyF12 = 123;
constexpr int kKeySemicolon = 186;
constexpr int kKeyEqual = 187;
constexpr int kKeyComma = 188;
constexpr int kKeyMinus = 189;
constexpr int kKeyPeriod = 190;
constexpr int kKeySlash = 191;
constexpr int kKeyGrave = 192;
constexpr int kKeyLeftBracket = 219;
constexpr int kKeyBackslash = 220;
constexpr int kKeyRightBracket = 221;
constexpr int kKeyApostrophe = 222;

// The key code of button `button` of pad `pad`.
constexpr int KeyJoy(int pad, int button) { return kKeyJoy0 + pad * kPadButtons + button; }

// GLFW's key numbers 0 to this are asked for when held keys are released.
constexpr int kLastGlfwKey = 348;
