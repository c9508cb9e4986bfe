// BBGlfwGame: construction, the main loop with its update schedule and focus rule, the clock and
// the small host services.
#include "host/glfw_game.h"

#include <cmath>
#include <cstdint>

#include "host/keys.h"

BBGlfwGame* BBGlfwGame::_glfwGame = nullptr;

namespace {

// Whole milliseconds toward zero, in 64 bits; a value no clock can reach gives 0 rather than an
// out-of-range conversion.
int64_t trunc_millis(double seconds) {
    double millis = seconds * 1000.0;
    if (!(std::fabs(millis) < 9.0e18)) return 0;
    return static_cast<int64_t>(millis);
}

constexpr int kMaxUpdatesPerPass = 4;

}  // namespace

BBGlfwGame::BBGlfwGame(HostPlatform& p) : platform(p) {
    _glfwGame = this;
    if (!platform.DesktopMode(&desktopMode)) desktopMode = PlatformVideoMode();
}

BBGlfwGame::~BBGlfwGame() {
    if (_glfwGame == this) _glfwGame = nullptr;
}

double BBGlfwGame::GetTime() { return platform.GetTime(); }

void BBGlfwGame::Sleep(double seconds) {
    uint32_t millis = static_cast<uint32_t>(trunc_millis(seconds));
    if (millis > 0) platform.SleepMillis(millis);
}

int BBGlfwGame::Millisecs() { return static_cast<int32_t>(static_cast<uint32_t>(trunc_millis(GetTime()))); }

void BBGlfwGame::SetUpdateRate(int hertz) {
    BBGame::SetUpdateRate(hertz);
    if (hertz != 0) updatePeriod = 1.0 / hertz;
    nextUpdate = 0;
}

void BBGlfwGame::Run() {
    SetDeviceWindow(640, 480, 6);
    StartGame();
    while (!platform.WindowShouldClose(window)) {
        RenderGame();
        platform.SwapBuffers(window);
        if (nextUpdate != 0) {
            double delay = nextUpdate - GetTime();
            if (delay > 0) Sleep(delay);
        }
        UpdateEvents();
        if (!suspended) RunDueUpdates();
    }
}

void BBGlfwGame::UpdateEvents() {
    if (suspended) {
        platform.WaitEvents();
    } else {
        platform.PollEvents();
    }
    if (platform.WindowFocused(window)) {
        focusSeen = true;
        if (suspended) {
            ResumeGame();
            nextUpdate = 0;
        }
    } else if (focusSeen && !suspended) {
        SuspendGame();
        nextUpdate = 0;
    }
}

// Rate 0 is one update per pass; otherwise catch up with the schedule, at most four updates a
// pass, and drop the missed time when still behind after them.
void BBGlfwGame::RunDueUpdates() {
    if (updateRate == 0) {
        UpdateGame();
        return;
    }
    if (nextUpdate == 0) nextUpdate = GetTime();
    for (int i = 0; i < kMaxUpdatesPerPass; ++i) {
        UpdateGame();
        if (nextUpdate == 0) return;
        nextUpdate += updatePeriod;
        if (nextUpdate > GetTime()) return;
    }
    nextUpdate = 0;
}

void BBGlfwGame::OpenUrl(String url) {
    std::string text = url.ToBytes();
    platform.OpenUrl(text.substr(0, text.find('\0')));
}

void BBGlfwGame::SetMouseVisible(bool visible) {
    if (window) platform.SetCursorVisible(window, visible);
}

int BBGlfwGame::GetDeviceWidth() { return width; }
int BBGlfwGame::GetDeviceHeight() { return height; }

void BBGlfwGame::SetSwapInterval(int interval) {
    swapInterval = interval;
    if (interval >= 0 && window) platform.SwapInterval(interval);
}

void BBGlfwGame::OnWindowSize(GLFWwindow*, int w, int h) {
    if (!_glfwGame) return;
    _glfwGame->width = w;
    _glfwGame->height = h;
}

// The close button never closes the window: it becomes a press and release of the close code.
void BBGlfwGame::OnWindowClose(GLFWwindow* w) {
    if (!_glfwGame) return;
    _glfwGame->platform.SetWindowShouldClose(w, false);
    _glfwGame->KeyEvent(kKeyDown, kKeyCloseRequest);
    _glfwGame->KeyEvent(kKeyUp, kKeyCloseRequest);
}
