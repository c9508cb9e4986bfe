// Creating and re-creating the window, and the display modes.
#include <cstdlib>

#include "host/glfw_game.h"
#include "host/keys.h"

// Goes up by one on every window creation, so a value read before a re-creation no longer matches
// afterwards.
int glfwGraphicsSeq = 0;

namespace {

// DeviceWindowFlags
constexpr int kFullScreen = 1;
constexpr int kResizable = 2;
constexpr int kDecorated = 4;
constexpr int kFloating = 8;
constexpr int kDepthBuffer = 16;
constexpr int kSingleBuffered = 32;
constexpr int kSecondMonitor = 64;

}  // namespace

// The game sees every key still held in the old window let go.
void BBGlfwGame::ReleaseHeldKeys() {
    // TransKey gives 0 for keys the game has no code for, and those send nothing; the old window
    // is still open here, so KeyPressed can query it.
    for (int key = 0; key <= kLastGlfwKey; ++key) {
        int code = TransKey(key);
        if (code != 0 && platform.KeyPressed(window, key)) KeyEvent(kKeyUp, code);
    }
}

void BBGlfwGame::SetDeviceWindow(int w, int h, int flags) {
    // With a window already open, held keys are released before it is destroyed, while it can
    // still be queried.
    focusSeen = false;
    if (window) {
        ReleaseHeldKeys();
        platform.DestroyWindow(window);
        window = nullptr;
    }

    WindowHints hints;
    // A depth buffer is 32 bits or none at all; double buffering is on unless kSingleBuffered is
    // set.
    hints.depthBits = flags & kDepthBuffer ? 32 : 0;
    hints.resizable = flags & kResizable;
    hints.decorated = flags & kDecorated;
    hints.floating = flags & kFloating;
    hints.doubleBuffer = !(flags & kSingleBuffered);
    if (flags & kFullScreen) {
        // The second monitor falls back to the last one; with no monitor at all, a window.
        int last = platform.MonitorCount() - 1;
        // With flags kFullScreen | kSecondMonitor and one monitor, last is 0, so index 1 drops to
        // 0.
        hints.monitor = flags & kSecondMonitor ? 1 : 0;
        if (hints.monitor > last) hints.monitor = last;
    }
    bool fullScreen = hints.monitor >= 0;
    // Windowed mode is created hidden and shown only after it has been centred, so it never
    // appears at another position first.
    hints.visible = fullScreen;

    window = platform.CreateWindow(w, h, "Zarnoflicker", hints);
    if (!window) {
        bbPrint(String(u"glfwCreateWindow FAILED!"));
        std::abort();
    }
    ++glfwGraphicsSeq;
    width = w;
    height = h;
    if (!fullScreen) {
        // The window is centred on the desktop: for example 1920x1080 with w = 1280 and h = 720
        // gives (320, 180).
        platform.SetWindowPos(window, (desktopMode.width - w) / 2, (desktopMode.height - h) / 2);
        platform.ShowWindow(window);
    }
    platform.MakeContextCurrent(window);
    // The swap interval is set only after MakeContextCurrent, because GLFW applies it to the
    // current context.
    if (swapInterval >= 0) platform.SwapInterval(swapInterval);
    platform.InstallCallbacks(window);
}

Array<BBDisplayMode*> BBGlfwGame::GetDisplayModes() {
    std::vector<PlatformVideoMode> kept;
    for (const PlatformVideoMode& mode : platform.VideoModes()) {
        // Only modes reporting 60 Hz or an unknown refresh rate (0) are offered.
        if (mode.refreshRate == 0 || mode.refreshRate == 60) kept.push_back(mode);
    }
    Array<BBDisplayMode*> modes(static_cast<int>(kept.size()));
    for (int i = 0; i < modes.Length(); ++i) {
        BBDisplayMode* mode = new BBDisplayMode();
        mode->width = kept[i].width;
        mode->height = kept[i].height;
        modes.Set(i, mode);
    }
    return modes;
}

BBDisplayMode* BBGlfwGame::GetDesktopMode() {
    // Each call returns a new object holding the size recorded in desktopMode.
    BBDisplayMode* mode = new BBDisplayMode();
    mode->width = desktopMode.width;
    mode->height = desktopMode.height;
    return mode;
}
