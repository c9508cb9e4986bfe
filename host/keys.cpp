// Keyboard translation and the GLFW input callbacks that turn into host events.
#include "host/keys.h"

#include <array>

#include "host/glfw_game.h"

namespace {

// GlfwKeyTable: GLFW key numbers 32 to 345 that are neither digits nor letters, each to the code
// of the key of the same name.
constexpr std::array<unsigned char, 346> make_key_table() {
    // The table starts zero-filled, so any key not listed translates to 0, which OnKey drops.
    std::array<unsigned char, 346> t{};
    t[32] = kKeySpace;
    t[34] = kKeyApostrophe;
    // GLFW numbers 34 and 39 both give the apostrophe code. Likewise 96 and 126 both give the
    // grave code.
    t[39] = kKeyApostrophe;
    t[44] = kKeyComma;
    t[45] = kKeyMinus;
    t[46] = kKeyPeriod;
    t[47] = kKeySlash;
    t[59] = kKeySemicolon;
    t[61] = kKeyEqual;
    t[91] = kKeyLeftBracket;
    t[92] = kKeyBackslash;
    t[93] = kKeyRightBracket;
    t[96] = kKeyGrave;
    t[126] = kKeyGrave;
    t[256] = kKeyEscape;
    t[257] = kKeyEnter;
    t[258] = kKeyTab;
    t[259] = kKeyBackspace;
    t[260] = kKeyInsert;
    t[261] = kKeyDelete;
    t[262] = kKeyArrowRight;
    t[263] = kKeyArrowLeft;
    t[264] = kKeyArrowDown;
    t[265] = kKeyArrowUp;
    t[266] = kKeyPageUp;
    t[267] = kKeyPageDown;
    t[268] = kKeyHome;
    t[269] = kKeyEnd;
    // Function keys are consecutive. For example, GLFW 292 gives kKeyF1 + 2.
    for (int f = 0; f < 12; ++f) t[290 + f] = static_cast<unsigned char>(kKeyF1 + f);
    for (int k = 0; k < 10; ++k) t[320 + k] = static_cast<unsigned char>(kKeyPad0 + k);
    t[330] = kKeyPadDecimal;
    t[331] = kKeyPadDivide;
    t[332] = kKeyPadMultiply;
    t[333] = kKeyPadSubtract;
    t[334] = kKeyPadAdd;
    // Left and right modifiers share one code. With both shifts held, releasing either one makes
    // shift read as up.
    t[340] = kKeyShift;    // left
    t[341] = kKeyControl;  // left
    t[344] = kKeyShift;    // right
    t[345] = kKeyControl;  // right
    return t;
}

constexpr std::array<unsigned char, 346> kGlfwKeyTable = make_key_table();

constexpr int kGlfwRelease = 0;
constexpr int kGlfwPress = 1;
constexpr int kGlfwRepeat = 2;

}  // namespace

int BBGlfwGame::TransKey(int key) {
    // Digit and letter keys return their GLFW number unchanged as the code, without using the
    // table.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
    // Numbers outside the table's 32 to 345 span translate to 0 before any indexing.
    if (key < 32 || key > 345) return 0;
    return kGlfwKeyTable[key];
}

int BBGlfwGame::KeyToChar(int code) {
    switch (code) {
        case kKeyBackspace: case kKeyTab: case kKeyEnter: case kKeyEscape:
            return code;
        case kKeyPageUp: case kKeyPageDown: case kKeyEnd: case kKeyHome: case kKeyArrowLeft:
        case kKeyArrowUp: case kKeyArrowRight: case kKeyArrowDown: case kKeyInsert:
            // Navigation keys are queued as characters with bit 0x10000 set, so a reader can tell
            // them apart from typed code points.
            return code | 0x10000;
        case kKeyDelete:
            return 127;
        default:
            return 0;
    }
}

void BBGlfwGame::OnKey(GLFWwindow*, int key, int, int action, int) {
    if (!_glfwGame) return;
    int code = TransKey(key);
    // Untranslated keys produce no events at all.
    if (code == 0) return;
    if (action == kGlfwRelease) {
        _glfwGame->KeyEvent(kKeyUp, code);
    } else if (action == kGlfwPress || action == kGlfwRepeat) {
        _glfwGame->KeyEvent(kKeyDown, code);
        int c = KeyToChar(code);
        if (c != 0) _glfwGame->KeyEvent(kKeyChar, c);
    }
}

void BBGlfwGame::OnChar(GLFWwindow*, unsigned int codepoint) {
    if (_glfwGame) _glfwGame->KeyEvent(kKeyChar, static_cast<int>(codepoint));
}

void BBGlfwGame::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    // The unsigned cast rejects negative button numbers, so only buttons 0, 1 and 2 produce
    // events.
    if (!_glfwGame || static_cast<unsigned>(button) > 2) return;
    double x = 0.0, y = 0.0;
    // The position is read when the button changes, because the callback does not supply one.
    _glfwGame->platform.GetCursorPos(w, &x, &y);
    if (action == kGlfwPress) {
        _glfwGame->MouseEvent(kMouseDown, button, static_cast<float>(x), static_cast<float>(y));
    } else if (action == kGlfwRelease) {
        _glfwGame->MouseEvent(kMouseUp, button, static_cast<float>(x), static_cast<float>(y));
    }
}

void BBGlfwGame::OnCursorPos(GLFWwindow*, double x, double y) {
    // The -1 data value is never read, since p_MouseEvent's move case uses only the position.
    if (_glfwGame) _glfwGame->MouseEvent(kMouseMove, -1, static_cast<float>(x), static_cast<float>(y));
}
