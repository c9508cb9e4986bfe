// Game pads: finding up to four among GLFW's joysticks and reading one into the logical layout.
#include "host/glfw_game.h"
#include "host/keys.h"

namespace {

constexpr int kEnd = 999;
constexpr int kJoystickSlots = 16;

struct PadMapping {
    int axes[7];      // joyx[0], joyy[0], joyz[0], joyx[1], joyy[1], joyz[1], end
    int buttons[15];  // GLFW button of each logical button, end
};

// Pads with exactly 5 axes and 14 buttons, and every other pad.
constexpr PadMapping kFiveAxisPad = {
    {0x00, 0x41, 0x02, 0x04, 0x43, 0x42, kEnd},
    {0, 1, 2, 3, 4, 5, 6, 7, 13, 10, 11, 12, 8, 9, kEnd},
};
constexpr PadMapping kOtherPad = {
    {0x00, 0x01, 0x86, 0x02, 0x43, 0x87, kEnd},
    {1, 2, 0, 3, 4, 5, 8, 9, 15, 12, 13, 14, 10, 11, kEnd},
};

// GLFW's lists as the pad reports them; anything past their ends reads as rest.
struct RawPad {
    const float* axes;
    int axisCount;
    const unsigned char* buttons;
    int buttonCount;

    float Axis(int i) const { return i >= 0 && i < axisCount ? axes[i] : 0.0f; }
    bool Pressed(int i) const { return i >= 0 && i < buttonCount && buttons[i] == 1; }

    float Output(int code) const {
        int source = code & 0xF;
        float v = Axis(source);
        switch (code & ~0xF) {
            case 0x10: return (v + 1) * 0.5f;
            case 0x20: return (1 - v) * 0.5f;
            case 0x40: return -v;
            case 0x80: return Pressed(source) ? 1.0f : 0.0f;
            default: return v;
        }
    }
};

void store(Array<float> values, int index, float value) {
    if (index < values.Length()) values[index] = value;
}

}  // namespace

int BBGlfwGame::CountJoysticks(bool update) {
    if (!update && joysticksCounted) return joystickCount;
    joysticksCounted = true;
    joystickCount = 0;
    for (int j = 0; j < kJoystickSlots && joystickCount < kPads; ++j) {
        if (platform.JoystickPresent(j)) joysticks[joystickCount++] = j;
    }
    return joystickCount;
}

bool BBGlfwGame::PollJoystick(int port, Array<float> joyx, Array<float> joyy, Array<float> joyz, Array<bool> buttons) {
    CountJoysticks(false);
    if (port < 0 || port >= joystickCount) return false;
    RawPad pad{};
    pad.axes = platform.JoystickAxes(joysticks[port], &pad.axisCount);
    pad.buttons = platform.JoystickButtons(joysticks[port], &pad.buttonCount);
    if (!pad.axes || !pad.buttons) return false;

    const PadMapping& map = pad.axisCount == 5 && pad.buttonCount == 14 ? kFiveAxisPad : kOtherPad;
    float outputs[6] = {};
    for (int i = 0; i < 6 && map.axes[i] != kEnd; ++i) outputs[i] = pad.Output(map.axes[i]);
    Array<float> sides[3] = {joyx, joyy, joyz};
    for (int i = 0; i < 6; ++i) store(sides[i % 3], i / 3, outputs[i]);

    for (int i = 0; i < buttons.Length(); ++i) buttons[i] = false;
    for (int i = 0; i < 32 && i < buttons.Length() && map.buttons[i] != kEnd; ++i) {
        int entry = map.buttons[i];
        if (entry < 0) entry += pad.buttonCount;
        buttons[i] = pad.Pressed(entry);
    }
    return true;
}
