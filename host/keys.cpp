// Keyboard translation and the GLFW input callbacks that turn into host events.
#include "host/keys.h"

#include <array>

#include "host/glfw_game.h"

namespace {

// GlfwKeyTable: GLFW key numbers 32 to 345 that are neither digits nor letters.
constexpr std::array<unsigned char, 346> make_key_table() {
    std::array<unsigned char, 346> t{};
    t[32] = 32;    // space
    t[34] = 222;
    t[39] = 222;   // apostrophe
    t[44] = 188;   // comma
    t[45] = 189;   // minus
    t[46] = 190;   // period
    t[47] = 191;   // slash
    t[59] = 186;   // semicolon
    t[61] = 187;   // equal
    t[91] = 219;   // left bracket
    t[92] = 220;   // backslash
    t[93] = 221;   // right bracket
    t[96] = 192;   // grave accent
    t[126] = 192;
    t[256] = 27;   // escape
    t[257] = 13;   // enter
    t[258] = 9;    // tab
    t[259] = 8;    // backspace
    t[260] = 45;   // insert
    t[261] = 46;   // delete
    t[262] = 39;   // right
    t[263] = 37;   // left
    t[264] = 40;   // down
    t[265] = 38;   // up
    t[266] = 33;   // page up
    t[267] = 34;   // page down
    t[268] = 36;   // home
    t[269] = 35;   // end
    for (int f = 0; f < 12; ++f) t[290 + f] = static_cast<unsigned char>(112 + f);  // F1..F12
    for (int k = 0; k < 10; ++k) t[320 + k] = static_cast<unsigned char>(96 + k);   // keypad 0..9
    t[330] = 110;  // keypad decimal
    t[331] = 111;  // keypad divide
    t[332] = 106;  // keypad multiply
    t[333] = 109;  // keypad subtract
    t[334] = 107;  // keypad add
    t[340] = 16;   // left shift
    t[341] = 17;   // left control
    t[344] = 16;   // right shift
    t[345] = 17;   // right control
    return t;
}

constexpr std::array<unsigned char, 346> kGlfwKeyTable = make_key_table();

constexpr int kGlfwRelease = 0;
constexpr int kGlfwPress = 1;
constexpr int kGlfwRepeat = 2;

}  // namespace

int BBGlfwGame::TransKey(int key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
    if (key < 32 || key > 345) return 0;
    return kGlfwKeyTable[key];
}

int BBGlfwGame::KeyToChar(int code) {
    switch (code) {
        case 8: case 9: case 13: case 27:
            return code;
        case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 45:
            return code | 0x10000;
        case 46:
            return 127;
        default:
            return 0;
    }
}

void BBGlfwGame::OnKey(GLFWwindow*, int key, int, int action, int) {
    if (!_glfwGame) return;
    int code = TransKey(key);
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
    if (!_glfwGame || static_cast<unsigned>(button) > 2) return;
    double x = 0.0, y = 0.0;
    _glfwGame->platform.GetCursorPos(w, &x, &y);
    if (action == kGlfwPress) {
        _glfwGame->MouseEvent(kMouseDown, button, static_cast<float>(x), static_cast<float>(y));
    } else if (action == kGlfwRelease) {
        _glfwGame->MouseEvent(kMouseUp, button, static_cast<float>(x), static_cast<float>(y));
    }
}

void BBGlfwGame::OnCursorPos(GLFWwindow*, double x, double y) {
    if (_glfwGame) _glfwGame->MouseEvent(kMouseMove, -1, static_cast<float>(x), static_cast<float>(y));
}
